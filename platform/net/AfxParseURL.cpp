#include "platform/net/AfxParseURL.h"

#include <cwctype>

BOOL AfxParseURL(LPCTSTR url, DWORD& serviceType, CString& server, CString& object,
                 INTERNET_PORT& port) {
  const CString text(url);
  CString lower(text);
  lower.MakeLower();
  int start = 0;
  if (lower.Find(_T("http://")) == 0) {
    serviceType = AFX_INET_SERVICE_HTTP;
    port = INTERNET_DEFAULT_HTTP_PORT;
    start = 7;
  } else if (lower.Find(_T("https://")) == 0) {
    serviceType = AFX_INET_SERVICE_HTTPS;
    port = INTERNET_DEFAULT_HTTPS_PORT;
    start = 8;
  } else if (lower.Find(_T("ftp://")) == 0) {
    serviceType = AFX_INET_SERVICE_FTP;
    port = INTERNET_DEFAULT_FTP_PORT;
    start = 6;
  } else {
    return FALSE;
  }
  int end = text.GetLength();
  for (int i = start; i < text.GetLength(); ++i) {
    const TCHAR ch = text[i];
    if (ch == _T('/') || ch == _T('?') || ch == _T('#')) {
      end = i;
      break;
    }
  }
  server = text.Mid(start, end - start);
  object = end < text.GetLength() ? text.Mid(end) : CString(_T("/"));
  if (object[0] != _T('/')) object = CString(_T("/")) + object;
  const int colon = server.ReverseFind(_T(':'));
  if (colon >= 0 && server.Find(_T(']')) < colon) {
    const CString digits = server.Mid(colon + 1);
    unsigned value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
      if (!std::iswdigit(static_cast<wint_t>(digits[i])) || value > 65535) return FALSE;
      value = value * 10 + static_cast<unsigned>(digits[i] - _T('0'));
    }
    if (digits.IsEmpty() || value == 0 || value > 65535) return FALSE;
    port = static_cast<INTERNET_PORT>(value);
    server = server.Left(colon);
  }
  return server.IsEmpty() || server.Find(_T('@')) >= 0 ? FALSE : TRUE;
}
