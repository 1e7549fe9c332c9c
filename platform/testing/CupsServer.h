#pragma once
// A private CUPS scheduler for the printing tests: `cupsd -f` started as the test's user with its
// own configuration, spool, logs and socket in a folder of its own, `FileDevice Yes` so that a
// queue may print into a file, and CUPS_SERVER pointed at its socket while it lives (so `lp`,
// `lpstat` and `lpadmin` talk to it and to no other). Queues are made by
// `lpadmin -p NAME -E -v file://… -P PPD` with a PPD whose pass-through filter hands the PDF on
// unchanged. The scheduler is ended by its process id. Every tool runs with an argv, never a
// shell.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kvtest {

// Whether cupsd, lpadmin, lp, lpstat and cupsreject can be run (cups-daemon and cups-client).
bool HaveCups();

class CupsServer {
 public:
  // Starts the scheduler and waits (up to 10 s) until it answers.
  CupsServer();
  ~CupsServer();
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  bool Running() const { return m_pid > 0 && m_answered; }
  // Why it is not running, or why the last queue call failed.
  const std::string& Error() const { return m_error; }
  const std::string& Socket() const { return m_socket; }

  // A queue whose jobs are written into the file given back (empty on failure, Error says why).
  std::string AddQueue(const std::string& name);
  // The queue refuses further jobs with the reason (cupsreject).
  bool Reject(const std::string& name, const std::string& reason);
  // Waits until the queue has no job left to do; false when the time ran out.
  bool WaitForJobs(const std::string& name, int timeoutMs = 20000);

 private:
  bool Run(const std::vector<std::string>& argv, std::string* output = nullptr);
  std::string m_folder;
  std::string m_socket;
  std::string m_error;
  std::optional<std::string> m_previousServer;
  pid_t m_pid = -1;
  bool m_answered = false;
};

}  // namespace kvtest
