/*
 * Turns a server name, port and flags into full addresses and hands each one to a new CHttpFile,
 * which does the network work. The connection holds no socket: closing it only makes later
 * OpenRequest calls throw.
 */
#include "platform/net/CHttpConnection.h"

#include "platform/net/CHttpFile.h"
#include "platform/net/CInternetException.h"

CHttpConnection::CHttpConnection(CInternetSession* session, LPCTSTR server, DWORD flags,
                                 INTERNET_PORT port)
    : m_session(session), m_server(server), m_port(port), m_flags(flags) {
  if (m_server.IsEmpty())
    AfxThrowInternetException(CInternetException::kBadAddress, CString(_T("empty server name")));
}

CHttpConnection::~CHttpConnection() { Close(); }

CHttpFile* CHttpConnection::OpenRequest(int verb, LPCTSTR objectName, LPCTSTR, DWORD_PTR, LPCTSTR*,
                                        LPCTSTR, DWORD flags) {
  if (!m_open)
    AfxThrowInternetException(CInternetException::kNotConnected, CString(_T("connection closed")));
  // The secure flag counts whether it came with this request or with the connection.
  const bool secure = ((flags | m_flags) & INTERNET_FLAG_SECURE) != 0;
  return new CHttpFile(this, verb, AddressOf(objectName, secure));
}

void CHttpConnection::Close() { m_open = false; }

CString CHttpConnection::AddressOf(LPCTSTR objectName, bool secure) const {
  CString lower(m_server);
  lower.MakeLower();
  CString address;
  if (lower.Find(_T("http://")) == 0 || lower.Find(_T("https://")) == 0)
    address = m_server;
  else
    address = CString(secure ? _T("https://") : _T("http://")) + m_server;
  // Without a given port the scheme's default applies. Server "host", port 8080 and object "a" end
  // in "host:8080/a".
  if (m_port != INTERNET_INVALID_PORT_NUMBER) address.AppendFormat(_T(":%u"), unsigned{m_port});
  CString object(objectName);
  if (object.IsEmpty() || object[0] != _T('/')) address += _T("/");
  return address + object;
}
