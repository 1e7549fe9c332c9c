#include "platform/ui/InputInjector.h"

#include <string>

#include "platform/ui/WinMessage.h"
#include "platform/win/Time.h"

namespace {

WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (GetKeyState(VK_LBUTTON) < 0) flags |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) flags |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) flags |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) flags |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) flags |= MK_CONTROL;
  return flags;
}

// The character a key makes, or 0.
wchar_t KeyChar(int virtualKey) {
  switch (virtualKey) {
    case VK_RETURN:
      return L'\r';
    case VK_ESCAPE:
      return 0x1B;
    case VK_BACK:
      return L'\b';
    case VK_TAB:
      return L'\t';
    case VK_SPACE:
      return L' ';
    default:
      break;
  }
  // With Ctrl held a letter makes its control character, as the keyboard translation does.
  if (virtualKey >= 'A' && virtualKey <= 'Z' && GetKeyState(VK_CONTROL) < 0)
    return static_cast<wchar_t>(virtualKey - 'A' + 1);
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
    return static_cast<wchar_t>(virtualKey);
  return 0;
}

// Key-message lParam: repeat count 1, and for a release the previous-state and transition bits.
LPARAM KeyLParam(bool up) { return up ? static_cast<LPARAM>(0xC0000001u) : 1; }

}  // namespace

InputInjector::InputInjector(HWND view, HWND commandLine)
    : m_view(view), m_commandLine(commandLine), m_previous(UiSetThreadInputSource(this)) {
  // A nested script shares the outer one's clock and queue.
  if (!m_previous) WinTestClockSet(GetTickCount64());
}

InputInjector::~InputInjector() {
  UiSetThreadInputSource(m_previous);
  if (m_previous) return;
  WinTestClockReset();
  UiResetKeyState();
  // Whatever the script left unread does not leak into the next session on this thread.
  UiResetThreadQueue();
}

InputInjector& InputInjector::Add(std::function<void()> step) {
  m_steps.push_back(std::move(step));
  return *this;
}

void InputInjector::PostMouse(UINT message, int x, int y, WPARAM extra) {
  POINT screen{x, y};
  ClientToScreen(m_view, &screen);
  SetCursorPos(screen.x, screen.y);
  // A window that holds the capture gets the mouse, in its own client coordinates.
  HWND target = m_view;
  POINT client{x, y};
  if (HWND capture = GetCapture(); capture && capture != m_view) {
    target = capture;
    client = screen;
    ScreenToClient(capture, &client);
  }
  if (message == WM_MOUSEWHEEL) {
    // The wheel message carries screen coordinates.
    PostMessage(target, message, MouseKeyFlags() | extra, MAKELPARAM(screen.x, screen.y));
    return;
  }
  PostMessage(target, message, MouseKeyFlags() | extra, MAKELPARAM(client.x, client.y));
}

HWND InputInjector::KeyTarget() const {
  // The keyboard goes where the focus is; without one, to the command line.
  if (HWND focus = GetFocus(); focus && IsWindow(focus)) return focus;
  return m_commandLine ? m_commandLine : m_view;
}

InputInjector& InputInjector::Move(int x, int y) {
  return Add([this, x, y] { PostMouse(WM_MOUSEMOVE, x, y); });
}

InputInjector& InputInjector::LButtonDown(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_LBUTTON, true);
    PostMouse(WM_LBUTTONDOWN, x, y);
  });
}

InputInjector& InputInjector::LButtonUp(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_LBUTTON, false);
    PostMouse(WM_LBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::LClick(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_LBUTTON, true);
    PostMouse(WM_LBUTTONDOWN, x, y);
    UiSetKeyState(VK_LBUTTON, false);
    PostMouse(WM_LBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::LDoubleClick(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_LBUTTON, true);
    PostMouse(WM_LBUTTONDBLCLK, x, y);
    UiSetKeyState(VK_LBUTTON, false);
    PostMouse(WM_LBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::RButtonDown(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_RBUTTON, true);
    PostMouse(WM_RBUTTONDOWN, x, y);
  });
}

