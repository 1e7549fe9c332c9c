#pragma once
// A file sent to a web server as one multipart/form-data POST over the internet classes: a
// fixed text head, the file's bytes and a fixed text tail. Made on the caller's stack for one
// upload; its connection and session are closed when it goes.
#include "platform/net/InternetTypes.h"
#include "platform/win/CString.h"

class CInternetSession;
class CHttpConnection;

class CKvHttpUpload {
 public:
  CKvHttpUpload() = default;
  ~CKvHttpUpload();
  CKvHttpUpload(const CKvHttpUpload&) = delete;
  CKvHttpUpload& operator=(const CKvHttpUpload&) = delete;

  // Takes the server name and port from the address (a port after its last colon counts when
  // the given port is 0) and connects unless that server is the one already connected. The flag
  // asks for https on an address that does not begin with it. Non-zero when connected after.
  int SetServer(const CString& address, int port, int secureFlag);
  // Sends the file's bytes to the path on the server. 1 when the server answered 200: its answer
  // (or "成功") goes into the message; else 0 with the failure in the message.
  int SendFile(const void* data, DWORD count, const CString& contentType, const CString& localPath,
               const CString& serverPath, const CString& tag, CString& message,
               const CString& fieldName);
  // A new session and connection to the current server; 1 when made.
  int Connect();
  void Close();

  // The longest a send may stall, in milliseconds; 0 leaves it unset.
  void SetSendTimeOut(DWORD milliseconds) { m_sendTimeOut = milliseconds; }
  const CString& ServerName() const { return m_serverName; }
  INTERNET_PORT Port() const { return m_port; }
  bool IsConnected() const { return m_connection != nullptr; }
  const CHttpConnection* Connection() const { return m_connection; }

  static constexpr const TCHAR* kBoundary = _T("---------------------------7d6bb34502ce");

  // The body's text head and tail for a field name and a file name (ANSI bytes).
  static CStringA MakeHead(const CString& fieldName, const CString& fileName,
                           const CString& contentType);
  static CStringA MakeTail();

 private:
  CInternetSession* m_session = nullptr;
  CHttpConnection* m_connection = nullptr;
  CString m_serverName;
  INTERNET_PORT m_port = 0;
  DWORD m_statusCode = 0;
  int m_secure = 0;
  DWORD m_sendTimeOut = 0;
};
