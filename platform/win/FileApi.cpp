/*
 * Carries out the Win32 file calls with POSIX ones. The A and W entry points turn their names into
 * native paths and share a worker for each operation; failures are reported through the last
 * error, mostly translated from errno. Open files and searches are objects behind registered
 * handles, and a call looks its object up by type before using it. A search reads its whole folder
 * when it starts, and later steps only walk the stored list. The hidden attribute has no POSIX
 * counterpart and lives in an extended attribute, while read-only maps to the write permission
 * bits.
 */
#include "platform/win/FileApi.h"

#include "platform/win/CodePage.h"
#include "platform/win/WinWrittenFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

#define ERROR_NEGATIVE_SEEK 131u

namespace {

// Owns the descriptor, which is closed when the object is destroyed. The path is the absolute one
// recorded at opening; a later rename of the file does not change it.
struct WinFile : WinHandleObject {
  int fd = -1;
  std::string path;
  ~WinFile() override {
    if (fd >= 0) ::close(fd);
  }
};

// One match of a search. The stat data is taken when the search starts, so later steps report
// sizes and times as of that moment.
struct FindEntry {
  std::string name;
  struct stat st;
  DWORD kept = 0;  // the attributes of the side record
};

struct WinFind : WinHandleObject {
  std::vector<FindEntry> entries;
  size_t next = 0;
};

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string parentOf(const std::string& p) {
  size_t slash = p.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

bool isDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// ENOENT means a missing file when its folder exists and a missing path otherwise.
DWORD errorFor(int err, const std::string& path) {
  if (err == ENOENT) return isDir(parentOf(path)) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
  return WinErrorFromErrno(err);
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// The result has two meanings: the length without the terminator when the text was copied, or the
// size needed including the terminator when it was not. For the five characters "/tmp/", a buffer
// of 6 is filled and 5 comes back; a buffer of 5 is left untouched and 6 comes back.
template <class CharT>
DWORD putResult(const std::basic_string<CharT>& s, DWORD size, CharT* buffer) {
  if (buffer != nullptr && s.size() < size) {
    std::char_traits<CharT>::copy(buffer, s.data(), s.size());
    buffer[s.size()] = 0;
    return static_cast<DWORD>(s.size());
  }
  return static_cast<DWORD>(s.size() + 1);
}

HANDLE createFile(const std::string& path, DWORD access, DWORD disposition, DWORD flags) {
  if (path.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  bool rd = (access & (GENERIC_READ | GENERIC_ALL)) != 0;
  const bool append = (access & FILE_APPEND_DATA) != 0;
  bool wr = append || (access & (GENERIC_WRITE | GENERIC_ALL)) != 0;
  // Access that asks for neither reading nor writing, such as 0, still needs a descriptor and
  // opens read-only.
  int o = O_CLOEXEC | (rd && wr ? O_RDWR : wr ? O_WRONLY : O_RDONLY);
  // Append access alone forces each write to the end of the file. Together with general write
  // access the file position decides, so O_APPEND must stay off.
  if (append && (access & (GENERIC_WRITE | GENERIC_ALL)) == 0) o |= O_APPEND;
  if (flags & FILE_FLAG_OPEN_REPARSE_POINT) o |= O_NOFOLLOW;
  struct stat before;
  // Looked up before the open, because open with O_CREAT does not tell whether it made the file.
  // With the reparse flag the link itself is examined, in step with O_NOFOLLOW above.
  bool existed = ((flags & FILE_FLAG_OPEN_REPARSE_POINT) ? ::lstat(path.c_str(), &before)
                                                         : ::stat(path.c_str(), &before)) == 0;
  switch (disposition) {
    case CREATE_NEW:
      o |= O_CREAT | O_EXCL;
      break;
    case CREATE_ALWAYS:
      o |= O_CREAT | O_TRUNC;
      break;
    case OPEN_EXISTING:
      break;
    case OPEN_ALWAYS:
      o |= O_CREAT;
      break;
    case TRUNCATE_EXISTING:
      if (!wr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
      }
      o |= O_TRUNC;
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_HANDLE_VALUE;
  }
  // Must come before the open: POSIX lets a folder be opened read-only, and the caller would get a
  // handle that cannot be read.
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);  // folders are not opened as files
    return INVALID_HANDLE_VALUE;
  }
  // A temporary file is its user's alone.
  mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
  // 0666 becomes 0600, and a read-only temporary file becomes 0400. The process umask can narrow
  // the mode further.
  if (flags & FILE_ATTRIBUTE_TEMPORARY) mode &= 0600;
  int fd;
  do {
    fd = ::open(path.c_str(), o, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    // EEXIST comes from CREATE_NEW on an existing name; ELOOP comes from O_NOFOLLOW meeting a
    // link, or from links that lead in a circle.
    SetLastError(errno == EEXIST  ? ERROR_FILE_EXISTS
                 : errno == ELOOP ? ERROR_CANT_ACCESS_FILE
                                  : errorFor(errno, path));
    return INVALID_HANDLE_VALUE;
  }
  auto f = std::make_unique<WinFile>();
  f->fd = fd;
  f->path = WinAbsolutePath(path);
  if (wr) WinNoteWrittenFile(f->path);
  HANDLE h = WinRegisterHandle(std::move(f));
  // Set last, so that nothing done above can overwrite it. Success carries information too:
  // CREATE_ALWAYS or OPEN_ALWAYS on an existing file returns a good handle along with
  // ERROR_ALREADY_EXISTS.
  SetLastError(existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return h;
}

WinFile* fileOf(HANDLE h) {
  WinFile* f = WinLookupHandleAs<WinFile>(h);
  if (f == nullptr) SetLastError(ERROR_INVALID_HANDLE);
  return f;
}

BOOL copyFile(const std::string& from, const std::string& to, bool failIfExists) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return fail(errorFor(errno, from));
  struct stat st;
  if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(in);
    return fail(ERROR_ACCESS_DENIED);
  }
  struct stat dst;
  // Comparing device and inode also catches hard links and symbolic links to the source, which
  // differ in name. It has to happen before the target is opened, since O_TRUNC would empty the
  // source.
  if (::stat(to.c_str(), &dst) == 0 && dst.st_dev == st.st_dev && dst.st_ino == st.st_ino) {
    ::close(in);
    return fail(ERROR_SHARING_VIOLATION);  // a file is never copied onto itself
  }
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC),
                   st.st_mode & 0777);
  if (out < 0) {
    int err = errno;
    ::close(in);
    return fail(err == EEXIST ? ERROR_FILE_EXISTS : errorFor(err, to));
  }
  std::vector<char> buf(1 << 16);
  bool ok = true;
  int err = 0;
  for (;;) {
    ssize_t n = ::read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      err = errno;
      break;
    }
    if (n == 0) break;
    // A write may take fewer bytes than offered, so the rest of the block is offered again from
    // where it stopped. A result of 0 is treated as a full disk, as it would otherwise loop
    // forever.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buf.data() + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        err = w < 0 ? errno : ENOSPC;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  if (ok) {
    // Access time first, then modification time, both as they were before the copy read anything.
    // They are set after the last write, because writing moves the modification time.
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(out, times);
  }
  if (ok) WinNoteWrittenFile(to);
  ::close(in);
  // Some file systems report a failed write only at close, so the copy does not count as done
  // before this succeeds. An earlier error is kept in preference to this one.
  if (::close(out) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(to.c_str());  // no half-written copy is left behind
    return fail(WinErrorFromErrno(err));
  }
  return TRUE;
}

