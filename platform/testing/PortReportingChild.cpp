/*
 * Runs a program with its standard output on a pipe and reads the port number from the first line.
 * Start keeps the process id, which the destructor needs to end and reap the child.
 */
#include "platform/testing/PortReportingChild.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace kvtest {

void PortReportingChild::Start(std::vector<std::string> words, bool quietErrors) {
  int out[2];
  if (::pipe(out) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  if (quietErrors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  if (::posix_spawn(&m_child, argv[0], &actions, nullptr, argv.data(), environ) != 0) m_child = -1;
  // The parent's write end is closed before reading, as it would otherwise hold off end of file
  // after the child is gone.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string line;
  char ch = 0;
  while (m_child > 0 && line.find('\n') == std::string::npos) {
    pollfd waiting{out[0], POLLIN, 0};
    if (::poll(&waiting, 1, 10000) <= 0 || ::read(out[0], &ch, 1) != 1) break;
    line += ch;
  }
  ::close(out[0]);
  // atoi stops at the newline, so "8123\n" gives 8123; an empty line gives 0.
  m_port = std::atoi(line.c_str());
}

PortReportingChild::~PortReportingChild() {
  if (m_child <= 0) return;
  ::kill(m_child, SIGTERM);
  int status = 0;
  ::waitpid(m_child, &status, 0);
}

}  // namespace kvtest
