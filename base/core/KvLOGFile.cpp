#include "base/core/KvLOGFile.h"

#include <cstdarg>
#include <string>

#include "base/core/KvBaseDll.h"
#include "platform/win/CFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Format.h"
#include "platform/win/LineEnds.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Time.h"
#include "platform/win/WinPath.h"

namespace {

constexpr size_t kMaxFormatted = 2047;

void Tell(const wchar_t* text) {
  if (!Kv::isServerMode()) AfxMessageBox(text, MB_OK, 0);
}

// Every open refuses a symbolic link in the file's place, so the log never writes through one,
// and a file it creates (again, after Erase) is private to its user.
constexpr DWORD kPrivateFile = FILE_FLAG_OPEN_REPARSE_POINT | FILE_ATTRIBUTE_TEMPORARY;

bool AppendAll(HANDLE file, const std::string& bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

KvLOGFile::KvLOGFile() = default;
KvLOGFile::~KvLOGFile() = default;

CString KvLOGFile::LogStem(int& kind) {
  kind = 1;
  CString folder = Kv::GetTempPathW();
  if (folder.IsEmpty()) {
    Tell(L"Kv:出现异常，创建临时文件时，取临目录失败，这可能与电脑系统设置或安全软件有关1");
    folder = Kv::GetDllPath();
    if (folder.IsEmpty()) {
      Tell(L"Kv:出现异常，创建临时文件时失败!");
      folder = L"D:\\";
    }
  }
  const wchar_t last = folder[folder.GetLength() - 1];
  if (last != L'\\' && last != L'/') {
    kind = 0;
    folder += L"\\";
  } else if (last == L'/') {
    kind = 2;
  }

  int year = 0, month = 0, day = 0, hour = -1;
  __time64_t now = _time64(nullptr);
  struct tm local;
  if (_localtime64_s(&local, &now) == 0) {
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
  }
  CString stem;
  stem.Format(L"%sKvLog%d_%d_%d_%d", folder.GetString(), year, month, day, hour);
  return stem;
}

CString KvLOGFile::NumberedName(const CString& stem, int n) {
  CString name;
  name.Format(L"%s-%d.log", stem.GetString(), n);
  return name;
}

CString KvLOGFile::GetTmpFileName(int& kind) {
  const CString stem = LogStem(kind);
  for (int n = 1;; ++n) {
    const CString name = NumberedName(stem, n);
    CFileStatus status;
    if (!CFile::GetStatus(name, status)) return name;
  }
}

bool KvLOGFile::Create() {
  m_path.Empty();
  // The first free name, taken by creating the file exclusively: a name that another process
  // took meanwhile, or that anything (a link included) already holds, is passed over.
  int kind = 1;
  const CString stem = LogStem(kind);
  HANDLE file = INVALID_HANDLE_VALUE;
  CString name;
  for (int n = 1; file == INVALID_HANDLE_VALUE; ++n) {
    name = NumberedName(stem, n);
    file = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, kPrivateFile, nullptr);
    if (file == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || n >= 100000)) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    Tell(L"Kv:出现异常，fopen 创建临时文件时失败!");
    return false;
  }
  CloseHandle(file);
  m_path = CStringA(WinNativePath(name.GetString()).c_str());
  if (!WriteEx("KvLogFile Begin,%d", kind)) {
    m_path.Empty();
    Tell(L"Kv:出现异常，Write 临时文件时失败!");
    return false;
  }
  return true;
}

bool KvLOGFile::Write(const char* text) {
  if (m_path.IsEmpty()) return false;
  // Text mode: the line, and every line feed in it, ends with CR LF.
  std::string line = WinToCrLf(text ? text : "");
  line += "\r\n";
  const HANDLE file = CreateFileA(m_path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, kPrivateFile, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool ok = AppendAll(file, line);
  CloseHandle(file);
  return ok;
}

bool KvLOGFile::WriteEx(const char* format, ...) {
  if (!format) return Write("");
  va_list args;
  va_start(args, format);
  std::string text = WinFormatV(format, args);
  va_end(args);
  if (text.size() > kMaxFormatted) {
    // Cut at a character boundary of the ANSI code page.
    const BYTE* lead = WinLeadByteTable();
    size_t keep = 0;
    while (keep < text.size()) {
      const size_t n =
          static_cast<size_t>(WinCharLength(lead, text.data() + keep, text.size() - keep));
      if (keep + n > kMaxFormatted) break;
      keep += n;
    }
    text.resize(keep);
  }
  // The buffer was zeroed: a formatted zero byte ends the text.
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return Write(text.c_str());
}

void KvLOGFile::Erase() {
  if (m_path.IsEmpty()) return;
  DeleteFileA(m_path);
}