BOOL moveFile(const std::string& from, const std::string& to, DWORD flags) {
  struct stat st;
  if (::lstat(from.c_str(), &st) != 0) return fail(errorFor(errno, from));
  bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  int r;
  if (replace) {
    r = ::rename(from.c_str(), to.c_str());
  } else {
    // The kernel checks for the target and renames in one step. EINVAL or ENOSYS can mean that the
    // file system or kernel lacks the flag; then the target is looked up separately. The lookup
    // uses lstat, so a link pointing nowhere still counts as an existing target.
    r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      struct stat t;
      if (::lstat(to.c_str(), &t) == 0) return fail(ERROR_ALREADY_EXISTS);
      r = ::rename(from.c_str(), to.c_str());
    }
  }
  if (r == 0) return TRUE;
  int err = errno;
  if (err == EEXIST || (err == ENOTEMPTY && !replace)) return fail(ERROR_ALREADY_EXISTS);
  if (err == EXDEV && S_ISREG(st.st_mode)) {
    // Another file system: copy, then remove the original (files only, as Windows does).
    if (!copyFile(from, to, !replace)) return FALSE;
    if (::unlink(from.c_str()) != 0) return fail(WinErrorFromErrno(errno));
    return TRUE;
  }
  // The source was found by the lstat at the start, so ENOENT here is put down to the target, and
  // the target's folder decides between a missing file and a missing path.
  return fail(errorFor(err, err == ENOENT ? to : from));
}

