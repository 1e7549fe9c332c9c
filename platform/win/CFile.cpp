#include "platform/win/CFile.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

template <class CharT>
void putName(CharT (&out)[MAX_PATH], const std::basic_string<CharT>& name) {
  size_t n = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
  std::char_traits<CharT>::copy(out, name.data(), n);
  out[n] = 0;
}

BOOL statusOf(const std::string& native, CFileStatus& status) {
  struct stat st;
  if (native.empty() || ::stat(native.c_str(), &st) != 0) return FALSE;
  status.m_ctime = CTime(static_cast<__time64_t>(st.st_ctim.tv_sec));
  status.m_mtime = CTime(static_cast<__time64_t>(st.st_mtim.tv_sec));
  status.m_atime = CTime(static_cast<__time64_t>(st.st_atim.tv_sec));
  status.m_size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
  BYTE a = 0;
  if (S_ISDIR(st.st_mode)) a |= CFile::directory;
  if ((st.st_mode & S_IWUSR) == 0) a |= CFile::readOnly;
  status.m_attribute = a;
  putName(status.m_szFullName, WinFromNativePath<TCHAR>(WinAbsolutePath(native)));
  return TRUE;
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(HANDLE file) : m_hFile(file) {
  m_strFileName = WinFromNativePath<TCHAR>(WinFileHandlePath(file)).c_str();
}

CFile::CFile(LPCTSTR fileName, UINT openFlags) : m_hFile(hFileNull) {
  CFileException error;
  if (!Open(fileName, openFlags, &error))
    CFileException::Throw(error.m_cause, error.m_lOsError, fileName);
}

CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
  if (m_hFile != hFileNull) Abort();
  std::string native = WinNativePath(fileName);
  DWORD access = 0;
  switch (openFlags & 3) {
    case modeRead:
      access = GENERIC_READ;
      break;
    case modeWrite:
      access = GENERIC_WRITE;
      break;
    default:
      access = GENERIC_READ | GENERIC_WRITE;
      break;
  }
  DWORD disposition = OPEN_EXISTING;
  if (openFlags & modeCreate)
    disposition = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  HANDLE h = WinCreateFileNative(native, access, disposition, FILE_ATTRIBUTE_NORMAL);
  if (h == INVALID_HANDLE_VALUE) {
    if (error != nullptr) {
      DWORD os = GetLastError();
      error->m_lOsError = static_cast<LONG>(os);
      error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(os));
      error->m_strFileName = fileName;
    }
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  m_strFileName = WinFromNativePath<TCHAR>(WinAbsolutePath(native)).c_str();
  return TRUE;
}

void CFile::ThrowLastError() {
  CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count) {
  if (count == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, buffer, count, &read, nullptr)) ThrowLastError();
  return read;
}

void CFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, buffer, count, &written, nullptr)) ThrowLastError();
  if (written != count)
    CFileException::Throw(CFileException::diskFull, static_cast<LONG>(ERROR_DISK_FULL),
                          m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  LARGE_INTEGER d, pos;
  d.QuadPart = offset;
  if (!SetFilePointerEx(m_hFile, d, &pos, from)) {
    DWORD os = GetLastError();
    CFileException::Throw(
        os == ERROR_INVALID_HANDLE ? CFileException::invalidFile : CFileException::badSeek,
        static_cast<LONG>(os), m_strFileName);
  }
  return static_cast<ULONGLONG>(pos.QuadPart);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(m_hFile, &size))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG length) {
  Seek(static_cast<LONGLONG>(length), begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER d, pos;
  d.QuadPart = 0;
  if (!SetFilePointerEx(m_hFile, d, &pos, FILE_CURRENT))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return static_cast<ULONGLONG>(pos.QuadPart);
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close() {
  BOOL ok = TRUE;
  DWORD os = 0;
  if (m_hFile != hFileNull) {
    ok = CloseHandle(m_hFile);
    os = GetLastError();
  }
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  CString name = m_strFileName;
  m_strFileName.Empty();
  if (!ok) CFileException::ThrowOsError(static_cast<LONG>(os), name);
}

void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

CString CFile::GetFileName() const {
  int slash = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
  return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  return dot < 0 ? name : name.Left(dot);
}

BOOL CFile::GetStatus(CFileStatus& status) const {
  std::string path = WinFileHandlePath(m_hFile);
  return statusOf(path, status);
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
  return statusOf(WinNativePath(fileName), status);
}

void CFile::Remove(LPCTSTR fileName) {
  if (!DeleteFile(fileName))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
  if (!MoveFile(oldName, newName))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}
