#include "cadshell/cloud/RunProcessAndReadOutput.h"

#include <vector>

#include "platform/win/WinChildProcess.h"

std::string RunProcessAndReadOutput(const KvRunProcessRequest& request) {
  // The length of "\"path\" arguments" with its zero, as the command line would be written.
  const size_t lineBytes = request.programPath.size() + request.arguments.size() + 4;
  if (request.programPath.empty() || lineBytes > kKvRunCommandLineBytes) return std::string();
  std::vector<std::string> argv = {request.programPath};
  // An empty argument text makes a command line with no argument after the program.
  if (!request.arguments.empty()) argv.push_back(request.arguments);
  WinSpawnOptions options;
  options.readOutput = true;
  options.errorsToOutput = true;
  WinChildProcess child;
  if (!child.Start(argv, options)) return std::string();
  std::string output = child.ReadOutput();
  // The output is closed; a program that lives on past it is reaped when it ends, not waited for.
  child.Detach();
  return output;
}
