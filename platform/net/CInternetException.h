#pragma once
// The exception of the internet classes, thrown by pointer as MFC's exceptions are and deleted
// by the catcher: try { ... } catch (CInternetException* e) { e->Delete(); }
#include "platform/win/CFileException.h"
#include "platform/win/CString.h"
#include "platform/win/WinTypes.h"

class CInternetException : public CException {
 public:
  // Codes of the failures this layer raises; a transfer library code is given as 1000 + code.
  enum : DWORD {
    kBadAddress = 1,    // the address is empty or not allowed
    kNotConnected = 2,  // the connection has been closed
    kBadRequest = 3,    // a request used out of order or with a wrong length
    kTransferBase = 1000,
  };

  CInternetException(DWORD error, const CString& text) : m_dwError(error), m_text(text) {}

  BOOL GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext = nullptr) const override;
  const CString& Text() const { return m_text; }

  DWORD m_dwError;

 private:
  CString m_text;
};

// Throws a new CInternetException.
[[noreturn]] void AfxThrowInternetException(DWORD error, const CString& text);
