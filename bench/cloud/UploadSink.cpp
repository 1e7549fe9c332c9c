#include "bench/cloud/UploadSink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace kvcloudbench {

namespace {

long long ContentLength(std::string head) {
  std::transform(head.begin(), head.end(), head.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t at = head.find("\r\ncontent-length:");
  return at == std::string::npos ? 0 : std::strtoll(head.c_str() + at + 17, nullptr, 10);
}

}  // namespace

UploadSink::UploadSink(std::string answer) : m_answer(std::move(answer)) {
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listener < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 64) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(m_listener);
    m_listener = -1;
    return;
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { Accept(); });
}

UploadSink::~UploadSink() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  while (m_serving > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (m_listener >= 0) ::close(m_listener);
}

std::string UploadSink::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void UploadSink::Accept() {
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++m_serving;
    std::thread([this, client] {
      Serve(client);
      ::close(client);
      --m_serving;
    }).detach();
  }
}

void UploadSink::Serve(int client) {
  std::vector<char> buffer(size_t{256} << 10);
  std::string head;
  long long body = 0;
  for (;;) {
    const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
    if (n <= 0) return;
    head.append(buffer.data(), static_cast<size_t>(n));
    const size_t end = head.find("\r\n\r\n");
    if (end != std::string::npos) {
      body = static_cast<long long>(head.size() - end - 4);
      head.resize(end + 2);
      break;
    }
    if (head.size() > 65536) return;
  }
  const long long expected = ContentLength(head);
  while (body < expected) {
    const ssize_t n = ::recv(client, buffer.data(), buffer.size(), 0);
    if (n <= 0) return;
    body += n;
  }
  m_bodyBytes += body;
  const std::string reply =
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
      std::to_string(m_answer.size()) + "\r\nConnection: close\r\n\r\n" + m_answer;
  size_t done = 0;
  while (done < reply.size()) {
    const ssize_t n = ::send(client, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
  ++m_answered;
}

}  // namespace kvcloudbench
