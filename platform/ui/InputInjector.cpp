/*
 * Plays a script of mouse, keyboard, touch and clock input through the thread's message queue. The
 * builder calls post nothing themselves: they queue closures, which ApplyNextStep later runs one
 * at a time in the order added. While it lives, the injector is registered as the thread's input
 * source, and RunToEnd pumps messages until the steps are used up. Scripts may nest, with the
 * outermost one owning the clock, key state and queue cleanup.
 */
#include "platform/ui/InputInjector.h"

#include <string>

#include "platform/ui/UiInputPost.h"
#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"

// Registering returns the source that was active before; null marks this as the outermost script,
// which starts the test clock at the present tick count.
InputInjector::InputInjector(HWND view, HWND commandLine)
    : m_view(view), m_commandLine(commandLine), m_previous(UiSetThreadInputSource(this)) {
  // A nested script shares the outer one's clock and queue.
  if (!m_previous) WinTestClockSet(GetTickCount64());
}

// Puts back the source that the constructor replaced, so nested injectors must be destroyed in
// reverse order of creation. A nested one stops after that, because the outer script still needs
// the clock, key state and queue.
InputInjector::~InputInjector() {
  UiSetThreadInputSource(m_previous);
  if (m_previous) return;
  WinTestClockReset();
  UiResetKeyState();
  // Whatever the script left unread does not leak into the next session on this thread.
  UiResetThreadQueue();
}

// The steps built by the input methods capture this injector by pointer, so it must stay alive and
// in place until they have run.
InputInjector& InputInjector::Add(std::function<void()> step) {
  m_steps.push_back(std::move(step));
  return *this;
}

void InputInjector::PostMouse(UINT message, int x, int y, WPARAM extra) {
  POINT screen{x, y};
  // Converted when the step runs, not when it is added, so a view moved by an earlier step is
  // still hit at the right client position.
  ClientToScreen(m_view, &screen);
  UiPostMouse(m_view, message, screen, extra);
}

void InputInjector::PostButton(int buttonKey, bool down, bool doubleClick, int x, int y) {
  POINT screen{x, y};
  ClientToScreen(m_view, &screen);
  UiPostButton(m_view, buttonKey, down, doubleClick, screen);
}

// Looked up for each key or character as it is posted, so a focus change made by an earlier step
// redirects the later ones.
HWND InputInjector::KeyTarget() const {
  // The keyboard goes where the focus is; without one, to the command line.
  if (HWND focus = GetFocus(); focus && IsWindow(focus)) return focus;
  return m_commandLine ? m_commandLine : m_view;
}

InputInjector& InputInjector::Move(int x, int y) {
  return Add([this, x, y] { PostMouse(WM_MOUSEMOVE, x, y); });
}

InputInjector& InputInjector::LButtonDown(int x, int y) {
  return Add([this, x, y] { PostButton(VK_LBUTTON, true, false, x, y); });
}

InputInjector& InputInjector::LButtonUp(int x, int y) {
  return Add([this, x, y] { PostButton(VK_LBUTTON, false, false, x, y); });
}

InputInjector& InputInjector::LClick(int x, int y) {
  return Add([this, x, y] {
    PostButton(VK_LBUTTON, true, false, x, y);
    PostButton(VK_LBUTTON, false, false, x, y);
  });
}

// Posts the second press, flagged as a double click, and its release. A script that also needs the
// first click adds LClick before it.
InputInjector& InputInjector::LDoubleClick(int x, int y) {
  return Add([this, x, y] {
    PostButton(VK_LBUTTON, true, true, x, y);
    PostButton(VK_LBUTTON, false, false, x, y);
  });
}

InputInjector& InputInjector::RButtonDown(int x, int y) {
  return Add([this, x, y] { PostButton(VK_RBUTTON, true, false, x, y); });
}

InputInjector& InputInjector::RButtonUp(int x, int y) {
  return Add([this, x, y] { PostButton(VK_RBUTTON, false, false, x, y); });
}

InputInjector& InputInjector::RClick(int x, int y) {
  return Add([this, x, y] {
    PostButton(VK_RBUTTON, true, false, x, y);
    PostButton(VK_RBUTTON, false, false, x, y);
  });
}

