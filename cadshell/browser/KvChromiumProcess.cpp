/*
 * Starts a browser child on two pipes and later ends and reaps it. Start checks the profile
 * folder, makes the pipes, spawns the program and stores the pid and our two pipe ends only after
 * the spawn succeeded. A positive m_pid marks a child not yet reaped, and WaitForExit resets it.
 * Stop closes the command end before it waits, while the answer end stays open until the
 * destructor runs.
 */
#include "cadshell/browser/KvChromiumProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace KvBrowser {

namespace {

// Makes each missing folder of the path; the last one with mode 0700.
bool MakeFolders(const std::string& path) {
  // The search starts at 1 so that the leading slash is not taken for a folder: "/a/b/c" makes
  // "/a", then "/a/b", and the last mkdir makes the whole path. EEXIST also covers a plain file or
  // a link of that name, which Start rules out with lstat.
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string above = path.substr(0, at);
    if (mkdir(above.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// A pipe whose ends lie above the descriptors the child is given, close-on-exec both.
bool HighPipe(int fds[2]) {
  int raw[2];
  if (pipe2(raw, O_CLOEXEC) != 0) return false;
  for (int i = 0; i < 2; ++i) {
    // Start maps these ends to 3 and 4 in the child. Were answers[1] itself number 3, the first
    // dup2 would overwrite it before the second could copy it, so each end is moved to 10 or
    // above.
    fds[i] = fcntl(raw[i], F_DUPFD_CLOEXEC, 10);
    close(raw[i]);
  }
  return fds[0] >= 0 && fds[1] >= 0;
}

}  // namespace

KvChromiumProcess::~KvChromiumProcess() {
  Stop();
  CloseFds();
}

std::string KvChromiumProcess::FindOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string all = path;
  size_t start = 0;
  // An empty entry is skipped, not read as the current folder: "/usr/bin::/bin" tries only the two
  // named folders. The last entry sets start to size + 1, which ends the loop.
  while (start <= all.size()) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    const std::string dir = all.substr(start, end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/chromium";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::string KvChromiumProcess::UserProfileFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative value is passed over and HOME is tried next. With neither absolute the result is
  // empty, which Start refuses.
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/kvcad/browser";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/kvcad/browser";
  return {};
}

std::vector<std::string> KvChromiumProcess::Arguments(const std::string& profile, bool asRoot) {
  std::vector<std::string> args = {
      "--headless",
      "--remote-debugging-pipe",
      "--user-data-dir=" + profile,
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-default-apps",
      "--disable-extensions",
      "--disable-breakpad",
      "--disable-crash-reporter",
      "--disable-domain-reliability",
      "--disable-client-side-phishing-detection",
      "--disable-field-trial-config",
      "--metrics-recording-only",
      "--no-pings",
      "--safebrowsing-disable-auto-update",
      "--password-store=basic",
      "--use-mock-keychain",
      "--disable-features=Translate,OptimizationHints,MediaRouter,AutofillServerCommunication,"
      "CertificateTransparencyComponentUpdater,DialMediaRouteProvider",
      // Even headless, the engine asks its vendor's account, update and extension servers at
      // start; their names never resolve, so no query leaves the machine for them.
      "--host-resolver-rules=MAP *.google.com ~NOTFOUND, MAP *.googleapis.com ~NOTFOUND, "
      "MAP *.gstatic.com ~NOTFOUND, MAP *.gvt1.com ~NOTFOUND, MAP *.googleusercontent.com "
      "~NOTFOUND",
      "--hide-scrollbars",
      "--mute-audio",
  };
  // Chromium refuses to start its sandbox as root; only then it runs without one.
  if (asRoot) args.push_back("--no-sandbox");
  args.push_back("about:blank");
  return args;
}

std::vector<std::string> KvChromiumProcess::Environment(const std::string& profile, char** from) {
  std::vector<std::string> env;
  // An inherited TMPDIR is left out instead of followed by a second one, since a lookup could find
  // the first of two entries.
  for (char** entry = from; entry != nullptr && *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "TMPDIR=", 7) != 0) env.emplace_back(*entry);
  env.push_back("TMPDIR=" + profile + "/tmp");
  return env;
}

bool KvChromiumProcess::Start(const std::string& program, const std::string& profile) {
  m_error.clear();
  // A child that has ended but was not yet reaped still counts as running here; WaitForExit or
  // Stop must come first.
  if (m_pid > 0) {
    m_error = "the browser is already running";
    return false;
  }
  if (program.empty() || profile.empty() || profile[0] != '/') {
    m_error = "no browser program or profile folder";
    return false;
  }
  if (!MakeFolders(profile)) {
    m_error = "cannot make the profile folder " + profile;
    return false;
  }
  struct stat st {};
  // lstat does not follow a link, so a link in the folder's place is refused even when it leads to
  // a folder. The owner is compared before chmod touches the mode.
  if (lstat(profile.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      chmod(profile.c_str(), 0700) != 0) {
    m_error = "the profile folder is not the user's own: " + profile;
    return false;
  }
  const std::string temporary = profile + "/tmp";
  if ((mkdir(temporary.c_str(), 0700) != 0 && errno != EEXIST) ||
      lstat(temporary.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      chmod(temporary.c_str(), 0700) != 0) {
    m_error = "cannot make the profile's temporary folder " + temporary;
    return false;
  }
  const bool asRoot = geteuid() == 0;
  if (asRoot)
    std::fprintf(stderr, "kvbrowser: running as root, the browser starts without its sandbox\n");

  int commands[2];
  int answers[2];
  if (!HighPipe(commands) || !HighPipe(answers)) {
    m_error = "cannot make the browser's pipe";
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 gives 3 and 4 without close-on-exec, so they survive the exec while all the high ends
  // vanish. The child thus holds no copy of commands[1], and closing ours really ends its command
  // stream.
  posix_spawn_file_actions_adddup2(&actions, commands[0], 3);
  posix_spawn_file_actions_adddup2(&actions, answers[1], 4);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> args = Arguments(profile, asRoot);
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns; the same holds for env below.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = Environment(profile, environ);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns the error number itself and does not search PATH, so program has to be a
  // path.
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends are closed here whether or not it started. With answers[1] still open on our
  // side, the reader would never see the end of the stream.
  close(commands[0]);
  close(answers[1]);
  if (rc != 0) {
    close(commands[1]);
    close(answers[0]);
    m_error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  m_pid = pid;
  m_toBrowser = commands[1];
  m_fromBrowser = answers[0];
  return true;
}

bool KvChromiumProcess::WaitForExit(int waitMs) {
  if (m_pid <= 0) return true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int status = 0;
    // WNOHANG makes this a poll about every 20 ms; a waitMs of 0 checks exactly once. ECHILD means
    // there is no such child left to reap, which counts as ended.
    const pid_t got = waitpid(m_pid, &status, WNOHANG);
    if (got == m_pid || (got < 0 && errno == ECHILD)) {
      m_pid = -1;
      return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void KvChromiumProcess::CloseFds() {
  if (m_toBrowser >= 0) close(m_toBrowser);
  if (m_fromBrowser >= 0) close(m_fromBrowser);
  m_toBrowser = m_fromBrowser = -1;
}

bool KvChromiumProcess::Stop(int waitMs) {
  // A closed command pipe makes Chromium end by itself.
  if (m_toBrowser >= 0) close(m_toBrowser);
  // With -1 in place WriteFd reports no pipe, and a second Stop or CloseFds does not close a
  // number that may belong to something else by then.
  m_toBrowser = -1;
  bool byItself = WaitForExit(waitMs);
  if (!byItself && m_pid > 0) {
    kill(m_pid, SIGKILL);
    // SIGKILL alone leaves a zombie, so the child is reaped here; the result still says it did not
    // end by itself.
    WaitForExit(5000);
  }
  return byItself;
}

}  // namespace KvBrowser