// The side record of the attributes the file system has no place for: their value as decimal
// text in an extended attribute of the file.
constexpr const char* kSideRecord = "user.kv.attributes";
// The attributes that go into the side record. Reading and writing both mask with this, so other
// bits in a record are ignored.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN;

// No record, a file system without extended attributes and a value longer than 15 characters all
// give 0. The value is stored without a terminator, so one byte of the buffer is held back to add
// it.
DWORD keptAttributes(const std::string& path) {
  char text[16];
  const ssize_t n = ::getxattr(path.c_str(), kSideRecord, text, sizeof text - 1);
  if (n <= 0) return 0;
  text[n] = 0;
  return static_cast<DWORD>(std::strtoul(text, nullptr, 10)) & kKeptAttributes;
}

// Only the owner's write bit decides read-only: mode 0444 gives FILE_ATTRIBUTE_READONLY, 0644
// gives none. FILE_ATTRIBUTE_NORMAL is reported only when no other attribute applies.
DWORD attributesOf(const struct stat& st, DWORD kept) {
  DWORD a = kept & kKeptAttributes;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  if ((st.st_mode & S_IWUSR) == 0) a |= FILE_ATTRIBUTE_READONLY;
  return a == 0 ? FILE_ATTRIBUTE_NORMAL : a;
}

DWORD getAttributes(const std::string& path) {
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    SetLastError(path.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, path));
    return INVALID_FILE_ATTRIBUTES;
  }
  return attributesOf(st, keptAttributes(path));
}

// Writes or removes the side record; an extended attribute of a file needs write access to it.
BOOL setKeptAttributes(const std::string& path, DWORD kept) {
  if (kept == 0) {
    // A record that is not there (ENODATA) or cannot exist on this file system (ENOTSUP) already
    // is the wanted state. Clearing therefore succeeds where setting fails with
    // ERROR_NOT_SUPPORTED.
    if (::removexattr(path.c_str(), kSideRecord) != 0 && errno != ENODATA && errno != ENOTSUP)
      return fail(WinErrorFromErrno(errno));
    return TRUE;
  }
  const std::string text = std::to_string(kept);
  if (::setxattr(path.c_str(), kSideRecord, text.data(), text.size(), 0) != 0)
    return fail(errno == ENOTSUP ? ERROR_NOT_SUPPORTED : WinErrorFromErrno(errno));
  return TRUE;
}

BOOL setAttributes(const std::string& path, DWORD attributes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return fail(errorFor(errno, path));
  const mode_t now = st.st_mode & 07777;
  mode_t mode = now;
  // Setting read-only takes write permission from everybody, but clearing it gives it back to the
  // owner alone: 0664 becomes 0444 and then 0644.
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  const DWORD kept = attributes & kKeptAttributes;
  // An unchanged record is not touched, so a plain read-only change also works on file systems
  // without extended attributes.
  if (kept != keptAttributes(path)) {
    // Changing the record needs write access: a read-only file is opened to its owner for the
    // change, and the mode below closes it again.
    const bool readOnly = (now & S_IWUSR) == 0;
    if (readOnly && ::chmod(path.c_str(), now | S_IWUSR) != 0)
      return fail(WinErrorFromErrno(errno));
    if (!setKeptAttributes(path, kept)) {
      const DWORD error = GetLastError();
      if (readOnly) ::chmod(path.c_str(), now);
      return fail(error);
    }
  }
  // The mode is read again because the step above may have changed it. Hiding a 0444 file while
  // keeping it read-only leaves it at 0644 here; compared with the old 0444 the wanted mode would
  // look already set, and the file would stay writable.
  if (::stat(path.c_str(), &st) != 0) return fail(errorFor(errno, path));
  if (mode != (st.st_mode & 07777) && ::chmod(path.c_str(), mode) != 0)
    return fail(WinErrorFromErrno(errno));
  return TRUE;
}

