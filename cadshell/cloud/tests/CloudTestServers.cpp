#include "CloudTestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace kvcloudtest {

namespace {

// A key and a certificate for 127.0.0.1 that nobody signed: {certificate, key}.
std::vector<std::string> SelfSigned(const std::string& folder) {
  const std::string key = folder + "/key.pem";
  const std::string cert = folder + "/cert.pem";
  kvtest::CommandOutput(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key + "' -out '" + cert + "' 2>/dev/null && echo made");
  return {cert, key};
}

}  // namespace

CloudTestServer::CloudTestServer(const std::string& folder, const Options& options)
    : m_log(folder + "/server-log.jsonl"), m_tls(options.selfSignedTls) {
  std::vector<std::string> words{"/usr/bin/python3", KV_CLOUD_TEST_SERVER, m_log};
  if (options.parallel > 1) {
    words.push_back("--parallel");
    words.push_back(std::to_string(options.parallel));
  }
  if (m_tls) {
    words.push_back("--tls");
    for (const std::string& file : SelfSigned(folder)) words.push_back(file);
  }
  m_child.Start(std::move(words), true);
}

std::string CloudTestServer::Url(const std::string& path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(Port()) + path;
}

std::vector<std::string> CloudTestServer::LogLines() const {
  std::istringstream text(kvtest::ReadFile(m_log));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

SilentListener::SilentListener() {
  m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_socket < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_socket, 8) != 0 ||
      ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return;
  m_port = ntohs(address.sin_port);
}

SilentListener::~SilentListener() {
  if (m_socket >= 0) ::close(m_socket);
}

std::string SilentListener::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace kvcloudtest
