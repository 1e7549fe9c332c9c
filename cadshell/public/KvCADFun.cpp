#include "cadshell/public/KvCADFun.h"

#include "cadshell/public/IKvKvCADSet.h"

#include <string>

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/FileApi.h"
#include "platform/win/Profile.h"

namespace {
IKvKvCADSet* g_settings = nullptr;
constexpr double kDefaultTextHeight = 12.0;
constexpr int kDefaultDecimalPlaces = 2;
}  // namespace

void KvCADFun::RegistKvCADSet(IKvKvCADSet* settings) { g_settings = settings; }

double KvCADFun::GetPzTextH() {
  return g_settings != nullptr ? g_settings->GetPzTextHeight() : kDefaultTextHeight;
}

int KvCADFun::GetPzXsW() {
  const int places =
      g_settings != nullptr ? g_settings->GetPzDecimalPlaces() : kDefaultDecimalPlaces;
  return places < 0 ? 0 : places;
}

CString KvCADFun::GetPzString(double value, const wchar_t* prefix) {
  CString format;
  format.Format(L"%%.%df", GetPzXsW());
  CString number;
  number.Format(format.GetString(), value);
  return CString(prefix != nullptr ? prefix : L"") + number;
}

CStringA KvCADFun::GetLogPath() {
  std::string folder = WinProfilePath();
  const size_t slash = folder.find_last_of('/');
  folder = slash == std::string::npos ? std::string("./") : folder.substr(0, slash + 1);
  folder += "log/";
  // The folders above it are made by the profile's first write; a missing one is made here.
  for (size_t at = 1; (at = folder.find('/', at)) != std::string::npos; ++at)
    CreateDirectoryA(folder.substr(0, at).c_str(), nullptr);
  return CStringA(folder.c_str());
}

void KvCADFun::Bug(const char* text, const char* tag) {
  std::string line;
  if (tag != nullptr && *tag != 0) line = std::string("[") + tag + "] ";
  line += text != nullptr ? text : "";
  WinDebugWrite(line);
}

void KvCADFun::Bug(const wchar_t* text, const wchar_t* tag) {
  std::wstring line;
  if (tag != nullptr && *tag != 0) line = std::wstring(L"[") + tag + L"] ";
  line += text != nullptr ? text : L"";
  WinDebugWrite(WinWideToMultiByte(line, CP_UTF8));
}

int KvCADFun::DeleteFileW(const CString& path) {
  if (path.IsEmpty()) return 0;
  return ::DeleteFileW(path.GetString()) ? 1 : 0;
}
