/*
 * Starts a child with posix_spawn, optionally reads its output through a pipe, and sees that it is
 * reaped. Start finds the program, sets up the descriptors and keeps the process id and the pipe's
 * reading end. Wait and Detach both give up that id, and only then can the object start another
 * child. WinRunChild joins the steps in the order they need: start, read to the end, wait.
 */
#include "platform/win/WinChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat st;
  // Folders usually carry the execute bit too, so access alone would accept them.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by signal 9 gives 137; an exit status above 128 looks the same to the caller.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The file actions of a child: standard input from /dev/null, standard output into the pipe's
// writing end when there is one, standard error to /dev/null when asked, nothing else open.
class ChildFiles {
 public:
  ChildFiles() { m_ok = ::posix_spawn_file_actions_init(&m_actions) == 0; }
  ~ChildFiles() {
    if (m_ok) ::posix_spawn_file_actions_destroy(&m_actions);
  }
  ChildFiles(const ChildFiles&) = delete;
  ChildFiles& operator=(const ChildFiles&) = delete;

  bool Make(int outputEnd, bool quietErrors, bool errorsToOutput) {
    if (!m_ok) return false;
    bool ok = ::posix_spawn_file_actions_addopen(&m_actions, 0, "/dev/null", O_RDONLY, 0) == 0;
    if (outputEnd >= 0)
      ok = ok && ::posix_spawn_file_actions_adddup2(&m_actions, outputEnd, 1) == 0;
    if (outputEnd >= 0 && errorsToOutput)
      ok = ok && ::posix_spawn_file_actions_adddup2(&m_actions, outputEnd, 2) == 0;
    else if (quietErrors)
      ok = ok && ::posix_spawn_file_actions_addopen(&m_actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    // The actions run in the child in the order they were added. This one must stay last, since it
    // closes the pipe's original descriptor that the dup2 steps copy from.
    return ok && ::posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) == 0;
  }
  const posix_spawn_file_actions_t* Actions() const { return &m_actions; }

 private:
  posix_spawn_file_actions_t m_actions{};
  bool m_ok = false;
};

}  // namespace

std::string WinFindProgram(std::string_view name) {
  if (name.empty()) return {};
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    return IsExecutableFile(path) ? path : std::string();
  }
  const char* pathVariable = std::getenv("PATH");
  const std::string folders = pathVariable != nullptr ? pathVariable : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    // An empty entry of PATH is the current folder; a program is never taken from there.
    if (end > start) {
      std::string candidate = folders.substr(start, end - start) + "/" + std::string(name);
      if (IsExecutableFile(candidate)) return candidate;
    }
    // At the last entry end is the size, so start goes one past it and the loop ends.
    start = end + 1;
  }
  return {};
}

WinChildProcess::~WinChildProcess() {
  CloseOutput();
  if (m_pid > 0) Wait();
}

bool WinChildProcess::Start(const std::vector<std::string>& argv, const WinSpawnOptions& options) {
  m_startError = 0;
  // The id stays held after the child has ended, until Wait or Detach; overwriting it here would
  // leave that child unreaped.
  if (m_pid > 0) {
    m_startError = EBUSY;
    return false;
  }
  if (argv.empty() || argv.front().empty()) {
    m_startError = EINVAL;
    return false;
  }
  const std::string program = WinFindProgram(argv.front());
  if (program.empty()) {
    m_startError = ENOENT;
    return false;
  }
  int ends[2] = {-1, -1};
  // O_CLOEXEC keeps both ends out of programs that other threads start meanwhile; a stray copy of
  // the writing end would hold ReadOutput back from its end.
  if (options.readOutput && ::pipe2(ends, O_CLOEXEC) != 0) {
    m_startError = errno;
    return false;
  }
  ChildFiles files;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers lead into the strings of argv, which outlive the call; posix_spawn needs the null
  // entry after them to find the end.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // This value is reported when the file actions cannot be prepared and posix_spawn is not
  // reached.
  int error = EINVAL;
  if (files.Make(ends[1], options.quietErrors, options.errorsToOutput))
    error = ::posix_spawn(&pid, program.c_str(), files.Actions(), nullptr, args.data(), environ);
  // The caller's copy of the writing end must go whether or not the start worked: while it is
  // open, read never reports the end of the output.
  if (ends[1] >= 0) ::close(ends[1]);
  if (error != 0) {
    if (ends[0] >= 0) ::close(ends[0]);
    m_startError = error;
    return false;
  }
  m_pid = pid;
  m_output = ends[0];
  return true;
}

std::string WinChildProcess::ReadOutput() {
  std::string text;
  if (m_output < 0) return text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(m_output, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // 0 means that all writing ends are closed. An error other than EINTR also stops the loop, and
    // the text read so far is returned.
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  CloseOutput();
  return text;
}

int WinChildProcess::Wait() {
  if (m_pid <= 0) return -1;
  int status = 0;
  pid_t done;
  do {
    done = ::waitpid(m_pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  // Once reaped, the number may be given to another process, so it must not be waited for again.
  m_pid = -1;
  return done < 0 ? -1 : StatusOf(status);
}

void WinChildProcess::Detach() {
  CloseOutput();
  if (m_pid <= 0) return;
  const pid_t pid = m_pid;
  m_pid = -1;
  // The thread takes a copy of the id because this object may be gone before the child ends.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

void WinChildProcess::CloseOutput() {
  if (m_output >= 0) ::close(m_output);
  m_output = -1;
}

int WinRunChild(const std::vector<std::string>& argv, std::string* output,
                const WinSpawnOptions& options) {
  WinSpawnOptions asked = options;
  // The output pointer alone decides this, whatever the caller set in options.
  asked.readOutput = output != nullptr;
  WinChildProcess child;
  if (!child.Start(argv, asked)) return -1;
  // Reading comes before waiting: a child that fills the pipe stops until someone reads, and Wait
  // would then never return.
  if (output != nullptr) *output = child.ReadOutput();
  return child.Wait();
}
