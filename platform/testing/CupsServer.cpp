#include "platform/testing/CupsServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/testing/XvfbDisplay.h"

extern char** environ;

namespace kvtest {

namespace {

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  folders += ":/usr/sbin:/sbin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (end > start && ::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The tools of the scheduler live in sbin, which a user's PATH may leave out.
std::string Tool(const std::string& name) {
  for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/"}) {
    const std::string candidate = folder + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

// A PPD for PDF in, PDF out: the filter is the pass-through given.
std::string PassThroughPpd(const std::string& filter) {
  return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
         "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"PASS.PPD\"\n"
         "*Manufacturer: \"Test\"\n*Product: \"(Pass)\"\n*ModelName: \"Pass Through PDF\"\n"
         "*ShortNickName: \"Pass Through PDF\"\n*NickName: \"Pass Through PDF\"\n"
         "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
         "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
         "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n*cupsVersion: 2.4\n"
         "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 " +
         filter +
         "\"\n*OpenUI *PageSize/Page Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
         "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
         "*CloseUI: *PageSize\n*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
         "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";
}

}  // namespace

bool HaveCups() {
  for (const char* tool : {"cupsd", "lpadmin", "lp", "lpstat", "cupsreject"})
    if (!OnPath(tool)) return false;
  return true;
}

CupsServer::CupsServer() {
  if (!HaveCups()) {
    m_error = "cupsd or the CUPS client tools are missing";
    return;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "kvcups-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    m_error = "no scratch folder";
    return;
  }
  m_folder = pattern;
  // A scheduler started by root runs its filters as another user, who must reach them.
  ::chmod(m_folder.c_str(), 0755);
  for (const char* sub :
       {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log", "filter", "out"})
    std::filesystem::create_directories(m_folder + "/" + sub);
  ::chmod((m_folder + "/out").c_str(), 0777);
  m_socket = m_folder + "/cups.sock";
  WriteFile(m_folder + "/etc/cupsd.conf",
            "LogLevel warn\nListen " + m_socket +
                "\nBrowsing No\nBrowseLocalProtocols none\nDefaultShared No\nWebInterface No\n"
                "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                "</Location>\n<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                "    Allow all\n  </Limit>\n</Policy>\n");
  const std::string& f = m_folder;
  WriteFile(f + "/etc/cups-files.conf",
            "ServerRoot " + f + "/etc\nRequestRoot " + f + "/spool\nCacheDir " + f +
                "/cache\nStateDir " + f + "/state\nTempDir " + f + "/spool/tmp\nAccessLog " + f +
                "/log/access_log\nErrorLog " + f + "/log/error_log\nPageLog " + f +
                "/log/page_log\nPrintcap " + f + "/printcap\nFileDevice Yes\n");
  const std::string filter = f + "/filter/pass";
  WriteFile(filter, "#!/bin/sh\nif [ -n \"$6\" ]; then exec cat -- \"$6\"; else exec cat; fi\n");
  ::chmod(filter.c_str(), 0755);
  WriteFile(f + "/pass.ppd", PassThroughPpd(filter));

  if (const char* old = std::getenv("CUPS_SERVER")) m_previousServer = old;
  ::setenv("CUPS_SERVER", m_socket.c_str(), 1);
  const std::string cupsd = Tool("cupsd");
  std::vector<std::string> args = {
      cupsd, "-f", "-c", f + "/etc/cupsd.conf", "-s", f + "/etc/cups-files.conf"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = f + "/log/cupsd.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const int spawned = posix_spawn(&m_pid, cupsd.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    m_pid = -1;
    m_error = "cupsd cannot be started";
    return;
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string answer;
  while (std::chrono::steady_clock::now() < end) {
    if (Run({Tool("lpstat"), "-r"}, &answer) && answer.find("is running") != std::string::npos) {
      m_answered = true;
      m_error.clear();
      return;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
      m_pid = -1;
      m_error = "cupsd ended at once: " + ReadFile(log);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  m_error = "cupsd does not answer: " + ReadFile(log);
}

CupsServer::~CupsServer() {
  if (m_pid > 0) {
    ::kill(m_pid, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
      ended = ::waitpid(m_pid, &status, WNOHANG) == m_pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, &status, 0);
    }
  }
  if (!m_socket.empty()) {
    if (m_previousServer)
      ::setenv("CUPS_SERVER", m_previousServer->c_str(), 1);
    else
      ::unsetenv("CUPS_SERVER");
  }
  std::error_code ignored;
  if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

bool CupsServer::Run(const std::vector<std::string>& argv, std::string* output) {
  std::string text;
  const int status = RunWithDisplay("", argv, &text, 20000, true);
  if (output != nullptr) *output = text;
  if (status != 0) m_error = argv.front() + " failed: " + text;
  return status == 0;
}

std::string CupsServer::AddQueue(const std::string& name) {
  if (!Running()) return {};
  const std::string file = m_folder + "/out/" + name + ".pdf";
  if (!Run({Tool("lpadmin"), "-p", name, "-E", "-v", "file://" + file, "-P",
            m_folder + "/pass.ppd"}))
    return {};
  return file;
}

bool CupsServer::Reject(const std::string& name, const std::string& reason) {
  return Running() && Run({Tool("cupsreject"), "-r", reason, name});
}

bool CupsServer::WaitForJobs(const std::string& name, int timeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string jobs;
  while (std::chrono::steady_clock::now() < end) {
    if (Run({Tool("lpstat"), "-o", name}, &jobs) && jobs.empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace kvtest
