#pragma once
// Debian's Chromium as a child process: headless, its DevTools protocol on a pipe (it reads
// commands from its descriptor 3 and writes answers to 4), a private 0700 profile folder, its
// sandbox on unless the program runs as root, and none of its background traffic (updates,
// sync, metrics, safe-browsing lists), so that it connects only to the pages it is told to open.
#include <sys/types.h>

#include <string>
#include <vector>

namespace KvBrowser {

class KvChromiumProcess {
 public:
  KvChromiumProcess() = default;
  ~KvChromiumProcess();
  KvChromiumProcess(const KvChromiumProcess&) = delete;
  KvChromiumProcess& operator=(const KvChromiumProcess&) = delete;

  // The chromium program on PATH, or empty when there is none.
  static std::string FindOnPath();
  // The user's own profile folder ($XDG_CACHE_HOME or ~/.cache, then kvcad/browser).
  static std::string UserProfileFolder();
  // The command line for the profile (without the program itself).
  static std::vector<std::string> Arguments(const std::string& profile, bool asRoot);
  // The environment the program starts with: the given one (`NAME=value` entries, ended by a
  // null) with TMPDIR set to the profile's own "tmp" folder, so that the engine keeps its
  // temporary files and sockets in the user's private folder, not in the shared one.
  static std::vector<std::string> Environment(const std::string& profile, char** from);

  // Makes the profile folder (mode 0700; an existing one must be the user's own and is set to
  // 0700) and starts the program. False with Error() set when that fails.
  bool Start(const std::string& program, const std::string& profile);
  // The ends of the pipe on our side: commands go to WriteFd, answers come from ReadFd.
  int WriteFd() const { return m_toBrowser; }
  int ReadFd() const { return m_fromBrowser; }
  pid_t Pid() const { return m_pid; }
  const std::string& Error() const { return m_error; }
  // Closes the command end of the pipe, waits up to the time for the program to end and kills it
  // after that. Gives true when it ended by itself. The answer end stays open until the object
  // goes, so that a reader still inside it sees the end of the stream, not a reused descriptor.
  bool Stop(int waitMs = 5000);
  // Waits up to the time for the program to end on its own (after Browser.close).
  bool WaitForExit(int waitMs);

 private:
  void CloseFds();
  pid_t m_pid = -1;
  int m_toBrowser = -1;
  int m_fromBrowser = -1;
  std::string m_error;
};

}  // namespace KvBrowser
