/*
 * Starts small Python scripts as child processes that play the servers, and offers helpers that
 * read a multipart body and open a bare listening socket. A server class only picks a script and
 * its arguments; PythonServer starts the child, which binds port 0, prints the port the kernel
 * chose and then serves. Certificates are made with openssl before the child starts, since their
 * paths are among its arguments. Form parsing instead runs a script to its end and reads the
 * printed words back.
 */
#include "NetTestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace kvnettest {

namespace {

// Takes folder, user and password, in that order. The permissions "elr" allow changing folder,
// listing and reading, but no writing. The port is flushed because output to a pipe is buffered
// and serve_forever does not return to empty it.
constexpr const char* kFtpScript = R"(
import sys, logging
logging.disable(logging.CRITICAL)
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elr')
FTPHandler.authorizer = authorizer
server = FTPServer(('127.0.0.1', 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.1)
)";

// Takes the certificate and the key as fourth and fifth arguments after those of the plain server.
// TLS is offered but not demanded, so a client that never asks for it can still log in.
constexpr const char* kTlsFtpScript = R"(
import sys, logging
logging.disable(logging.CRITICAL)
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_FTPHandler
from pyftpdlib.servers import FTPServer
authorizer = DummyAuthorizer()
authorizer.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm='elr')
TLS_FTPHandler.authorizer = authorizer
TLS_FTPHandler.certfile = sys.argv[4]
TLS_FTPHandler.keyfile = sys.argv[5]
server = FTPServer(('127.0.0.1', 0), TLS_FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.1)
)";

// The body is read in full before the answer, so a client is not cut off while it is still
// sending. The socket is wrapped in TLS after it was bound, which leaves the port as it was.
constexpr const char* kHttpsScript = R"(
import sys, ssl, http.server
class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get('Content-Length', 0)))
        self.send_response(200)
        self.send_header('Content-Length', '2')
        self.end_headers()
        self.wfile.write(b'ok')
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)";

// Accepted sockets are kept in a list because Python closes a socket nobody refers to, and the
// client would then see the connection end instead of silence.
constexpr const char* kSilentScript = R"(
import socket, time
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(8)
print(s.getsockname()[1], flush=True)
held = []
while True:
    held.append(s.accept())
)";

// The boundary stands in the content type and not in the body, so a header is put in front before
// parsing. Each part becomes one line of six words. Hexadecimal keeps spaces and line ends inside
// a value from splitting it, and "-" stands for an empty value, which would otherwise vanish and
// shift the words after it.
constexpr const char* kFormScript = R"(
import sys, json, email.parser
head = b'Content-Type: ' + sys.argv[1].encode() + b'\r\nMIME-Version: 1.0\r\n\r\n'
message = email.parser.BytesParser().parsebytes(head + open(sys.argv[2], 'rb').read())
for part in message.get_payload():
    name = part.get_param('name', header='content-disposition')
    filename = part.get_param('filename', header='content-disposition') or ''
    data = part.get_payload(decode=True)
    component, tag, is_json = '', '', 0
    try:
        value = json.loads(data)
        if isinstance(value, dict):
            is_json, component, tag = 1, value.get('component', ''), value.get('tag', '')
    except ValueError:
        pass
    print(name, filename.encode('utf-8', 'surrogateescape').hex() or '-', data.hex() or '-',
          is_json, component.encode().hex() or '-', tag.encode().hex() or '-')
)";

// Undoes the script's encoding: "6f6b" gives "ok" and "-" gives an empty string.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  if (hex == "-") return bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

}  // namespace

PythonServer::PythonServer(const std::string& script, const std::vector<std::string>& arguments) {
  // With -c Python puts "-c" itself in sys.argv[0], so the first argument given here is
  // sys.argv[1] in the script.
  std::vector<std::string> words{"/usr/bin/python3", "-c", script};
  words.insert(words.end(), arguments.begin(), arguments.end());
  m_child.Start(std::move(words), true);
}

FtpServer::FtpServer(const std::string& folder, const std::string& user,
                     const std::string& password)
    : PythonServer(kFtpScript, {folder, user, password}) {}

// Makes a key and a self-signed certificate for 127.0.0.1 in the folder: {certificate, key}.
std::vector<std::string> SelfSigned(const std::string& folder) {
  const std::string key = folder + "/key.pem";
  const std::string cert = folder + "/cert.pem";
  kvtest::CommandOutput(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
      "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' 2>/dev/null && echo made");
  // Certificate first, then key: the scripts read their arguments in this order.
  return {cert, key};
}

SelfSignedHttpsServer::SelfSignedHttpsServer(const std::string& folder)
    : PythonServer(kHttpsScript, SelfSigned(folder)) {}

TlsFtpServer::TlsFtpServer(const std::string& folder, const std::string& user,
                           const std::string& password)
    : PythonServer(kTlsFtpScript, [&] {
        std::vector<std::string> arguments{folder, user, password};
        // Made in the parent of the served folder, so the key does not appear among the files the
        // FTP user can list.
        const std::vector<std::string> files = SelfSigned(folder + "/..");
        arguments.insert(arguments.end(), files.begin(), files.end());
        return arguments;
      }()) {}

SilentServer::SilentServer() : PythonServer(kSilentScript, {}) {}

std::map<std::string, FormPart> ParseForm(const std::string& contentType, const std::string& body,
                                          const std::string& scratchFolder) {
  const std::string bodyFile = scratchFolder + "/form-body.bin";
  const std::string scriptFile = scratchFolder + "/form.py";
  kvtest::WriteFile(bodyFile, body);
  // Written to a file because the script contains single quotes, which would end the shell's
  // quoting if it were passed on the command line.
  kvtest::WriteFile(scriptFile, kFormScript);
  std::istringstream lines(kvtest::CommandOutput("/usr/bin/python3 '" + scriptFile + "' '" +
                                                 contentType + "' '" + bodyFile + "'"));
  std::map<std::string, FormPart> parts;
  std::string name, filename, data, component, tag;
  int isJson = 0;
  // Six words are one part. A repeated name keeps the last part, and a script that printed nothing
  // gives an empty map.
  while (lines >> name >> filename >> data >> isJson >> component >> tag)
    parts[name] =
        FormPart{FromHex(filename), FromHex(data), isJson != 0, FromHex(component), FromHex(tag)};
  return parts;
}

bool HavePyftpdlib() { return kvtest::HavePythonModule("pyftpdlib"); }

// The port in the zeroed address is 0, which asks the kernel for a free one; getsockname then
// tells which it was. No connection is accepted here, and the caller owns the returned descriptor
// and has to close it.
int ListenOnLoopback(int& port) {
  port = 0;
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0) return -1;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 4) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener);
    return -1;
  }
  // The port is stored in network byte order: 8080 is the bytes 1F 90, which a little-endian
  // machine would read as 36895 without the conversion.
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace kvnettest
