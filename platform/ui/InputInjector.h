#pragma once
// The one entrance of scripted input: a script of steps (mouse, keys, command-line text, touch,
// clock moves, calls) that the calling thread's pump takes one at a time whenever it would
// otherwise wait. Each step posts its messages to the view window (mouse and touch; the window
// holding the mouse capture while one does) or the focus window (typed text and keys; without
// a focus the command-line window, else the view) and sets the key and cursor state as the
// messages go out.
//
// While an injector lives, the tick clock is frozen and moves only with clock steps, so timers
// fire exactly where the script says. A pump that waits on an exhausted script does not block:
// the exhaustion handler runs (by default it throws InputScriptExhausted) and the wait gives up
// as if WM_QUIT had arrived.
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/WinMessage.h"

class InputScriptExhausted : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class InputInjector : public UiInputSource {
 public:
  // Installs itself as the calling thread's input source.
  explicit InputInjector(HWND view = nullptr, HWND commandLine = nullptr);
  ~InputInjector() override;
  InputInjector(const InputInjector&) = delete;
  InputInjector& operator=(const InputInjector&) = delete;

  void SetView(HWND view) { m_view = view; }
  void SetCommandLine(HWND commandLine) { m_commandLine = commandLine; }
  // Replaces the default handler (which throws). The text names the waiting call.
  void SetExhaustedHandler(std::function<void(const char*)> handler) {
    m_onExhausted = std::move(handler);
  }

  // Mouse steps, in client pixels of the view.
  InputInjector& Move(int x, int y);
  InputInjector& LButtonDown(int x, int y);
  InputInjector& LButtonUp(int x, int y);
  InputInjector& LClick(int x, int y);  // down and up in one step
  InputInjector& LDoubleClick(int x, int y);
  InputInjector& RButtonDown(int x, int y);
  InputInjector& RButtonUp(int x, int y);
  InputInjector& RClick(int x, int y);
  InputInjector& MButtonDown(int x, int y);
  InputInjector& MButtonUp(int x, int y);
  InputInjector& Wheel(int x, int y, int delta);
  // Key steps: a press is key-down, its character (for keys that make one) and key-up.
  InputInjector& KeyDown(int virtualKey);
  InputInjector& KeyUp(int virtualKey);
  InputInjector& Key(int virtualKey);
  InputInjector& Enter() { return Key(VK_RETURN); }
  InputInjector& Esc() { return Key(VK_ESCAPE); }
  // Typed text: one WM_CHAR per character to the command line.
  InputInjector& Text(const std::wstring& text);
  // Touch: one WM_TOUCH to the view with these records (positions in view client pixels).
  struct TouchPoint {
    int x;
    int y;
    DWORD flags;  // TOUCHEVENTF_*
    DWORD id = 0;
  };
  InputInjector& Touch(const std::vector<TouchPoint>& points);
  // Moves the frozen clock; due timers fire when the pump next looks.
  InputInjector& Clock(ULONGLONG milliseconds);
  // Any other step.
  InputInjector& Call(std::function<void()> step);

  // Applies the next step at once, as if it had arrived while the program was busy.
  bool ApplyNextStep() override;
  void OnExhaustedWait(const char* caller) override;

  size_t Remaining() const { return m_steps.size(); }
  // Runs the program's own message loop (its pre-translation included) until every step has
  // been applied and the queue is empty. A script that ends on a call would leave the loop
  // waiting, so running out of steps ends it instead of failing.
  void RunToEnd();
  // How many times a pump waited on the exhausted script.
  int ExhaustedWaits() const { return m_exhaustedWaits; }

 private:
  InputInjector& Add(std::function<void()> step);
  void PostMouse(UINT message, int x, int y, WPARAM extra = 0);
  void PostButton(int buttonKey, bool down, bool doubleClick, int x, int y);
  HWND KeyTarget() const;

  HWND m_view;
  HWND m_commandLine;
  std::deque<std::function<void()>> m_steps;
  std::function<void(const char*)> m_onExhausted;
  UiInputSource* m_previous;
  int m_exhaustedWaits = 0;
};
