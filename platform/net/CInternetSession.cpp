/*
 * Stores the agent, access type and timeouts, and makes connections that point back to the
 * session. They read these settings when a transfer is prepared, so a changed timeout affects
 * later transfers of existing connections too. The session must therefore outlive them.
 */
#include "platform/net/CInternetSession.h"

#include "platform/net/CFtpConnection.h"
#include "platform/net/CHttpConnection.h"
#include "platform/net/CInternetException.h"

// An empty agent gets the default name just as a null one does.
CInternetSession::CInternetSession(LPCTSTR agent, DWORD_PTR context, DWORD accessType, LPCTSTR,
                                   LPCTSTR, DWORD)
    : m_agent(agent != nullptr && agent[0] != 0 ? CString(agent) : CString(_T("KvDraw Session"))),
      m_context(context),
      m_accessType(accessType) {}

CInternetSession::~CInternetSession() { Close(); }

BOOL CInternetSession::SetOption(DWORD option, DWORD value, DWORD) {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      m_connectTimeout = value;
      return TRUE;
    case INTERNET_OPTION_CONNECT_RETRIES:
      m_connectRetries = value;
      return TRUE;
    case INTERNET_OPTION_CONNECT_BACKOFF:
      m_connectBackoff = value;
      return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT:
      m_sendTimeout = value;
      return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      m_receiveTimeout = value;
      return TRUE;
    // An unknown option changes nothing.
    default:
      return FALSE;
  }
}

DWORD CInternetSession::GetOptionValue(DWORD option) const {
  switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
      return m_connectTimeout;
    case INTERNET_OPTION_CONNECT_RETRIES:
      return m_connectRetries;
    case INTERNET_OPTION_CONNECT_BACKOFF:
      return m_connectBackoff;
    case INTERNET_OPTION_SEND_TIMEOUT:
      return m_sendTimeout;
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
      return m_receiveTimeout;
    // Gives 0 for an unknown option too, so the result alone cannot tell it from one never set.
    default:
      return 0;
  }
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCTSTR server, LPCTSTR userName,
                                                   LPCTSTR password, INTERNET_PORT port,
                                                   BOOL passive) {
  // The constructor logs in, so this call blocks on the network. If it throws, the language frees
  // the memory and the caller has nothing to delete.
  return new CFtpConnection(this, server, userName, password, port, passive);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, DWORD flags,
                                                     INTERNET_PORT port, LPCTSTR, LPCTSTR) {
  return new CHttpConnection(this, server, flags, port);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR server, INTERNET_PORT port,
                                                     LPCTSTR userName, LPCTSTR password) {
  // Passes no flags, so https needs a server name with that scheme or the secure flag on the
  // request.
  return GetHttpConnection(server, 0, port, userName, password);
}

// Connections hold their own handles; the session keeps nothing that needs closing.
void CInternetSession::Close() {}