HANDLE findFirst(const std::string& pattern) {
  size_t slash = pattern.find_last_of('/');
  std::string dir =
      slash == std::string::npos ? "." : (slash == 0 ? "/" : pattern.substr(0, slash));
  std::string mask = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string realDir = WinFindPathNoCase(dir);
  DIR* d = realDir.empty() ? nullptr : ::opendir(realDir.c_str());
  if (d == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_unique<WinFind>();
  while (dirent* e = ::readdir(d)) {
    // The entries "." and ".." are not filtered out, so a caller that walks folders recursively
    // must skip them itself.
    if (!WinWildcardMatch(mask, e->d_name)) continue;
    FindEntry entry;
    entry.name = e->d_name;
    std::string full = (realDir == "/" ? "/" : realDir + "/") + entry.name;
    // The target of a link is described where there is one; lstat keeps a link that points nowhere
    // in the list. An entry that vanished since readdir fails both calls and is left out.
    if (::stat(full.c_str(), &entry.st) != 0 && ::lstat(full.c_str(), &entry.st) != 0) continue;
    entry.kept = keptAttributes(full);
    find->entries.push_back(std::move(entry));
  }
  ::closedir(d);
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // readdir gives no useful order. Names are compared with ASCII letters in lower case, so "a.txt"
  // precedes "B.txt"; names equal that way, such as "A.txt" and "a.txt", fall back to byte order
  // to keep the result fixed.
  std::sort(find->entries.begin(), find->entries.end(), [](const FindEntry& a, const FindEntry& b) {
    std::string la(a.name), lb(b.name);
    for (char& c : la) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    for (char& c : lb) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return la != lb ? la < lb : a.name < b.name;
  });
  return WinRegisterHandle(std::move(find));
}

// Serves both the A and W structures; the character type of cFileName selects the name conversion.
// Each successful call advances the search by one entry, and the end is reported as
// ERROR_NO_MORE_FILES.
template <class Data>
BOOL findNext(HANDLE h, Data* data) {
  WinFind* f = WinLookupHandleAs<WinFind>(h);
  if (f == nullptr || data == nullptr) return fail(ERROR_INVALID_HANDLE);
  if (f->next >= f->entries.size()) return fail(ERROR_NO_MORE_FILES);
  const FindEntry& e = f->entries[f->next++];
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = attributesOf(e.st, e.kept);
  data->ftCreationTime = WinFileTimeFromUnix(e.st.st_ctim.tv_sec, e.st.st_ctim.tv_nsec);
  data->ftLastAccessTime = WinFileTimeFromUnix(e.st.st_atim.tv_sec, e.st.st_atim.tv_nsec);
  data->ftLastWriteTime = WinFileTimeFromUnix(e.st.st_mtim.tv_sec, e.st.st_mtim.tv_nsec);
  uint64_t size = S_ISDIR(e.st.st_mode) ? 0 : static_cast<uint64_t>(e.st.st_size);
  // A 5 GiB file, 5368709120 bytes, gives 1 in the high half and 1073741824 in the low half.
  data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(size);
  using CharT = std::remove_reference_t<decltype(data->cFileName[0])>;
  auto name = WinFromNativePath<CharT>(e.name);
  // A longer name is cut to leave room for the terminator in the fixed array.
  size_t n = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::char_traits<CharT>::copy(data->cFileName, name.data(), n);
  data->cFileName[n] = 0;
  return TRUE;
}

}  // namespace

FILETIME WinFileTimeFromUnix(int64_t seconds, int64_t nanoseconds) {
  constexpr int64_t kEpochDiff = 11644473600LL;  // seconds from 1601 to 1970
  // One tick is 100 nanoseconds, so Unix time 0 becomes 116444736000000000. Moments before 1601
  // cannot be expressed and become 0.
  int64_t ticks = (seconds + kEpochDiff) * 10000000LL + nanoseconds / 100;
  if (ticks < 0) ticks = 0;
  FILETIME ft;
  ft.dwLowDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks));
  ft.dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
  return ft;
}

