#include "platform/win/CFileException.h"

#include "platform/win/WinError.h"

#include <algorithm>

#define ERROR_LOCK_VIOLATION 33u
#define ERROR_NEGATIVE_SEEK 131u

namespace {

void copyOut(const CString& text, LPTSTR out, UINT maxChars) {
  if (out == nullptr || maxChars == 0) return;
  UINT n = std::min<UINT>(static_cast<UINT>(text.GetLength()), maxChars - 1);
  for (UINT i = 0; i < n; ++i) out[i] = text.GetString()[i];
  out[n] = 0;
}

}  // namespace

BOOL CException::GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  copyOut(CString(), text, maxChars);
  return FALSE;
}

BOOL CFileException::GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  const TCHAR* pattern;
  switch (m_cause) {
    case none:
      pattern = _T("No file error occurred.");
      break;
    case fileNotFound:
      pattern = _T("The file %s was not found.");
      break;
    case badPath:
      pattern = _T("The path of %s is not valid.");
      break;
    case tooManyOpenFiles:
      pattern = _T("Too many files are open to open %s.");
      break;
    case accessDenied:
      pattern = _T("Access to %s was denied.");
      break;
    case invalidFile:
      pattern = _T("The file handle of %s is not valid.");
      break;
    case removeCurrentDir:
      pattern = _T("%s is the current folder and cannot be removed.");
      break;
    case directoryFull:
      pattern = _T("The folder is full; %s cannot be created.");
      break;
    case badSeek:
      pattern = _T("Seeking in %s failed.");
      break;
    case hardIO:
      pattern = _T("An input/output error occurred on %s.");
      break;
    case sharingViolation:
      pattern = _T("%s is in use by another program.");
      break;
    case lockViolation:
      pattern = _T("A locked region of %s was accessed.");
      break;
    case diskFull:
      pattern = _T("The disk is full while writing %s.");
      break;
    case endOfFile:
      pattern = _T("An attempt was made to read past the end of %s.");
      break;
    default:
      pattern = _T("An unexpected error occurred while accessing %s.");
      break;
  }
  CString message;
  message.Format(pattern, m_strFileName.IsEmpty() ? CString(_T("an unnamed file")) : m_strFileName);
  copyOut(message, text, maxChars);
  return TRUE;
}

int CFileException::OsErrorToException(LONG osError) {
  switch (static_cast<DWORD>(osError)) {
    case ERROR_SUCCESS:
      return none;
    case ERROR_FILE_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case ERROR_SHARING_VIOLATION:
      return sharingViolation;
    case ERROR_LOCK_VIOLATION:
      return lockViolation;
    case ERROR_HANDLE_EOF:
      return endOfFile;
    case ERROR_DISK_FULL:
      return diskFull;
    case ERROR_NEGATIVE_SEEK:
      return badSeek;
    default:
      return genericException;
  }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  throw new CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::Throw(int cause, LONG osError, LPCTSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}
