/*
 * Starts programs with fork and execv and talks to the host over plain loopback sockets, so that
 * tests see the bytes as they are sent. A HostProcess learns its port from the host's own output,
 * and a Connection to that port sends a request with Exchange first. Whatever arrives behind the
 * response head waits in m_pending, from which ReadRest or ReadFrame goes on. Failures come back
 * as 0, -1 or false and are left to the calling test to judge.
 */
#include "web/host/tests/KvWebHostProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kvwebhosttest {

namespace {

// The pointers lead into the strings of args, which must outlive the result and stay unchanged
// until execv. The null at the end is how execv finds the end of the list.
std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

HostProcess::HostProcess(const std::vector<std::string>& options) {
  int out[2];
  if (pipe(out) != 0) return;
  std::vector<std::string> args{KV_WEBHOST_PROGRAM};
  args.insert(args.end(), options.begin(), options.end());
  std::vector<char*> argv = ArgvOf(args);
  m_pid = fork();
  if (m_pid == 0) {
    dup2(out[1], 1);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied from
    // the test process, which exit would run and flush a second time.
    _exit(127);
  }
  // The parent's copy of the write end has to go, or a host that ends early would never show as
  // end of file and the loop below would wait out its 20 seconds.
  close(out[1]);
  if (m_pid < 0) {
    close(out[0]);
    return;
  }
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    // Waits 200 ms at most, so that a silent host cannot keep the loop from looking at the
    // deadline.
    if (poll(&p, 1, 200) <= 0) continue;
    char c[256];
    const ssize_t n = read(out[0], c, sizeof c);
    if (n <= 0) break;
    line.append(c, static_cast<std::size_t>(n));
  }
  close(out[0]);
  const std::string mark = "listening http://127.0.0.1:";
  const std::size_t at = line.find(mark);
  if (at != std::string::npos) m_port = std::atoi(line.c_str() + at + mark.size());
}

HostProcess::~HostProcess() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  // Reaps the child, so that no zombie is left and the host has ended before the test goes on.
  waitpid(m_pid, &status, 0);
}

Connection::Connection(int port) {
  m_fd = socket(AF_INET, SOCK_STREAM, 0);
  if (m_fd < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  timeval timeout{10, 0};
  // A receive that gets nothing for 10 seconds fails, which the readers below treat like a closed
  // connection, so a silent host cannot hang a test.
  setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(m_fd);
    m_fd = -1;
  }
}

Connection::~Connection() {
  if (m_fd >= 0) close(m_fd);
}

int Connection::Exchange(const std::string& request, std::string* head) {
  if (m_fd < 0) return 0;
  // MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would end the whole
  // test program.
  if (send(m_fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size()))
    return 0;
  std::string got;
  std::size_t end;
  while ((end = got.find("\r\n\r\n")) == std::string::npos) {
    char c[4096];
    const ssize_t n = recv(m_fd, c, sizeof c, 0);
    if (n <= 0) return 0;
    got.append(c, static_cast<std::size_t>(n));
  }
  // A read may run past the head into the body or the first frame; those bytes are kept for the
  // next reader.
  m_pending = got.substr(end + 4);
  if (head) *head = got.substr(0, end);
  if (got.compare(0, 9, "HTTP/1.1 ") != 0) return 0;
  return std::atoi(got.c_str() + 9);
}

std::string Connection::ReadRest() {
  std::string got = m_pending;
  m_pending.clear();
  char c[4096];
  ssize_t n;
  while (m_fd >= 0 && (n = recv(m_fd, c, sizeof c, 0)) > 0)
    got.append(c, static_cast<std::size_t>(n));
  return got;
}

bool Connection::ReadFrame(int& opcode, std::string& payload) {
  // A server's frames are not masked: two bytes, a longer length when the short one says so,
  // then the payload.
  auto have = [&](std::size_t count) {
    // Fills m_pending up to count bytes from its start and takes nothing out, so it can be asked
    // again with a larger count as the header unfolds.
    char c[4096];
    while (m_pending.size() < count) {
      const ssize_t n = m_fd >= 0 ? recv(m_fd, c, sizeof c, 0) : -1;
      if (n <= 0) return false;
      m_pending.append(c, static_cast<std::size_t>(n));
    }
    return true;
  };
  if (!have(2)) return false;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_pending[i]); };
  opcode = byte(0) & 0x0F;
  std::size_t size = byte(1) & 0x7F;
  std::size_t head = 2;
  // 126 announces a length in the next two bytes, 127 one in the next eight, highest byte first:
  // 126, 0x01, 0x00 means 1 * 256 + 0 = 256 bytes, with the payload starting at byte 4.
  if (size >= 126) {
    const std::size_t words = size == 126 ? 2 : 8;
    if (!have(2 + words)) return false;
    size = 0;
    for (std::size_t i = 0; i < words; ++i) size = size << 8 | byte(2 + i);
    head += words;
  }
  if (!have(head + size)) return false;
  payload = m_pending.substr(head, size);
  // Only this frame is removed; the start of the next one may already be behind it.
  m_pending.erase(0, head + size);
  return true;
}

int HttpGet(int port, const std::string& target, std::string* body) {
  Connection connection(port);
  // "Connection: close" makes the server end the connection after the body, which is what ends
  // ReadRest without waiting for the receive timeout.
  const int status = connection.Exchange(
      "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  const std::string rest = connection.ReadRest();
  if (body) *body = rest;
  return status;
}

std::string UpgradeRequest(int port, const std::string& origin) {
  std::string request = "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                        "Sec-WebSocket-Version: 13\r\n";
  if (!origin.empty()) request += "Origin: " + origin + "\r\n";
  return request + "\r\n";
}

int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  // The port in address is still 0, so bind lets the system choose one and getsockname reads back
  // which.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(fd);
  return port;
}

bool HaveHostModules() {
  const std::filesystem::path lib =
      std::filesystem::path(KV_WEBHOST_PROGRAM).parent_path().parent_path() / "lib";
  return std::filesystem::exists(lib / "dwgbridge6.so") &&
         std::filesystem::exists(lib / "webglfile6.so");
}

int RunProgram(const std::vector<std::string>& args, int seconds) {
  std::vector<char*> argv = ArgvOf(args);
  const pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  pid_t ended = 0;
  // WNOHANG returns 0 while the child runs, so the loop can watch the deadline, looking every 20
  // ms.
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline)
    usleep(20000);
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }
  // A program ended by a signal has no exit status and gives -1 as well.
  if (ended != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace kvwebhosttest
