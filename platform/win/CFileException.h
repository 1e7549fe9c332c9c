#pragma once
// MFC's exception objects. As in MFC they are thrown by pointer and the catcher deletes them:
//   try { ... } catch (CFileException* e) { e->Delete(); }
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CException {
 public:
  virtual ~CException() = default;
  // Frees the exception object.
  void Delete() { delete this; }
  // The message of the exception into `text` (at most maxChars characters with terminator).
  virtual BOOL GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext = nullptr) const;

 protected:
  CException() = default;
  CException(const CException&) = default;
};

class CFileException : public CException {
 public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

  BOOL GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext = nullptr) const override;

  // The cause for a Windows error code.
  static int OsErrorToException(LONG osError);
  // Throws a new CFileException for the Windows error code.
  [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);
  [[noreturn]] static void Throw(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};