int64_t WinUnixFromFileTime(const FILETIME& ft) {
  uint64_t ticks = (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
  // The division comes before the subtraction, on an unsigned count, so fractions of a second are
  // dropped toward the past even for times before 1970. A zero FILETIME gives -11644473600.
  return static_cast<int64_t>(ticks / 10000000ULL) - 11644473600LL;
}

HANDLE WinCreateFileNative(const std::string& nativePath, DWORD access, DWORD disposition,
                           DWORD flags) {
  return createFile(nativePath, access, disposition, flags);
}

// The share mode, security attributes and template handle are accepted for the signature's sake
// and have no effect; the same holds for the wide version.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, void*, DWORD disposition, DWORD flags,
                   HANDLE) {
  return createFile(WinNativePath(name), access, disposition, flags);
}
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, void*, DWORD disposition, DWORD flags,
                   HANDLE) {
  return createFile(WinNativePath(name), access, disposition, flags);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, void*) {
  if (read != nullptr) *read = 0;
  WinFile* f = fileOf(file);
  if (f == nullptr) return FALSE;
  if (buffer == nullptr && toRead > 0) return fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  char* p = static_cast<char*>(buffer);
  // Reads until the request is met or the file ends, so a short count with TRUE means the end was
  // reached. At the end itself the result is TRUE with 0 bytes: a reading loop must test the
  // count. Bytes read before an error are still reported.
  while (total < toRead) {
    ssize_t n = ::read(f->fd, p + total, toRead - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read != nullptr) *read = total;
      return fail(WinErrorFromErrno(errno));
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read != nullptr) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, void*) {
  if (written != nullptr) *written = 0;
  WinFile* f = fileOf(file);
  if (f == nullptr) return FALSE;
  if (buffer == nullptr && toWrite > 0) return fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  const char* p = static_cast<const char*>(buffer);
  while (total < toWrite) {
    ssize_t n = ::write(f->fd, p + total, toWrite - total);
    if (n < 0 && errno == EINTR) continue;
    // The count of bytes already written is handed out on failure too, so the caller can tell how
    // far the data got.
    if (n <= 0) {
      if (written != nullptr) *written = total;
      return fail(n < 0 ? WinErrorFromErrno(errno) : ERROR_DISK_FULL);
    }
    total += static_cast<DWORD>(n);
  }
  if (written != nullptr) *written = total;
  return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh != nullptr)
    *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart) >> 32);
  // A file of 4294967295 bytes returns the same value as INVALID_FILE_SIZE. Clearing the last
  // error lets the caller tell that size from a failure; SetFilePointer does likewise for its
  // position.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(size.QuadPart));
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
  WinFile* f = fileOf(file);
  if (f == nullptr || size == nullptr) return FALSE;
  struct stat st;
  if (::fstat(f->fd, &st) != 0) return fail(WinErrorFromErrno(errno));
  size->QuadPart = st.st_size;
  return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition,
                      DWORD method) {
  WinFile* f = fileOf(file);
  if (f == nullptr) return FALSE;
  int whence = method == FILE_BEGIN     ? SEEK_SET
               : method == FILE_CURRENT ? SEEK_CUR
               : method == FILE_END     ? SEEK_END
                                        : -1;
  if (whence < 0) return fail(ERROR_INVALID_PARAMETER);
  off_t pos = ::lseek(f->fd, static_cast<off_t>(distance.QuadPart), whence);
  // The method is already checked, so EINVAL is taken to mean a position before the start of the
  // file. Moving past the end succeeds and does not change the size by itself.
  if (pos < 0) return fail(errno == EINVAL ? ERROR_NEGATIVE_SEEK : WinErrorFromErrno(errno));
  if (newPosition != nullptr) newPosition->QuadPart = pos;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  LARGE_INTEGER d;
  // With a high half, the low half counts as unsigned: low -1 with high 0 moves 4294967295 bytes
  // forward, and low -1 with high -1 moves one byte back. Without a high half the distance is an
  // ordinary signed 32-bit number.
  if (distanceHigh != nullptr)
    d.QuadPart =
        static_cast<LONGLONG>((static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32) |
                              static_cast<uint32_t>(distance));
  else
    d.QuadPart = distance;
  LARGE_INTEGER pos;
  if (!SetFilePointerEx(file, d, &pos, method)) return INVALID_SET_FILE_POINTER;
  if (distanceHigh != nullptr)
    *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(pos.QuadPart) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(static_cast<uint64_t>(pos.QuadPart));
}

