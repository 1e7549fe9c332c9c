#include "base/core/Kv7ZEncode.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "base/core/KvLzma.h"

#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

constexpr DWORD kMaxPiece = 0x400000;  // at most 4 MiB per call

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

int Encode(HANDLE inFile, HANDLE outFile, uint64_t inSize, int mode) {
  const KvLzma::Reader reader = [inFile](void* buffer, size_t* size) {
    const DWORD want = static_cast<DWORD>(*size < kMaxPiece ? *size : kMaxPiece);
    DWORD got = 0;
    if (!ReadFile(inFile, buffer, want, &got, nullptr)) return false;
    *size = got;
    return true;
  };
  const KvLzma::Writer writer = [outFile](const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
      const DWORD piece = static_cast<DWORD>(size - done < kMaxPiece ? size - done : kMaxPiece);
      DWORD written = 0;
      const BOOL ok = WriteFile(outFile, bytes + done, piece, &written, nullptr);
      done += written;
      if (!ok || written == 0) return false;
    }
    return true;
  };
  return KvLzma::Encode(reader, inSize, writer, mode);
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
  if (!CloseHandle(outFile) && res == 0) res = KvLzma::kWriteError;
  const std::wstring tmpWide = WinWidePath(tmpName);
  if (res == 0 && !MoveFileExW(tmpWide.c_str(), outPath, MOVEFILE_REPLACE_EXISTING)) res = 31;
  if (res != 0) DeleteFileW(tmpWide.c_str());
  return res;
}
