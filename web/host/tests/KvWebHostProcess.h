#pragma once
// The host program run by a test: started with its options, its "listening" line read, and
// stopped with SIGTERM when the object goes. Plus the raw HTTP exchanges the tests make.
#include <string>
#include <vector>

namespace kvwebhosttest {

class HostProcess {
 public:
  explicit HostProcess(const std::vector<std::string>& options);
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  // 0 when the host did not come up.
  int Port() const { return m_port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

 private:
  int m_pid = -1;
  int m_port = 0;
};

// An open connection to 127.0.0.1 (closed when the object goes).
class Connection {
 public:
  explicit Connection(int port);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool Ok() const { return m_fd >= 0; }
  // Sends the request and reads the response head; the status code, or 0 when none came.
  int Exchange(const std::string& request, std::string* head = nullptr);
  // Reads until the peer closes (after a response whose head Exchange read).
  std::string ReadRest();
  // Reads one web-socket frame from the server (after the upgrade Exchange read): its opcode
  // (1 text, 2 binary, 8 close) and payload; false when none came whole.
  bool ReadFrame(int& opcode, std::string& payload);

 private:
  int m_fd = -1;
  std::string m_pending;
};

// GET of a target with "Connection: close": the status and the body.
int HttpGet(int port, const std::string& target, std::string* body = nullptr);
// A web-socket upgrade request for "/" carrying the origin (none when empty).
std::string UpgradeRequest(int port, const std::string& origin);

// A port of 127.0.0.1 that nothing listened on a moment ago (0 when none was found).
int FreePort();

// Whether the DWG and WebGL file modules that the host loads for a drawing are built beside it.
bool HaveHostModules();

// Runs a program with arguments and gives its exit status: -1 when it could not run or did not
// end within the seconds given (it is killed then).
int RunProgram(const std::vector<std::string>& argv, int seconds = 900);

}  // namespace kvwebhosttest
