#pragma once
// Child processes. A child is always started by posix_spawn with an argument vector, never
// through a shell: each argument reaches the child as it is, whatever spaces, quotes or ";" it
// holds. The program is the first argument; a name without "/" is looked for in PATH. The child
// reads its standard input from /dev/null and gets none of the caller's other descriptors; its
// standard output goes to a pipe the caller reads, or stays the caller's.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

struct WinSpawnOptions {
  // The child's standard output into a pipe that ReadOutput reads.
  bool readOutput = false;
  // The child's standard error to /dev/null (tools that print toolkit warnings).
  bool quietErrors = false;
  // With readOutput, the child's standard error into the same pipe (a tool's reason for a
  // failure); quietErrors is then not read.
  bool errorsToOutput = false;
};

class WinChildProcess {
 public:
  WinChildProcess() = default;
  // A child still running is waited for (its output pipe is closed first, so it cannot block
  // on a full pipe), so that no child is left unreaped.
  ~WinChildProcess();
  WinChildProcess(const WinChildProcess&) = delete;
  WinChildProcess& operator=(const WinChildProcess&) = delete;

  // Starts the child; false (StartError tells why, an errno value) when the argument vector is
  // empty, the program is not found or cannot be run, or a child is already held.
  bool Start(const std::vector<std::string>& argv, const WinSpawnOptions& options = {});
  int StartError() const { return m_startError; }
  bool Running() const { return m_pid > 0; }
  pid_t Id() const { return m_pid; }

  // Everything the child writes to its standard output until it closes it; empty when the
  // output is not read.
  std::string ReadOutput();
  // Waits for the child to end: its exit status (0-255), 128 plus the signal's number when a
  // signal ended it, -1 when there is no child.
  int Wait();
  // Lets the child run on alone; it is reaped in the background when it ends.
  void Detach();

 private:
  void CloseOutput();
  pid_t m_pid = -1;
  int m_output = -1;
  int m_startError = 0;
};

// The full path of a program in PATH (a name with "/" is taken as it is), when it is an
// executable file; empty when there is none.
std::string WinFindProgram(std::string_view name);

// Runs the child to its end and gives its exit status as Wait does, or -1 when it could not be
// started; with output, its standard output is read into it.
int WinRunChild(const std::vector<std::string>& argv, std::string* output = nullptr,
                const WinSpawnOptions& options = {});
