#pragma once
// The settings of an upload of a file to a web server (server address, path on the server, tag,
// port, component) and the upload itself, over the transfer library or, for plain http with
// that switched off, over the internet classes.
#include <string>

#include "platform/win/CString.h"

class KvOutTimeControl;

class CMyUpFile {
 public:
  CMyUpFile() = default;
  virtual ~CMyUpFile() = default;

  // Sends the local file. Non-zero on success. On the transfer library's road the message gets
  // the upload reply (a JSON object); on the other it gets the server's answer or the failure.
  int UpFile(const CString& localPath, CString& message, int secureFlag,
             KvOutTimeControl* timeControl = nullptr);
  // The address the transfer library's road posts to.
  CString MakeUrl() const;

  CString m_server;     // scheme and host ("http://..." or "https://...")
  CString m_path;       // the path on the server
  CString m_tag;        // the file name the server is told; the local path when empty
  CString m_port;       // as text; empty or 80 leaves it out of the address
  CString m_component;  // the form's field name on the internet classes' road
  // When set, the transfer library's road takes the server's host to this address instead of
  // asking the resolver, the host name still sent and checked against the peer's certificate.
  CString m_resolveAddress;

 private:
  int UpFileForm(const CString& localPath, CString& message, int secureFlag,
                 KvOutTimeControl* timeControl);
  int UpFileCurl(const CString& localPath, CString& message);
  std::string ResolveEntry() const;
};
