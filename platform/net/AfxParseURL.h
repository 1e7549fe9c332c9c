#pragma once
// Splits a web address into its service, server, object (path with query) and port.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

constexpr DWORD AFX_INET_SERVICE_FTP = 1;
constexpr DWORD AFX_INET_SERVICE_HTTP = 3;
constexpr DWORD AFX_INET_SERVICE_HTTPS = 4;

// FALSE for an address that is not "http://", "https://" or "ftp://" (any case) followed by a
// server; the port is the one written after the server or the service's own.
BOOL AfxParseURL(LPCTSTR url, DWORD& serviceType, CString& server, CString& object,
                 INTERNET_PORT& port);
