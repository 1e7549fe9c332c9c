#pragma once
// Servers on 127.0.0.1 that the network tests talk to, each a Debian Python child that prints
// its port and serves until the object goes: an FTP server (python3-pyftpdlib) over a folder
// with one user, and an https server with a self-signed certificate that answers every POST.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "platform/testing/PortReportingChild.h"

namespace kvnettest {

class PythonServer {
 public:
  // Runs the script with the arguments; Port() is 0 when the child did not report one.
  PythonServer(const std::string& script, const std::vector<std::string>& arguments);
  int Port() const { return m_child.Port(); }

 private:
  kvtest::PortReportingChild m_child;
};

// An FTP server whose user may read the folder.
class FtpServer : public PythonServer {
 public:
  FtpServer(const std::string& folder, const std::string& user, const std::string& password);
};

// An FTP server that offers TLS with a certificate (made in the folder) nobody signed.
class TlsFtpServer : public PythonServer {
 public:
  TlsFtpServer(const std::string& folder, const std::string& user, const std::string& password);
};

// An https server whose certificate (made in the folder) is signed by nobody a client trusts.
class SelfSignedHttpsServer : public PythonServer {
 public:
  explicit SelfSignedHttpsServer(const std::string& folder);
};

// A server on 127.0.0.1 that takes connections and never answers.
class SilentServer : public PythonServer {
 public:
  SilentServer();
};

// A socket listening on a free port of 127.0.0.1, the port in `port`; -1 (and port 0) when
// none could be made.
int ListenOnLoopback(int& port);

// One part of a multipart form as Python's email.parser reads it.
struct FormPart {
  std::string filename;
  std::string data;
  bool isJson = false;        // the data is a text json.loads reads as an object
  std::string jsonComponent;  // then its "component" and "tag" members (UTF-8)
  std::string jsonTag;
};

// The parts of a form body by their names, as email.parser finds them under the content type;
// empty when the body cannot be parsed.
std::map<std::string, FormPart> ParseForm(const std::string& contentType, const std::string& body,
                                          const std::string& scratchFolder);

// Whether pyftpdlib is installed for Debian's Python.
bool HavePyftpdlib();

}  // namespace kvnettest
