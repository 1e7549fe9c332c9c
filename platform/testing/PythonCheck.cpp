/*
 * Runs shell commands and judges them by exit status, either to remember whether an import works
 * or to collect output.
 */
#include "platform/testing/PythonCheck.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

namespace kvtest {

bool HavePythonModule(const std::string& module) {
  static std::mutex lock;
  static std::map<std::string, bool> known;
  // Held during the import too, so a second thread asking for the same module waits and finds the
  // stored answer.
  std::lock_guard<std::mutex> guard(lock);
  const auto found = known.find(module);
  if (found != known.end()) return found->second;
  const std::string command = "/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1";
  return known[module] = std::system(command.c_str()) == 0;
}

std::string CommandOutput(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose waits for the command, so the status is known only now.
  return pclose(pipe) == 0 ? out : std::string();
}

}  // namespace kvtest
