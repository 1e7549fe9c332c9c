#include "platform/testing/FreshProcess.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"

extern char** environ;

namespace {

// The case the fresh run was made for.
constexpr const char* kCaseVariable = "KV_FRESH_PROCESS_CASE";
// The fresh runs made so far, for their report files' names.
int g_runs = 0;

std::string CurrentCase() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) return {};
  return std::string(info->test_suite_name()) + "." + info->name();
}

std::string OwnProgram() {
  std::array<char, 4096> path{};
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

// The environment of this process with the case of the fresh run in place of an inherited one.
std::vector<std::string> FreshEnvironment(const std::string& name) {
  std::vector<std::string> variables;
  const std::string prefix = std::string(kCaseVariable) + "=";
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string(*entry).rfind(prefix, 0) != 0) variables.emplace_back(*entry);
  }
  variables.push_back(prefix + name);
  return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs the program with a filter for the case alone and its report written to `report`; the
// exit status, or -1 when it could not be run or did not exit.
int RunFresh(const std::string& name, const std::string& report) {
  const std::string program = OwnProgram();
  if (program.empty()) return -1;
  std::vector<std::string> arguments = {program, "--gtest_filter=" + name,
                                        "--gtest_output=json:" + report};
  std::vector<std::string> environment = FreshEnvironment(name);
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
    return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The case as skipped, as its fresh run was.
void MarkSkipped(const std::string& name) {
  GTEST_SKIP() << name << " was skipped in its own process";
}

}  // namespace

bool kvtest::IsFreshRun() { return std::getenv(kCaseVariable) != nullptr; }

bool kvtest::InFreshProcess() {
  const std::string name = CurrentCase();
  const char* wanted = std::getenv(kCaseVariable);
  if (wanted != nullptr && name == wanted) return true;
  const std::string report = ::testing::TempDir() + "kv_fresh_" + std::to_string(::getpid()) + "_" +
                             std::to_string(++g_runs) + ".json";
  std::remove(report.c_str());
  const int status = RunFresh(name, report);
  const std::string text = kvtest::ReadFile(report);
  std::remove(report.c_str());
  EXPECT_EQ(status, 0) << name << " failed in its own process (its output is above)";
  // A filter that picked nothing passes too: the report must hold the one case.
  if (status == 0) {
    EXPECT_NE(text.find("\"tests\": 1,"), std::string::npos)
        << name << " did not run in its own process";
  }
  if (text.find("\"result\": \"SKIPPED\"") != std::string::npos) MarkSkipped(name);
  return false;
}
