#pragma once
// The shell's open: ShellExecuteW hands a web address or a file to the desktop's own opener
// (xdg-open, started with an argument vector, never a shell) and does not wait for it. It opens
// only what is safe to hand on: a web address the address rule allows (WinAddressRule.h) and a
// file this program wrote (WinWrittenFiles.h); anything else is refused with one debug line.
// The only verbs are the default (null or "") and "open". Parameters cannot be passed to the
// opener and are ignored with a debug line. Tests record the calls instead of running them.
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

// The results below 33 that ShellExecuteW gives instead of a value above 32.
constexpr INT_PTR SE_ERR_FNF = 2;
constexpr INT_PTR SE_ERR_ACCESSDENIED = 5;
constexpr INT_PTR SE_ERR_NOASSOC = 31;

// A value above 32 when the opener was started; SE_ERR_FNF for an empty name or a missing file,
// SE_ERR_ACCESSDENIED for a refused address or a file the program did not write, SE_ERR_NOASSOC
// for another verb or when there is no opener. A relative file name is taken in the directory
// when one is given, else in the current folder.
HINSTANCE ShellExecuteW(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT showCommand);
inline HINSTANCE ShellExecute(HWND window, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                              LPCWSTR directory, INT showCommand) {
  return ShellExecuteW(window, operation, file, parameters, directory, showCommand);
}

// While it lives, ShellExecuteW records the argument vector it would start instead of starting
// it (and answers as though it had); the checks before are made as always.
class WinShellRecorder {
 public:
  WinShellRecorder();
  ~WinShellRecorder();
  WinShellRecorder(const WinShellRecorder&) = delete;
  WinShellRecorder& operator=(const WinShellRecorder&) = delete;

  std::vector<std::vector<std::string>> Calls() const;
  void Record(std::vector<std::string> argv);

 private:
  mutable std::mutex m_lock;
  std::vector<std::vector<std::string>> m_calls;
  WinShellRecorder* m_previous = nullptr;
};
