#include "base/Kv7ZEncode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <lzma/LzmaEnc.h>

#include "platform/win/WinPath.h"

namespace {

constexpr size_t kMaxPiece = 0x400000;  // at most 4 MiB per system call

void* AllocForSdk(void* /*self*/, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void FreeForSdk(void* /*self*/, void* address) { std::free(address); }
ISzAlloc g_sdkAlloc = {&AllocForSdk, &FreeForSdk};

struct FileInStream {
  ISeqInStream vt;
  int fd;
};

SRes ReadFromFile(void* p, void* buf, size_t* size) {
  FileInStream* s = static_cast<FileInStream*>(p);
  size_t want = *size < kMaxPiece ? *size : kMaxPiece;
  for (;;) {
    const ssize_t n = ::read(s->fd, buf, want);
    if (n >= 0) {
      *size = static_cast<size_t>(n);
      return SZ_OK;
    }
    if (errno != EINTR) {
      *size = 0;
      return SZ_ERROR_READ;
    }
  }
}

struct FileOutStream {
  ISeqOutStream vt;
  int fd;
};

size_t WriteToFile(void* p, const void* buf, size_t size) {
  FileOutStream* s = static_cast<FileOutStream*>(p);
  const char* data = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < size) {
    const size_t piece = size - done < kMaxPiece ? size - done : kMaxPiece;
    const ssize_t n = ::write(s->fd, data + done, piece);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

struct AlwaysGoOn {
  ICompressProgress vt;
};
SRes ProgressGoesOn(void* /*self*/, UInt64 /*inSize*/, UInt64 /*outSize*/) { return SZ_OK; }

// Creates a new file beside `target` under a name of its own, exclusively; -1 on failure.
int CreateSibling(const std::string& target, std::string& name) {
  std::random_device rd;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".kvtmp";
    for (int i = 0; i < 8; ++i) name += kDigits[rd() % 36];
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

SRes Encode(int inFd, int outFd, uint64_t inSize, int mode) {
  CLzmaEncHandle enc = LzmaEnc_Create(&g_sdkAlloc);
  if (!enc) return SZ_ERROR_MEM;

  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  if (mode == 1) {
    props.level = 0;
    props.fb = 8;
    props.numThreads = 1;
  } else {
    props.level = 6;
  }
  props.writeEndMark = 0;

  SRes res = LzmaEnc_SetProps(enc, &props);
  if (res == SZ_OK) {
    Byte header[LZMA_PROPS_SIZE + 8];
    SizeT propsSize = LZMA_PROPS_SIZE;
    res = LzmaEnc_WriteProperties(enc, header, &propsSize);
    if (res == SZ_OK) {
      for (int i = 0; i < 8; ++i)
        header[LZMA_PROPS_SIZE + i] = static_cast<Byte>(inSize >> (8 * i));
      FileOutStream out = {{&WriteToFile}, outFd};
      FileInStream in = {{&ReadFromFile}, inFd};
      AlwaysGoOn progress = {{&ProgressGoesOn}};
      if (WriteToFile(&out, header, sizeof header) != sizeof header) {
        res = SZ_ERROR_WRITE;
      } else {
        res = LzmaEnc_Encode(enc, &out.vt, &in.vt, &progress.vt, &g_sdkAlloc, &g_sdkAlloc);
      }
    }
  }
  LzmaEnc_Destroy(enc, &g_sdkAlloc, &g_sdkAlloc);
  return res;
}

}  // namespace

int KvT::Kv7ZEncode(const wchar_t* inPath, const wchar_t* outPath, int mode) {
  if (!inPath || !outPath) return inPath ? 31 : 30;
  const std::string inName = WinNativePath(inPath);
  const std::string outName = WinNativePath(outPath);

  const int inFd = ::open(inName.c_str(), O_RDONLY | O_CLOEXEC);
  if (inFd < 0) return 30;
  struct stat st;
  if (::fstat(inFd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(inFd);
    return 30;
  }

  std::string tmpName;
  const int outFd = CreateSibling(outName, tmpName);
  if (outFd < 0) {
    ::close(inFd);
    return 31;
  }

  int res = Encode(inFd, outFd, static_cast<uint64_t>(st.st_size), mode);
  ::close(inFd);
  if (::close(outFd) != 0 && res == SZ_OK) res = SZ_ERROR_WRITE;
  if (res == SZ_OK && ::rename(tmpName.c_str(), outName.c_str()) != 0) res = 31;
  if (res != SZ_OK) ::unlink(tmpName.c_str());
  return res;
}
