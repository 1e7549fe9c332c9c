#include "base/KvLOGFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <string>

#include "base/KvBaseDll.h"
#include "platform/win/CFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/FileApi.h"
#include "platform/win/Format.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Time.h"
#include "platform/win/WinPath.h"

namespace {

constexpr size_t kMaxFormatted = 2047;

void Tell(const wchar_t* text) {
  if (!Kv::isServerMode()) AfxMessageBox(text, MB_OK, 0);
}

// Opens for appending, creating the file (mode 0600) but never following a link.
int OpenForAppend(const CStringA& path) {
  const std::string native =
      WinNativePath(std::string_view(path.GetString(), static_cast<size_t>(path.GetLength())));
  int fd;
  do {
    fd = ::open(native.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

KvLOGFile::KvLOGFile() = default;
KvLOGFile::~KvLOGFile() = default;

CString KvLOGFile::GetTmpFileName(int& kind) {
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
  for (int n = 1;; ++n) {
    CString name;
    name.Format(L"%s-%d.log", stem.GetString(), n);
    CFileStatus status;
    if (!CFile::GetStatus(name, status)) return name;
  }
}

bool KvLOGFile::Create() {
  int kind = 1;
  const CString name = GetTmpFileName(kind);
  m_path.Empty();
  const CStringA path(name);
  const int fd = OpenForAppend(path);
  if (fd < 0) {
    Tell(L"Kv:出现异常，fopen 创建临时文件时失败!");
    return false;
  }
  ::close(fd);
  m_path = path;
  if (!WriteEx("KvLogFile Begin,%d", kind)) {
    m_path.Empty();
    Tell(L"Kv:出现异常，Write 临时文件时失败!");
    return false;
  }
  return true;
}

bool KvLOGFile::Write(const char* text) {
  if (m_path.IsEmpty()) return false;
  // Text mode: every line feed is stored as CR LF.
  std::string line;
  for (const char* p = text ? text : ""; *p; ++p) {
    if (*p == '\n') line += '\r';
    line += *p;
  }
  line += "\r\n";
  const int fd = OpenForAppend(m_path);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, line);
  ::close(fd);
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
  DeleteFileW(CStringW(m_path));
}
