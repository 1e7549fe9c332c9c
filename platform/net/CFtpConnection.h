#pragma once
// A logged-in FTP connection of a session. Transfers are passive and binary; TLS is asked for
// and used when the server offers it. The password stays inside the object: it is never
// written to a log or handed back.
#include <string>

#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"
#include "platform/win/FileApi.h"

class CInternetSession;

class CFtpConnection {
 public:
  // Logs in; throws CInternetException* when the server cannot be reached or refuses the user.
  CFtpConnection(CInternetSession* session, LPCTSTR server, LPCTSTR userName, LPCTSTR password,
                 INTERNET_PORT port, BOOL passive);
  virtual ~CFtpConnection();
  CFtpConnection(const CFtpConnection&) = delete;
  CFtpConnection& operator=(const CFtpConnection&) = delete;

  // Copies the remote file to the local path. The local file is replaced only once the whole
  // file has arrived; with failIfExists an existing local file is kept and the result is FALSE.
  // Throws CInternetException* when the connection has been closed.
  BOOL GetFile(LPCTSTR remoteFile, LPCTSTR localFile, BOOL failIfExists = TRUE,
               DWORD attributes = FILE_ATTRIBUTE_NORMAL, DWORD flags = FTP_TRANSFER_TYPE_BINARY,
               DWORD_PTR context = 1);
  virtual void Close();
  const CString& GetServerName() const { return m_server; }

 private:
  void Prepare(const std::string& url);

  CInternetSession* m_session;
  CString m_server;
  std::string m_base;  // "ftp://host:port"
  std::string m_user;
  std::string m_password;
  bool m_passive;
  void* m_curl = nullptr;
  char m_error[256] = {};
};
