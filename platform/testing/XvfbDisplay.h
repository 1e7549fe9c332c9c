#pragma once
// A private X display for the tests that show windows: Xvfb on a free display number it picks
// itself (-displayfd), one 1280 x 800 screen of 24 bits, no TCP, ended by its process id. A
// machine without Xvfb fails the test that asks for one: it is a set-up fault, never a reason to
// skip.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {

class XvfbDisplay {
 public:
  // Starts the server and waits (up to 10 s) until it takes connections; a benchmark may ask for
  // another screen ("WxHxD").
  explicit XvfbDisplay(const std::string& screen = "1280x800x24");
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N" once the server runs; empty when it could not be started (Error says why).
  const std::string& Name() const { return m_name; }
  const std::string& Error() const { return m_error; }
  bool Running() const { return !m_name.empty(); }

 private:
  pid_t m_pid = -1;
  std::string m_name;
  std::string m_error;
};

// Runs a program with an argv (never a shell) with DISPLAY set to the display (removed for an
// empty one), and answers its exit status (-1 when it could not be started or ran out of time)
// and what it wrote to standard output (and standard error too when `withErrors`).
int RunWithDisplay(const std::string& display, const std::vector<std::string>& argv,
                   std::string* output = nullptr, int timeoutMs = 20000, bool withErrors = false);

// A program started with an argv on a display and left running; ended (SIGKILL) by its process
// id when it is still running at the end.
class DisplayClient {
 public:
  DisplayClient(const std::string& display, const std::vector<std::string>& argv);
  ~DisplayClient();
  DisplayClient(const DisplayClient&) = delete;
  DisplayClient& operator=(const DisplayClient&) = delete;
  bool Started() const { return m_pid > 0; }
  // Its exit status once it ended within the time; -1 when it did not (or was killed).
  int Wait(int timeoutMs);

 private:
  pid_t m_pid = -1;
};

// xdotool run on the display with the arguments: its exit status, and what it printed.
int Xdotool(const std::string& display, const std::vector<std::string>& args,
            std::string* output = nullptr);

// Starts the program of the argv on the display and finds its first shown window whose title
// matches the pattern (xdotool's --name), waiting until it is shown; empty once found, otherwise
// what went wrong (the program, when started, is kept all the same).
std::string StartShown(const std::string& display, const std::vector<std::string>& argv,
                       const std::string& title, std::unique_ptr<DisplayClient>* program,
                       uint32_t* window);
// A person's close of the window, when there is a program and a window, and a wait of up to the
// time for the program to end.
void CloseShown(const std::string& display, DisplayClient* program, uint32_t window, int timeoutMs);

}  // namespace kvtest