InputInjector& InputInjector::MButtonDown(int x, int y) {
  return Add([this, x, y] { PostButton(VK_MBUTTON, true, false, x, y); });
}

InputInjector& InputInjector::MButtonUp(int x, int y) {
  return Add([this, x, y] { PostButton(VK_MBUTTON, false, false, x, y); });
}

InputInjector& InputInjector::Wheel(int x, int y, int delta) {
  return Add([this, x, y, delta] {
    // The wheel delta travels in the high word. Narrowing to WORD first keeps a negative delta
    // from spreading into higher bits: -120 becomes 0xFF88, giving 0xFF880000.
    PostMouse(WM_MOUSEWHEEL, x, y, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
  });
}

InputInjector& InputInjector::KeyDown(int virtualKey) {
  return Add([this, virtualKey] { UiPostKeyDown(KeyTarget(), virtualKey); });
}

InputInjector& InputInjector::KeyUp(int virtualKey) {
  return Add([this, virtualKey] { UiPostKeyUp(KeyTarget(), virtualKey); });
}

InputInjector& InputInjector::Key(int virtualKey) {
  return Add([this, virtualKey] {
    UiPostKeyDown(KeyTarget(), virtualKey);
    UiPostKeyUp(KeyTarget(), virtualKey);
  });
}

InputInjector& InputInjector::Text(const std::wstring& text) {
  return Add([this, text] {
    // The whole text goes out in a single step, as character messages without key presses around
    // them.
    for (wchar_t c : text) UiPostChar(KeyTarget(), c);
  });
}

InputInjector& InputInjector::Touch(const std::vector<TouchPoint>& points) {
  return Add([this, points] {
    std::vector<TOUCHINPUT> records;
    for (const TouchPoint& p : points) {
      POINT screen{p.x, p.y};
      ClientToScreen(m_view, &screen);
      TOUCHINPUT t{};
      // Touch records hold hundredths of a pixel, so screen x 250 is stored as 25000.
      t.x = screen.x * 100;
      t.y = screen.y * 100;
      t.dwID = p.id;
      t.dwFlags = p.flags;
      t.dwTime = GetTickCount();
      records.push_back(t);
      // The cursor follows the contacts in turn and ends on the last one listed.
      SetCursorPos(screen.x, screen.y);
    }
    HTOUCHINPUT handle = UiMakeTouchInput(records.data(), static_cast<UINT>(records.size()));
    // All contacts of the step share one message: the count in WPARAM, the handle to the records
    // in LPARAM.
    PostMessage(m_view, WM_TOUCH, static_cast<WPARAM>(records.size()),
                reinterpret_cast<LPARAM>(handle));
  });
}

InputInjector& InputInjector::Clock(ULONGLONG milliseconds) {
  return Add([milliseconds] { WinTestClockAdvance(static_cast<LONGLONG>(milliseconds)); });
}

InputInjector& InputInjector::Call(std::function<void()> step) { return Add(std::move(step)); }

bool InputInjector::ApplyNextStep() {
  if (m_steps.empty()) return false;
  // Taken off the queue before it runs, so a step that pumps messages itself goes on to the next
  // step instead of repeating this one.
  std::function<void()> step = std::move(m_steps.front());
  m_steps.pop_front();
  step();
  return true;
}

void InputInjector::OnExhaustedWait(const char* caller) {
  ++m_exhaustedWaits;
  // With a handler set, control returns to the waiting caller afterwards; without one, the
  // exception ends the wait.
  if (m_onExhausted) {
    m_onExhausted(caller);
    return;
  }
  throw InputScriptExhausted(std::string(caller) + " waited on an exhausted input script");
}

void InputInjector::RunToEnd() {
  // This handler stays set after the call, so later waits on the empty script are counted but do
  // not throw.
  SetExhaustedHandler([](const char*) {});
  MSG msg{};
  // Remaining is tested first, so no blocking wait starts on an empty script. WM_QUIT makes
  // GetMessage return 0 and ends the loop with any further steps still queued.
  while (Remaining() > 0 && GetMessage(&msg, nullptr, 0, 0) > 0)
    if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
  // The last step's messages may still be queued; PeekMessage drains them without waiting.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
}