InputInjector& InputInjector::RButtonUp(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_RBUTTON, false);
    PostMouse(WM_RBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::RClick(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_RBUTTON, true);
    PostMouse(WM_RBUTTONDOWN, x, y);
    UiSetKeyState(VK_RBUTTON, false);
    PostMouse(WM_RBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::MButtonDown(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_MBUTTON, true);
    PostMouse(WM_MBUTTONDOWN, x, y);
  });
}

InputInjector& InputInjector::MButtonUp(int x, int y) {
  return Add([this, x, y] {
    UiSetKeyState(VK_MBUTTON, false);
    PostMouse(WM_MBUTTONUP, x, y);
  });
}

InputInjector& InputInjector::Wheel(int x, int y, int delta) {
  return Add([this, x, y, delta] {
    PostMouse(WM_MOUSEWHEEL, x, y, static_cast<WPARAM>(static_cast<WORD>(delta)) << 16);
  });
}

InputInjector& InputInjector::KeyDown(int virtualKey) {
  return Add([this, virtualKey] {
    UiSetKeyState(virtualKey, true);
    PostMessage(KeyTarget(), WM_KEYDOWN, static_cast<WPARAM>(virtualKey), KeyLParam(false));
    if (wchar_t c = KeyChar(virtualKey))
      PostMessage(KeyTarget(), WM_CHAR, static_cast<WPARAM>(c), KeyLParam(false));
  });
}

InputInjector& InputInjector::KeyUp(int virtualKey) {
  return Add([this, virtualKey] {
    UiSetKeyState(virtualKey, false);
    PostMessage(KeyTarget(), WM_KEYUP, static_cast<WPARAM>(virtualKey), KeyLParam(true));
  });
}

InputInjector& InputInjector::Key(int virtualKey) {
  return Add([this, virtualKey] {
    UiSetKeyState(virtualKey, true);
    PostMessage(KeyTarget(), WM_KEYDOWN, static_cast<WPARAM>(virtualKey), KeyLParam(false));
    if (wchar_t c = KeyChar(virtualKey))
      PostMessage(KeyTarget(), WM_CHAR, static_cast<WPARAM>(c), KeyLParam(false));
    UiSetKeyState(virtualKey, false);
    PostMessage(KeyTarget(), WM_KEYUP, static_cast<WPARAM>(virtualKey), KeyLParam(true));
  });
}

InputInjector& InputInjector::Text(const std::wstring& text) {
  return Add([this, text] {
    for (wchar_t c : text)
      PostMessage(KeyTarget(), WM_CHAR, static_cast<WPARAM>(static_cast<uint32_t>(c)), 1);
  });
}

InputInjector& InputInjector::Touch(const std::vector<TouchPoint>& points) {
  return Add([this, points] {
    std::vector<TOUCHINPUT> records;
    for (const TouchPoint& p : points) {
      POINT screen{p.x, p.y};
      ClientToScreen(m_view, &screen);
      TOUCHINPUT t{};
      t.x = screen.x * 100;
      t.y = screen.y * 100;
      t.dwID = p.id;
      t.dwFlags = p.flags;
      t.dwTime = GetTickCount();
      records.push_back(t);
      SetCursorPos(screen.x, screen.y);
    }
    HTOUCHINPUT handle = UiMakeTouchInput(records.data(), static_cast<UINT>(records.size()));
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
  std::function<void()> step = std::move(m_steps.front());
  m_steps.pop_front();
  step();
  return true;
}

void InputInjector::OnExhaustedWait(const char* caller) {
  ++m_exhaustedWaits;
  if (m_onExhausted) {
    m_onExhausted(caller);
    return;
  }
  throw InputScriptExhausted(std::string(caller) + " waited on an exhausted input script");
}

void InputInjector::RunToEnd() {
  SetExhaustedHandler([](const char*) {});
  MSG msg{};
  while (Remaining() > 0 && GetMessage(&msg, nullptr, 0, 0) > 0)
    if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    if (!UiPreTranslateMessage(&msg)) DispatchMessage(&msg);
}
