#pragma once
// A small HTTP server on 127.0.0.1 for tests of code that fetches files: it answers GET
// and POST requests for the paths it was given (any other path gets 404), counts the requests
// per path and keeps the raw request lines, and of each request its head and body. One connection
// at a time, closed after each answer. Header only, so that test programs that link no test library
// may use it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvtest {

class LoopbackHttpServer {
 public:
  // Listens on a free port of 127.0.0.1; Port() is 0 when that failed.
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Serves the body at the path (which starts with "/"; a query is not part of it) with the
  // status and extra header lines ("Name: value\r\n" each).
  void Serve(const std::string& path, const std::string& body, int status = 200,
             const std::string& headers = "");
  // Calls the hook on the server's thread with the path of each request before answering it, so
  // that a test sees the state of the client while the client waits for the answer.
  void OnRequest(std::function<void(const std::string& path)> hook);
  int Port() const { return m_port; }
  // "http://127.0.0.1:<port>" followed by the path.
  std::string Url(const std::string& path) const;
  // How many requests asked for the path.
  int Requests(const std::string& path) const;
  // Every request line received ("GET /a.png?x=1 HTTP/1.1").
  std::vector<std::string> RequestLines() const;

  // A request as it arrived: the request line, the header lines (CR LF after each) and the
  // body of Content-Length bytes.
  struct Received {
    std::string line;
    std::string head;
    std::string body;
  };
  // Every request received, oldest first.
  std::vector<Received> Requests() const;
  // The bodies of the requests for the path (its query left out) that carried one, in the order
  // they came.
  std::vector<std::string> Bodies(const std::string& path) const;

 private:
  // The body is shared, never copied, so that an answer of any size costs only its sending.
  struct Answer {
    std::shared_ptr<const std::string> body;
    int status;
    std::string headers;
  };
  void Run();
  void Answer1(int client);

  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_lock;
  std::map<std::string, Answer> m_answers;
  std::map<std::string, int> m_counts;
  std::vector<std::string> m_lines;
  std::vector<Received> m_received;
  std::function<void(const std::string&)> m_hook;
  std::thread m_thread;
};

inline LoopbackHttpServer::LoopbackHttpServer() {
  m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listener < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(m_listener, 8) != 0 ||
      ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(m_listener);
    m_listener = -1;
    return;
  }
  m_port = ntohs(address.sin_port);
  m_thread = std::thread([this] { Run(); });
}

inline LoopbackHttpServer::~LoopbackHttpServer() {
  m_stop = true;
  if (m_thread.joinable()) m_thread.join();
  if (m_listener >= 0) ::close(m_listener);
}

inline void LoopbackHttpServer::Serve(const std::string& path, const std::string& body, int status,
                                      const std::string& headers) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_answers[path] = Answer{std::make_shared<const std::string>(body), status, headers};
}

inline void LoopbackHttpServer::OnRequest(std::function<void(const std::string& path)> hook) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_hook = std::move(hook);
}

inline std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

inline int LoopbackHttpServer::Requests(const std::string& path) const {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_counts.find(path);
  return it == m_counts.end() ? 0 : it->second;
}

inline std::vector<std::string> LoopbackHttpServer::RequestLines() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_lines;
}

inline std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_received;
}

inline std::vector<std::string> LoopbackHttpServer::Bodies(const std::string& path) const {
  std::vector<std::string> bodies;
  for (const Received& r : Requests()) {
    const size_t first = r.line.find(' ');
    if (first == std::string::npos) continue;
    const size_t second = r.line.find(' ', first + 1);
    const std::string target = r.line.substr(first + 1, second - first - 1);
    std::string head(r.head);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool carried = head.find("content-length:") != std::string::npos;
    if (target.substr(0, target.find('?')) == path && (carried || !r.body.empty()))
      bodies.push_back(r.body);
  }
  return bodies;
}

// The value of the Content-Length header of a request head, 0 when there is none.
inline size_t LoopbackContentLength(const std::string& head) {
  std::string lower(head);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const size_t at = lower.find("\r\ncontent-length:");
  if (at == std::string::npos) return 0;
  return static_cast<size_t>(std::strtoull(lower.c_str() + at + 17, nullptr, 10));
}

inline void LoopbackHttpServer::Run() {
  while (!m_stop) {
    pollfd waiting{m_listener, POLLIN, 0};
    if (::poll(&waiting, 1, 50) <= 0) continue;
    const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer1(client);
    ::close(client);
  }
}

inline void LoopbackHttpServer::Answer1(int client) {
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
    pollfd waiting{client, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<size_t>(n));
  }
  const size_t headEnd = request.find("\r\n\r\n");
  if (headEnd == std::string::npos) return;
  const std::string head = request.substr(0, headEnd + 2);
  const size_t bodyLength = std::min<size_t>(LoopbackContentLength(head), size_t{1} << 30);
  std::string body = request.substr(headEnd + 4);
  while (body.size() < bodyLength) {
    pollfd waiting{client, POLLIN, 0};
    if (::poll(&waiting, 1, 2000) <= 0) return;
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    body.append(buffer, static_cast<size_t>(n));
  }
  const std::string line = request.substr(0, request.find("\r\n"));
  const size_t first = line.find(' ');
  const size_t second = line.find(' ', first + 1);
  std::string target =
      first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
  const std::string path = target.substr(0, target.find('?'));
  Answer answer{std::make_shared<const std::string>("not found"), 404, ""};
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    hook = m_hook;
    m_lines.push_back(line);
    m_received.push_back(Received{line, head.substr(line.size() + 2), body});
    ++m_counts[path];
    auto it = m_answers.find(path);
    if (it != m_answers.end()) answer = it->second;
  }
  if (hook) hook(path);
  const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                            " X\r\nContent-Length: " + std::to_string(answer.body->size()) +
                            "\r\nConnection: close\r\n" + answer.headers + "\r\n";
  for (const std::string* part : {&reply, answer.body.get()}) {
    size_t done = 0;
    while (done < part->size()) {
      const ssize_t n = ::send(client, part->data() + done, part->size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
}

}  // namespace kvtest
