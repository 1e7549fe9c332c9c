/*
 * Starts an X server and programs that use it, and ends them by process id. XvfbDisplay learns its
 * display number through a pipe, and that name is then passed to the other calls, which put it
 * into the environment of what they start. RunWithDisplay runs a program to its end and collects
 * its output, while DisplayClient leaves one running. StartShown and CloseShown join these with
 * xdotool and the close request to bring a window up and take it down.
 */
#include "platform/testing/XvfbDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/testing/XWindowPixels.h"

extern char** environ;

namespace kvtest {
namespace {

// Reads from the descriptor until a newline, end of file or the time limit.
std::string ReadLine(int fd, int timeoutMs) {
  std::string text;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (text.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    // The limit covers the whole line, so bytes that trickle in do not extend it.
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline test, which decides whether to go
    // on.
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[64];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

// The pointers lead into the strings of args, so args must stay alive and unchanged until the
// spawn call has returned. The null ends the list as exec requires.
std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

XvfbDisplay::XvfbDisplay(const std::string& screen) {
  int fds[2];
  if (pipe(fds) != 0) {
    m_error = "no pipe for Xvfb";
    return;
  }
  // The write end stays open in the child under its own number; the read end is ours only.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  const std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                      "-screen",   "0",          screen,
                                      "-nolisten", "tcp",        "-noreset"};
  std::vector<char*> argv = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy closed, a server that exits early gives end of file at once instead of
  // using up the 10 s.
  close(fds[1]);
  // posix_spawnp returns the error number itself, so strerror gets that value and not errno.
  if (spawned != 0) {
    m_pid = -1;
    close(fds[0]);
    m_error = std::string("Xvfb could not be started (install xvfb): ") + std::strerror(spawned);
    return;
  }
  std::string line = ReadLine(fds[0], 10000);
  close(fds[0]);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // Only digits count as an answer: "99\n" is cut to "99" and becomes ":99". On a failure here
  // m_pid is kept, so the destructor still ends the server.
  if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) {
    m_error = "Xvfb did not say its display";
    return;
  }
  m_name = ":" + line;
}

XvfbDisplay::~XvfbDisplay() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGTERM);
  int status = 0;
  // Gives the server 200 looks 10 ms apart, some 2 s, to end by itself before SIGKILL.
  for (int i = 0; i < 200; ++i) {
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(m_pid, SIGKILL);
  waitpid(m_pid, &status, 0);
}

// Leaves out the inherited DISPLAY (8 is the length of "DISPLAY=") before adding the new one,
// since with two entries it would be unclear which one a program reads.
static std::vector<std::string> EnvironmentWith(const std::string& display) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  return env;
}

DisplayClient::DisplayClient(const std::string& display, const std::vector<std::string>& args) {
  if (args.empty()) return;
  const std::vector<std::string> env = EnvironmentWith(display);
  std::vector<char*> envp = Argv(env);
  std::vector<char*> argv = Argv(args);
  if (posix_spawnp(&m_pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) m_pid = -1;
}

DisplayClient::~DisplayClient() {
  if (m_pid <= 0) return;
  kill(m_pid, SIGKILL);
  int status = 0;
  waitpid(m_pid, &status, 0);
}

int DisplayClient::Wait(int timeoutMs) {
  if (m_pid <= 0) return -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
      // The process is reaped and its id may be given to another one, so it is forgotten and the
      // destructor cannot kill a stranger. Started is false from here on, and a further Wait
      // answers -1.
      m_pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

int RunWithDisplay(const std::string& display, const std::vector<std::string>& args,
                   std::string* output, int timeoutMs, bool withErrors) {
  if (args.empty()) return -1;
  const std::vector<std::string> env = EnvironmentWith(display);
  std::vector<char*> envp = Argv(env);
  std::vector<char*> argv = Argv(args);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (withErrors) posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  // The child keeps the pipe only as its standard output (and error), so end of file comes when it
  // closes those.
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    return -1;
  }
  std::string text;
  // One deadline serves both the reading and the wait for the exit: with 20 s allowed and output
  // that ends after 19 s, 1 s is left to exit. Reading comes first because a program blocked on a
  // full pipe would never exit.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // The output ends when the program closes it, which is at its exit or just before it.
  bool exited = false;
  while (!exited && std::chrono::steady_clock::now() < end) {
    exited = waitpid(pid, &status, WNOHANG) == pid;
    if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!exited) {
    // Out of time: the program is ended, and the run counts as failed.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    // What was read before the time ran out is still handed over, though the result is -1.
    if (output) *output = text;
    return -1;
  }
  if (output) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Xdotool(const std::string& display, const std::vector<std::string>& args, std::string* output) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The default limit of 20 s applies, which also ends a search that waits for a window that never
  // appears.
  return RunWithDisplay(display, argv, output);
}

std::string StartShown(const std::string& display, const std::vector<std::string>& argv,
                       const std::string& title, std::unique_ptr<DisplayClient>* program,
                       uint32_t* window) {
  *program = std::make_unique<DisplayClient>(display, argv);
  if (!(*program)->Started()) return argv.empty() ? "no program" : argv[0] + " did not start";
  // xdotool prints one window id a line and stoul stops at the first newline, so "61\n62\n" gives
  // 61.
  std::string found;
  if (Xdotool(display, {"search", "--sync", "--onlyvisible", "--name", title}, &found) != 0)
    return "no window titled \"" + title + "\" was shown";
  *window = static_cast<uint32_t>(std::stoul(found));
  return std::string();
}

void CloseShown(const std::string& display, DisplayClient* program, uint32_t window,
                int timeoutMs) {
  // A program that outlasts the wait is not killed here; that is left to the DisplayClient's
  // destructor.
  if (program == nullptr || window == 0) return;
  (void)SendXDeleteWindow(display, window);
  (void)program->Wait(timeoutMs);
}

}  // namespace kvtest
