// Whole files as bytes, for hosts that keep their own data beside the drawings.
#include "drawcore/control/KvDraw.h"

#include <unistd.h>

#include <filesystem>

#include "platform/win/FileApi.h"
#include "platform/win/Format.h"
#include "platform/win/WinPath.h"

namespace {

// A handle closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  ~FileHandle() {
    if (Valid()) CloseHandle(m_handle);
  }
  FileHandle(FileHandle&& other) noexcept : m_handle(other.m_handle) {
    other.m_handle = INVALID_HANDLE_VALUE;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr; }
  HANDLE Get() const { return m_handle; }
  // Closes now; false when the close fails (the last writes may be lost).
  bool Close() {
    const bool closed = !Valid() || CloseHandle(m_handle) != FALSE;
    m_handle = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE m_handle;
};

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t left = bytes.size() - at;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + at, chunk, &written, nullptr) || written == 0) return false;
    at += written;
  }
  return true;
}

// Whether the path names a plain file: opening a pipe would wait for a writer, and a device
// has no size to read.
bool IsPlainFile(const std::string& nativePath) {
  std::error_code error;
  return std::filesystem::is_regular_file(nativePath, error);
}

// The file's content up to its first zero byte (it is text); empty when it cannot be read.
std::string ReadAll(const FileHandle& file) {
  LARGE_INTEGER size{};
  if (!file.Valid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0) return {};
  std::string bytes;
  bytes.resize(static_cast<size_t>(size.QuadPart));
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t left = bytes.size() - at;
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD read = 0;
    if (!ReadFile(file.Get(), bytes.data() + at, chunk, &read, nullptr)) return std::string();
    if (read == 0) break;  // the file shrank meanwhile
    at += read;
  }
  bytes.resize(at);
  return bytes.substr(0, bytes.find('\0'));
}

// A file of a new name beside `path` (never one that exists), open for writing.
FileHandle NewFileBeside(const CString& path, CString& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + CString(WinFormatC(L".%d-%d.kvnew", static_cast<int>(getpid()), attempt).c_str());
    FileHandle file(CreateFileW(name, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Valid() || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return FileHandle(INVALID_HANDLE_VALUE);
}

}  // namespace

std::string KvDraw::ReadTextFile(const CString& path) {
  if (path.IsEmpty() || !IsPlainFile(WinNativePath(path.GetString()))) return std::string();
  return ReadAll(FileHandle(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

std::string KvDraw::ReadTextFile(const char* path) {
  // A narrow path names the file as the file system does, so it is opened as it is.
  if (path == nullptr || path[0] == '\0' || !IsPlainFile(WinNativePath(path))) return {};
  return ReadAll(FileHandle(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool KvDraw::WriteTextFile(const CString& path, const std::string& bytes) {
  if (path.IsEmpty()) return false;
  // The bytes go into a new file beside the old one, which they replace only once they are all
  // written: a full disk or a failing write leaves the old content as it was.
  // A read-only file or a folder is not replaced.
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return false;
  CString fresh;
  FileHandle file = NewFileBeside(path, fresh);
  if (!file.Valid()) return false;
  const bool written = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
  if (!file.Close() || !written || !MoveFileExW(fresh, path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileW(fresh);
    return false;
  }
  return true;
}
