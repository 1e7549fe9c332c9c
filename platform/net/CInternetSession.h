#pragma once
// An internet session: the agent name, how the network is reached and the times that every
// connection made from it uses. Connections are made by the Get...Connection calls and owned by
// the caller, who closes and deletes them before the session.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

class CFtpConnection;
class CHttpConnection;

class CInternetSession {
 public:
  // A null agent gives "KvDraw Session".
  explicit CInternetSession(LPCTSTR agent = nullptr, DWORD_PTR context = 1,
                            DWORD accessType = PRE_CONFIG_INTERNET_ACCESS,
                            LPCTSTR proxyName = nullptr, LPCTSTR proxyBypass = nullptr,
                            DWORD flags = 0);
  virtual ~CInternetSession();
  CInternetSession(const CInternetSession&) = delete;
  CInternetSession& operator=(const CInternetSession&) = delete;

  // Sets a time (milliseconds) or the retry count; false for an option this layer does not know.
  BOOL SetOption(DWORD option, DWORD value, DWORD flags = 0);
  // The value of an option, 0 when never set.
  DWORD GetOptionValue(DWORD option) const;

  // Logs in to the FTP server; throws CInternetException* when that fails.
  CFtpConnection* GetFtpConnection(LPCTSTR server, LPCTSTR userName = nullptr,
                                   LPCTSTR password = nullptr,
                                   INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                   BOOL passive = FALSE);
  // A connection to the HTTP server; nothing is sent until a request is. Throws
  // CInternetException* for an empty server name.
  CHttpConnection* GetHttpConnection(LPCTSTR server, DWORD flags,
                                     INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                     LPCTSTR userName = nullptr, LPCTSTR password = nullptr);
  CHttpConnection* GetHttpConnection(LPCTSTR server,
                                     INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER,
                                     LPCTSTR userName = nullptr, LPCTSTR password = nullptr);

  virtual void Close();
  const CString& GetAgent() const { return m_agent; }
  DWORD_PTR GetContext() const { return m_context; }
  bool IsDirect() const { return m_accessType == INTERNET_OPEN_TYPE_DIRECT; }

 private:
  CString m_agent;
  DWORD_PTR m_context;
  DWORD m_accessType;
  DWORD m_connectTimeout = 0;
  DWORD m_connectRetries = 0;
  DWORD m_connectBackoff = 0;
  DWORD m_sendTimeout = 0;
  DWORD m_receiveTimeout = 0;
};
