#include "base/Kv7ZEncode.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <lzma/LzmaEnc.h>

#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

constexpr size_t kMaxPiece = 0x400000;  // at most 4 MiB per call

void* AllocForSdk(void* /*self*/, size_t size) { return size == 0 ? nullptr : std::malloc(size); }
void FreeForSdk(void* /*self*/, void* address) { std::free(address); }
ISzAlloc g_sdkAlloc = {&AllocForSdk, &FreeForSdk};

struct FileInStream {
  ISeqInStream vt;
  HANDLE file;
};

SRes ReadFromFile(void* p, void* buf, size_t* size) {
  FileInStream* s = static_cast<FileInStream*>(p);
  const DWORD want = static_cast<DWORD>(*size < kMaxPiece ? *size : kMaxPiece);
  DWORD got = 0;
  if (!ReadFile(s->file, buf, want, &got, nullptr)) {
    *size = 0;
    return SZ_ERROR_READ;
  }
  *size = got;
  return SZ_OK;
}

struct FileOutStream {
  ISeqOutStream vt;
  HANDLE file;
};

size_t WriteToFile(void* p, const void* buf, size_t size) {
  FileOutStream* s = static_cast<FileOutStream*>(p);
  const char* data = static_cast<const char*>(buf);
  size_t done = 0;
  while (done < size) {
    const DWORD piece = static_cast<DWORD>(size - done < kMaxPiece ? size - done : kMaxPiece);
    DWORD written = 0;
    const BOOL ok = WriteFile(s->file, data + done, piece, &written, nullptr);
    done += written;
    if (!ok || written == 0) break;
  }
  return done;
}

struct AlwaysGoOn {
  ICompressProgress vt;
};
SRes ProgressGoesOn(void* /*self*/, UInt64 /*inSize*/, UInt64 /*outSize*/) { return SZ_OK; }

// Creates a new file beside `target` under a name of its own, exclusively and never through a
// link; INVALID_HANDLE_VALUE on failure.
HANDLE CreateSibling(const std::string& target, std::string& name) {
  std::random_device rd;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".kvtmp";
    for (int i = 0; i < 8; ++i) name += kDigits[rd() % 36];
    const HANDLE file =
        WinCreateFileNative(name, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

SRes Encode(HANDLE inFile, HANDLE outFile, uint64_t inSize, int mode) {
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
      FileOutStream out = {{&WriteToFile}, outFile};
      FileInStream in = {{&ReadFromFile}, inFile};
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

  // Folders are refused as input.
  const HANDLE inFile = WinCreateFileNative(inName, GENERIC_READ, OPEN_EXISTING, 0);
  if (inFile == INVALID_HANDLE_VALUE) return 30;
  LARGE_INTEGER inSize;
  if (!GetFileSizeEx(inFile, &inSize)) {
    CloseHandle(inFile);
    return 30;
  }

  std::string tmpName;
  const HANDLE outFile = CreateSibling(outName, tmpName);
  if (outFile == INVALID_HANDLE_VALUE) {
    CloseHandle(inFile);
    return 31;
  }

  int res = Encode(inFile, outFile, static_cast<uint64_t>(inSize.QuadPart), mode);
  CloseHandle(inFile);
  if (!CloseHandle(outFile) && res == SZ_OK) res = SZ_ERROR_WRITE;
  const std::wstring tmpWide = WinWidePath(tmpName);
  if (res == SZ_OK && !MoveFileExW(tmpWide.c_str(), outPath, MOVEFILE_REPLACE_EXISTING)) res = 31;
  if (res != SZ_OK) DeleteFileW(tmpWide.c_str());
  return res;
}
