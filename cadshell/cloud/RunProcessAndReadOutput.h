#pragma once
// Runs a helper program hidden, with one argument text, and gives everything it writes to its
// standard output and standard error as one byte text. The send-to-cloud code runs the
// cloud-data program this way and reads its answer from the output.
#include <string>

struct KvRunProcessRequest {
  // The one argument, passed to the program as it is (no shell, no splitting).
  std::string arguments;
  // The program's path; spaces in it are part of the path.
  std::string programPath;
  // Carried for the callers; the runner does not use it.
  std::string reserved;
};

// The longest command line (quoted program path, a space and the argument) the runner starts,
// with its terminating zero; a longer one starts nothing.
constexpr size_t kKvRunCommandLineBytes = 4096;

// Blocks until the program has closed its output (for a program that writes nothing, until it
// has ended). Empty when the program cannot be started or the command line does not fit.
std::string RunProcessAndReadOutput(const KvRunProcessRequest& request);