// Makes the current position the end: bytes behind it are dropped, and a file shorter than that
// grows with zeros. The position itself stays.
BOOL SetEndOfFile(HANDLE file) {
  WinFile* f = fileOf(file);
  if (f == nullptr) return FALSE;
  off_t pos = ::lseek(f->fd, 0, SEEK_CUR);
  if (pos < 0 || ::ftruncate(f->fd, pos) != 0) return fail(WinErrorFromErrno(errno));
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
  WinFile* f = fileOf(file);
  if (f == nullptr) return FALSE;
  // EINVAL means the descriptor is of a kind that cannot be synchronised, such as a pipe; that
  // counts as success.
  if (::fsync(f->fd) != 0 && errno != EINVAL) return fail(WinErrorFromErrno(errno));
  return TRUE;
}

std::string WinFileHandlePath(HANDLE file) {
  WinFile* f = WinLookupHandleAs<WinFile>(file);
  return f == nullptr ? std::string() : f->path;
}

namespace {
BOOL deleteFile(const std::string& p) {
  struct stat st;
  // lstat looks at the name itself, so a link to a folder is not refused: the link is removed and
  // the folder stays.
  if (::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(ERROR_ACCESS_DENIED);
  if (::unlink(p.c_str()) != 0) return fail(errorFor(errno, p));
  return TRUE;
}
BOOL createDirectory(const std::string& p) {
  if (p.empty()) return fail(ERROR_PATH_NOT_FOUND);
  // Only the last folder of the path is made; ENOENT means one above it is missing.
  if (::mkdir(p.c_str(), 0777) != 0)
    return fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : WinErrorFromErrno(errno));
  return TRUE;
}
BOOL removeDirectory(const std::string& p) {
  if (::rmdir(p.c_str()) != 0)
    return fail(errno == ENOTEMPTY || errno == EEXIST ? ERROR_DIR_NOT_EMPTY : errorFor(errno, p));
  return TRUE;
}
BOOL pathExists(const std::string& p) {
  struct stat st;
  // stat follows links, so a link pointing nowhere counts as missing.
  if (p.empty() || ::stat(p.c_str(), &st) != 0)
    return fail(p.empty() ? ERROR_PATH_NOT_FOUND : errorFor(errno, p));
  return TRUE;
}
}  // namespace

BOOL DeleteFileA(LPCSTR name) { return deleteFile(WinNativePath(name)); }
BOOL DeleteFileW(LPCWSTR name) { return deleteFile(WinNativePath(name)); }
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  return copyFile(WinNativePath(from), WinNativePath(to), failIfExists != FALSE);
}
BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  return copyFile(WinNativePath(from), WinNativePath(to), failIfExists != FALSE);
}
BOOL MoveFileA(LPCSTR from, LPCSTR to) {
  // Without MOVEFILE_REPLACE_EXISTING in the flags, an existing target makes the move fail.
  return moveFile(WinNativePath(from), WinNativePath(to), MOVEFILE_COPY_ALLOWED);
}
BOOL MoveFileW(LPCWSTR from, LPCWSTR to) {
  return moveFile(WinNativePath(from), WinNativePath(to), MOVEFILE_COPY_ALLOWED);
}
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  return moveFile(WinNativePath(from), WinNativePath(to), flags);
}
BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  return moveFile(WinNativePath(from), WinNativePath(to), flags);
}
BOOL CreateDirectoryA(LPCSTR path, void*) { return createDirectory(WinNativePath(path)); }
BOOL CreateDirectoryW(LPCWSTR path, void*) { return createDirectory(WinNativePath(path)); }
BOOL RemoveDirectoryA(LPCSTR path) { return removeDirectory(WinNativePath(path)); }
BOOL RemoveDirectoryW(LPCWSTR path) { return removeDirectory(WinNativePath(path)); }
DWORD GetFileAttributesA(LPCSTR name) { return getAttributes(WinNativePath(name)); }
DWORD GetFileAttributesW(LPCWSTR name) { return getAttributes(WinNativePath(name)); }
BOOL SetFileAttributesA(LPCSTR name, DWORD a) { return setAttributes(WinNativePath(name), a); }
BOOL SetFileAttributesW(LPCWSTR name, DWORD a) { return setAttributes(WinNativePath(name), a); }
BOOL PathFileExistsA(LPCSTR path) { return pathExists(WinNativePath(path)); }
BOOL PathFileExistsW(LPCWSTR path) { return pathExists(WinNativePath(path)); }

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  HANDLE h = findFirst(WinNativePath(pattern));
  // The list has at least one entry here; this step hands out the first, and FindNextFile
  // continues with the second.
  if (h != INVALID_HANDLE_VALUE) findNext(h, data);
  return h;
}
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  HANDLE h = findFirst(WinNativePath(pattern));
  if (h != INVALID_HANDLE_VALUE) findNext(h, data);
  return h;
}
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) { return findNext(find, data); }
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data) { return findNext(find, data); }
BOOL FindClose(HANDLE find) {
  // The lookup by type keeps a file handle from being closed through this call.
  if (WinLookupHandleAs<WinFind>(find) == nullptr) return fail(ERROR_INVALID_HANDLE);
  return CloseHandle(find);
}

