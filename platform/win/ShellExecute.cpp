/*
 * Checks a request to open something and, when it passes, starts xdg-open with the target as its
 * one argument. Missing names and other verbs are turned away first; then the target is sorted
 * into web address, other scheme or file path, and each kind is judged in its own way. A refusal
 * becomes a small code cast to a handle, and success is 42. A live WinShellRecorder, reached
 * through one atomic pointer, takes the argument vector in place of the start.
 */
#include "platform/win/ShellExecute.h"

#include <atomic>
#include <cctype>
#include <cwctype>

#include "platform/win/CodePage.h"
#include "platform/win/Debug.h"
#include "platform/win/WinAddressRule.h"
#include "platform/win/WinChildProcess.h"
#include "platform/win/WinPath.h"
#include "platform/win/WinWrittenFiles.h"

namespace {

std::atomic<WinShellRecorder*> s_recorder{nullptr};

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

HINSTANCE Refused(INT_PTR code, const std::string& why) {
  WinDebugWrite("ShellExecuteW refused: " + why);
  return Result(code);
}

bool IsOpenVerb(LPCWSTR operation) {
  if (operation == nullptr || *operation == 0) return true;
  const std::wstring verb(operation);
  if (verb.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (static_cast<wchar_t>(std::towlower(verb[i])) != L"open"[i]) return false;
  return true;
}

// "scheme:..." of a scheme other than the web's (mailto:, file:, javascript:, ...); a drive
// letter ("C:") is one character and no scheme.
bool HasOtherScheme(const std::string& text) {
  // The scan stops at the first character a scheme cannot hold: "mailto:x" stops at 6 on the colon
  // and counts, while "C:/a" stops at 1 and goes on as a file name.
  size_t i = 0;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '+' ||
                             text[i] == '.' || text[i] == '-'))
    ++i;
  return i >= 2 && i < text.size() && text[i] == ':' &&
         std::isalpha(static_cast<unsigned char>(text[0]));
}

// The file's absolute path: relative names are taken in the directory, else the current folder.
std::string FilePath(LPCWSTR file, LPCWSTR directory) {
  std::string path = WinNativePath(file);
  if (!path.empty() && path.front() != '/' && directory != nullptr && *directory != 0)
    path = WinNativePath(directory) + "/" + path;
  return WinAbsolutePath(path);
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                        LPCWSTR directory, INT) {
  if (file == nullptr || *file == 0) return Refused(SE_ERR_FNF, "no file or address");
  if (!IsOpenVerb(operation))
    return Refused(SE_ERR_NOASSOC, "only the open verb: " + WinNativePath(operation));
  // An address keeps its characters as written; only a file name has its separators turned.
  std::string target = WinWideToMultiByte(file, CP_UTF8);
  if (WinIsWebAddress(target)) {
    // WinAddressAllowed has already written the debug line for a refusal, so Refused would add a
    // second one.
    if (!WinAddressAllowed(target)) return Result(SE_ERR_ACCESSDENIED);
  } else if (HasOtherScheme(target)) {
    return Refused(SE_ERR_ACCESSDENIED, "not an address the program may open: " + target);
  } else {
    target = FilePath(file, directory);
    const std::string found = WinFindPathNoCase(target);
    if (found.empty()) return Refused(SE_ERR_FNF, "no such file: " + target);
    // The name that was found replaces the one asked for, so the check below and xdg-open both
    // work on the same path.
    target = found;
    if (!WinWasWrittenFile(target))
      return Refused(SE_ERR_ACCESSDENIED, "not a file this program wrote: " + target);
  }
  if (parameters != nullptr && *parameters != 0)
    WinDebugWrite("ShellExecuteW: parameters are not passed to the opener: " +
                  WinNativePath(parameters));
  std::vector<std::string> argv{"xdg-open", target};
  if (WinShellRecorder* recorder = s_recorder.load()) {
    recorder->Record(std::move(argv));
    return Result(42);
  }
  WinChildProcess opener;
  if (!opener.Start(argv)) return Refused(SE_ERR_NOASSOC, "xdg-open cannot be started");
  // Without this the destructor of opener would wait until xdg-open ends and hold up the caller.
  opener.Detach();
  return Result(42);
}

// Recorders nest: the newest takes the calls and its destructor puts the former one back, so they
// must be destroyed in reverse order of creation.
WinShellRecorder::WinShellRecorder() : m_previous(s_recorder.exchange(this)) {}

WinShellRecorder::~WinShellRecorder() { s_recorder.store(m_previous); }

std::vector<std::vector<std::string>> WinShellRecorder::Calls() const {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_calls;
}

void WinShellRecorder::Record(std::vector<std::string> argv) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_calls.push_back(std::move(argv));
}
