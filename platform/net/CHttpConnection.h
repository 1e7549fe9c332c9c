#pragma once
// A connection of a session to one HTTP server. It opens requests; nothing crosses the network
// until a request is sent. A server name may carry its scheme ("http://..."); otherwise the
// secure flag chooses between http and https.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

class CInternetSession;
class CHttpFile;

class CHttpConnection {
 public:
  // Throws CInternetException* for an empty server name.
  CHttpConnection(CInternetSession* session, LPCTSTR server, DWORD flags, INTERNET_PORT port);
  virtual ~CHttpConnection();
  CHttpConnection(const CHttpConnection&) = delete;
  CHttpConnection& operator=(const CHttpConnection&) = delete;

  // A request for the object (a path on the server, with its query); owned by the caller.
  // Throws CInternetException* once the connection is closed.
  CHttpFile* OpenRequest(int verb, LPCTSTR objectName, LPCTSTR referer = nullptr,
                         DWORD_PTR context = 1, LPCTSTR* acceptTypes = nullptr,
                         LPCTSTR version = nullptr, DWORD flags = INTERNET_FLAG_KEEP_CONNECTION);
  virtual void Close();

  const CString& GetServerName() const { return m_server; }
  INTERNET_PORT GetPort() const { return m_port; }
  // The address of the object on this server: scheme, host, the port when one was given, path.
  CString AddressOf(LPCTSTR objectName, bool secure) const;
  CInternetSession* GetSession() const { return m_session; }

 private:
  CInternetSession* m_session;
  CString m_server;
  INTERNET_PORT m_port;
  DWORD m_flags;
  bool m_open = true;
};
