/*
 * Creates the exception on the heap and copies its text into a caller's buffer.
 */
#include "platform/net/CInternetException.h"

#include <algorithm>

BOOL CInternetException::GetErrorMessage(LPTSTR text, UINT maxChars, UINT* helpContext) const {
  if (helpContext != nullptr) *helpContext = 0;
  if (text == nullptr || maxChars == 0) return FALSE;
  // One place is kept for the terminator: maxChars 4 copies at most 3 characters.
  const UINT count = std::min<UINT>(maxChars - 1, static_cast<UINT>(m_text.GetLength()));
  std::copy_n(m_text.GetString(), count, text);
  text[count] = 0;
  return TRUE;
}

void AfxThrowInternetException(DWORD error, const CString& text) {
  throw new CInternetException(error, text);
}
