#include "base/core/KvFilePath.h"

#include <openssl/evp.h>
#include <uuid/uuid.h>

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "platform/win/CFile.h"
#include "platform/win/FileApi.h"
#include "platform/win/WinPath.h"

namespace {

std::string HexLower(const unsigned char* digest, unsigned int length) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 15];
  }
  return out;
}

struct DigestDeleter {
  void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

Digest NewMd5() {
  Digest ctx(EVP_MD_CTX_new());
  if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
  return ctx;
}

std::string Finish(Digest& ctx) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ctx || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::string();
  return HexLower(digest, length);
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

namespace KvT {

CString Format(const wchar_t* format, ...) {
  CString text;
  if (!format) return text;
  va_list args;
  va_start(args, format);
  text.FormatV(format, args);
  va_end(args);
  return text;
}

CString AnalyzeFilePath(const CString& path) {
  CString p(path);
  p.Replace(L'\\', L'/');
  const int last = p.ReverseFind(L'/');
  return last < 0 ? CString() : p.Left(last);
}

bool isAbsolutePath(const CString& path) {
  const int n = path.GetLength();
  if (n > 2) {
    const wchar_t c = path[0];
    if (((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) && path[1] == L':') return true;
  }
  return n > 0 && path[0] == L'/';
}

bool createDir(const char* path) {
  if (!path || !*path) return false;
  std::string p(path);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  if (!PathFileExistsA(p.c_str())) CreateDirectoryA(p.c_str(), nullptr);
  // A file standing at the path is no folder.
  const DWORD attributes = GetFileAttributesA(p.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int SplitPath(const CString& path, CString& drive, CString& dir, CString& name, CString& ext) {
  wchar_t d[_MAX_DRIVE] = {}, f[_MAX_DIR] = {}, n[_MAX_FNAME] = {}, e[_MAX_EXT] = {};
  _wsplitpath_s(path.GetString(), d, _MAX_DRIVE, f, _MAX_DIR, n, _MAX_FNAME, e, _MAX_EXT);
  drive = d;
  dir = f;
  name = n;
  ext = e;
  return 1;
}

CString AnalyzeFileName(const CString& path, int withExtension) {
  int last = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    if (IsSeparator(path[i])) last = i;
  }
  if (last < 0) return path;
  CString name = path.Mid(last + 1);
  if (withExtension == 0) {
    const int dot = name.ReverseFind(L'.');
    if (dot >= 0) name = name.Left(dot);
  }
  return name;
}

std::string getFileData(const std::string& path) {
  std::string data;
  if (path.empty()) return data;
  // Folders are refused; a file is read whole.
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return data;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    data.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    while (done < data.size()) {
      const size_t left = data.size() - done;
      const DWORD piece = static_cast<DWORD>(left < 0x40000000u ? left : 0x40000000u);
      DWORD got = 0;
      if (!ReadFile(file, data.data() + done, piece, &got, nullptr) || got == 0) break;
      done += got;
    }
    // A file that shrank while it was read yields what was there.
    data.resize(done);
  }
  CloseHandle(file);
  return data;
}

std::string getFileData(const CString& path) {
  return getFileData(WinWideToMultiByte(
      std::wstring_view(path.GetString(), static_cast<size_t>(path.GetLength())), CP_UTF8));
}

std::string getMd5(const std::string& data) {
  Digest ctx = NewMd5();
  if (ctx) EVP_DigestUpdate(ctx.get(), data.data(), data.size());
  return Finish(ctx);
}

std::string getFileMd5(const wchar_t* path) {
  Digest ctx = NewMd5();
  if (!ctx) return std::string();
  CFile file;
  if (path && file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) {
    unsigned char buffer[1024];
    try {
      for (;;) {
        const UINT n = file.Read(buffer, sizeof buffer);
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), buffer, n);
      }
    } catch (CFileException* e) {
      e->Delete();
    }
    file.Abort();
  }
  return Finish(ctx);
}

const wchar_t* CreateGUID() {
  thread_local std::wstring s_guid;
  uuid_t id;
  uuid_generate_random(id);
  wchar_t text[40];
  std::swprintf(text, 40, L"%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                id[0], id[1], id[2], id[3], id[4], id[5], id[6], id[7], id[8], id[9], id[10],
                id[11], id[12], id[13], id[14], id[15]);
  s_guid = text;
  return s_guid.c_str();
}

}  // namespace KvT