namespace {

// `folder` made, in a folder that exists, as a folder of this user's own with mode 0700, with
// its "/"; empty, with the last error set, when it cannot be or is not this user's own (not a
// link someone else planted).
std::string privateFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    SetLastError(WinErrorFromErrno(errno));
    return {};
  }
  struct stat st;
  // mkdir answers EEXIST for a file or a link as well, so what is there must be examined. lstat
  // does not follow a link, which is therefore refused even if it leads to a folder.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  // A folder of this user left with a wider mode, such as 0755, is narrowed and then used.
  if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  return folder + "/";
}

// The folders above `path` made where missing; false, with the last error set, when one cannot be.
bool makeFoldersAbove(const std::string& path) {
  // The search starts behind the leading slash: "/a/b/c" makes "/a" and "/a/b", but leaves
  // "/a/b/c" to the caller.
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    if (::mkdir(path.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
  }
  return true;
}

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string WinTempFolder() {
  const char* env = std::getenv("TMPDIR");
  // TMPDIR counts only as an absolute path. With "/var/tmp/" and user id 1000 the result is
  // "/var/tmp/kvcad-1000/"; the id keeps users who share the folder apart.
  const std::string base = withoutTrailingSlashes(env != nullptr && env[0] == '/' ? env : "/tmp");
  const std::string folder = base + "/kvcad-" + std::to_string(::getuid());
  // The system folder exists: only the user's own folder inside it is made.
  return privateFolder(folder);
}

std::string WinStateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  std::string base;
  if (state != nullptr && state[0] == '/') {
    base = withoutTrailingSlashes(state);
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return {};
    }
    base = withoutTrailingSlashes(home) + "/.local/state";
  }
  // A base of "/" is dropped so that the path does not begin with two slashes. With HOME as
  // "/root" and no XDG_STATE_HOME the result is "/root/.local/state/kvcad/".
  const std::string folder = (base == "/" ? std::string() : base) + "/kvcad";
  // Must run first, because privateFolder makes a single level only.
  if (!makeFoldersAbove(folder)) return {};
  return privateFolder(folder);
}

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  std::string t = WinTempFolder();
  // 0 means failure; the last error was set while the folder was being made.
  if (t.empty()) return 0;
  return putResult(WinNarrowPath(t), size, buffer);
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
  std::string t = WinTempFolder();
  if (t.empty()) return 0;
  return putResult(WinWidePath(t), size, buffer);
}

namespace {
std::string currentDir() {
  std::vector<char> buf(4096);
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    // ERANGE means the buffer is too small and doubles it, 4096 to 8192 and so on. Other errors,
    // such as a removed current folder, give an empty text, which the callers turn into 0.
    if (errno != ERANGE) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}
}  // namespace

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  std::string d = currentDir();
  if (d.empty()) return 0;
  return putResult(WinNarrowPath(d), size, buffer);
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
  std::string d = currentDir();
  if (d.empty()) return 0;
  return putResult(WinWidePath(d), size, buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  std::string p = WinNativePath(path);
  // The current folder belongs to the whole process, so relative paths in other threads change
  // their meaning as well.
  if (::chdir(p.c_str()) != 0) return fail(errorFor(errno, p));
  return TRUE;
}

BOOL SetCurrentDirectoryW(LPCWSTR path) {
  std::string p = WinNativePath(path);
  if (::chdir(p.c_str()) != 0) return fail(errorFor(errno, p));
  return TRUE;
}
