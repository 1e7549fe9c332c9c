#pragma once
// Window messages without a window system: window records with their procedures, one message
// queue per thread, timers on the tick clock, and the key, cursor and touch state that the input
// injector (InputInjector.h) sets.
//
// Retrieval follows the Windows order: messages sent from other threads first, then posted and
// input messages in arrival order, then due timers (earliest first, one pending WM_TIMER per
// timer). When a thread with an input script finds nothing to return, GetMessage and WaitMessage
// take the script's next step; PeekMessage never does, so work that looks at the queue between
// steps sees only what has already arrived.
#include <optional>
#include <vector>

#include "platform/ui/GdiTypes.h"
#include "platform/win/WinTypes.h"

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};
using LPMSG = MSG*;

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SHOWWINDOW = 0x0018;
// A system setting (fonts, metrics) changed.
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
// wParam: the buffer's size in characters with the terminator; lParam: the buffer. The answer
// is the length of the text copied.
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
// A person asked to close the window (the window manager's close); the default destroys it.
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_NCHITTEST = 0x0084;
// The last message a window gets, after WM_DESTROY.
constexpr UINT WM_NCDESTROY = 0x0082;
// What keys a control wants from a dialog; DLGC_WANTALLKEYS: every key.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Owner drawing (CComboBox.h): wParam the control id, lParam the record.
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
// A combo's drop list tells its combo that it is about to paint: wParam the DC, lParam the
// list's window. The answer is a brush, or null for the default.
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_TOUCH = 0x0240;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
// The scroll actions of WM_HSCROLL, WM_VSCROLL and EM_SCROLL.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_USER = 0x0400;
// The frame's idle refresh of its bars' and windows' command states (wParam TRUE: disable the
// commands no handler takes).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0364;

// WM_NCHITTEST answers.
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTBOTTOMRIGHT = 17;

// WM_ACTIVATE kinds (the low word of wParam).
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// WM_SIZE kinds (wParam).
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;

// PeekMessage flags.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Mouse-message key flags (wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F3 = 0x72;
constexpr int VK_F8 = 0x77;
constexpr int VK_F12 = 0x7B;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// The signed client coordinates that mouse messages carry in lParam.
constexpr int GET_X_LPARAM(LPARAM l) {
  return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(l)));
}
constexpr int GET_Y_LPARAM(LPARAM l) {
  return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(l)));
}
constexpr SHORT GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<SHORT>(HIWORD(w)); }
constexpr WPARAM MAKEWPARAM(int low, int high) {
  return static_cast<WPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                             (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}
constexpr LPARAM MAKELPARAM(int low, int high) {
  return static_cast<LPARAM>(static_cast<DWORD>(static_cast<WORD>(low)) |
                             (static_cast<DWORD>(static_cast<WORD>(high)) << 16));
}
constexpr int WHEEL_DELTA = 120;

// Window records. A record belongs to the thread that created it; its screen rectangle places
// client coordinates on the screen. Handles are never reused, so a stale one fails.
HWND CreateWindowRecord(WNDPROC procedure, const RECT& screenRect = RECT{0, 0, 0, 0});
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
// Moving the focus sends WM_KILLFOCUS to the window that loses it (wParam: the new one) and
// then WM_SETFOCUS to the one that gets it (wParam: the old one).
HWND SetFocus(HWND window);  // returns the previous focus of the thread
HWND GetFocus();

// The mouse capture of the thread: while a window holds it, the input injector posts the mouse
// messages to that window. A destroyed window gives it up.
HWND SetCapture(HWND window);  // returns the previous capture
BOOL ReleaseCapture();
HWND GetCapture();

// The standard cursors, loaded by id without a module. Each has one handle for the process,
// and a cursor set is recorded, so that a test reads the shape shown with GetCursor.
constexpr uintptr_t IDC_ARROW = 32512;
constexpr uintptr_t IDC_IBEAM = 32513;
constexpr uintptr_t IDC_WAIT = 32514;
constexpr uintptr_t IDC_CROSS = 32515;
constexpr uintptr_t IDC_SIZENWSE = 32642;
constexpr uintptr_t IDC_SIZENESW = 32643;
constexpr uintptr_t IDC_SIZEWE = 32644;
constexpr uintptr_t IDC_SIZENS = 32645;
constexpr uintptr_t IDC_SIZEALL = 32646;
constexpr uintptr_t IDC_NO = 32648;
constexpr uintptr_t IDC_HAND = 32649;
// Without a module: the standard cursor of the id, null for any other id. With a module: a new
// handle for its cursor resource (UiLoadCursorResource), null when it has none.
HCURSOR LoadCursor(HINSTANCE instance, uintptr_t id);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous one
HCURSOR GetCursor();
// The standard id of a cursor handle; 0 for null and for any other handle.
uintptr_t UiStandardCursorId(HCURSOR cursor);

// Window state. A record is made hidden and enabled, with no owner.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
// Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
// Answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// The window's style and extended style, as it was made with or set since; visibility and
// enabling are the record's own state above and are not mirrored in the style. Both answer the
// value before, 0 for an unknown window or another index. GWLP_WNDPROC reads and replaces the
// window's procedure (subclassing; a null procedure is refused with 0), which every later sent
// and dispatched message reaches; CallWindowProc hands a message on to a procedure kept before.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_WNDPROC = -4;
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR GetWindowLongPtr(HWND window, int index);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
// The owner of a popup or the parent of a child; null for a top-level window.
void UiSetWindowOwner(HWND window, HWND owner);
HWND GetParent(HWND window);
// The outermost owner of the window (the window itself when it has none).
HWND UiGetTopLevelOwner(HWND window);
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
// Moves and sizes the window's screen rectangle and shows or hides it; the order of windows is
// the order they were made in, so the insert-after window is not read. A change of size sends
// WM_SIZE with the new client width and height.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Deferred positioning: moves gathered in a handle and made together at the end. A move of an
// unknown window ends the batch: it answers null and the handle is freed.
using HDWP = void*;
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP handle, HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags);
BOOL EndDeferWindowPos(HDWP handle);
// The active window of the calling thread (null at first); SetActiveWindow answers the previous.
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
// The window at a screen point: the last made of the visible windows whose rectangle holds it,
// else the desktop window.
HWND WindowFromPoint(POINT point);
// One window record for the whole screen, made on first use and never destroyed.
HWND GetDesktopWindow();
// The calling thread's window records that are not children (no WS_CHILD), the desktop's left
// out, in the order they were made; shown or not.
std::vector<HWND> UiEnumTopLevelWindows();
// The size of the virtual screen (1920 x 1080 until set): the desktop window's rectangle and the
// screen metrics. A presenter sets it to its display's, so that screen coordinates are the same
// on both sides.
void UiSetVirtualScreen(int width, int height);
RECT UiGetVirtualScreen();  // 0, 0, width, height

// Mouse hooks of a thread. A hook procedure is called, newest first, whenever GetMessage or
// PeekMessage takes a mouse message (WM_MOUSEFIRST to WM_MOUSELAST) off the thread's queue: with
// HC_ACTION when the message is removed and HC_NOREMOVE when it stays, the message as wParam and
// a MOUSEHOOKSTRUCT as lParam. A removed message is thrown away when the chain answers non-zero.
// Keyboard hooks (WH_KEYBOARD) are called the same way for WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN
// and WM_SYSKEYUP, with the virtual key as wParam and the key message's lParam (bit 31 set for a
// release). Other kinds and other threads' hooks are refused (null).
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
constexpr int WH_MOUSE = 7;
constexpr int WH_KEYBOARD = 2;
constexpr int HC_ACTION = 0;
constexpr int HC_NOREMOVE = 3;
struct MOUSEHOOKSTRUCT {
  POINT pt;
  HWND hwnd;
  UINT wHitTestCode;
  ULONG_PTR dwExtraInfo;
};
// A thread id of 0 means the calling thread; the module is not read.
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hook after this one in its chain; 0 at the end of the chain.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Named values kept on a window (SetProp and its kin), forgotten when the window goes. A null
// value or name is refused.
BOOL SetProp(HWND window, LPCTSTR name, HANDLE value);
HANDLE GetProp(HWND window, LPCTSTR name);
HANDLE RemoveProp(HWND window, LPCTSTR name);  // the value it had, null when none
// Drops every property of the window (DestroyWindow does).
void UiForgetWindowProperties(HWND window);

// The window's text through WM_GETTEXT (at most size - 1 characters and a terminator; the
// answer is the window's) and WM_GETTEXTLENGTH, so that a window that builds its text answers.
int GetWindowText(HWND window, LPTSTR buffer, int size);
int GetWindowTextLength(HWND window);

// Queues. PostMessage with a null window posts to the calling thread.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Calls the window's procedure; from another thread it waits until the owner has handled it.
// 0 for an unknown window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE for WM_QUIT, -1 for a null message pointer, else TRUE. A filter window of null takes
// every window's messages; a range of 0, 0 takes every message; WM_QUIT always passes.
BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// The wide name callers use; messages carry no text here, so it is the same call.
inline BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return PeekMessage(msg, window, filterMin, filterMax, removeFlags);
}
BOOL WaitMessage();
// Input is posted already translated (key-downs with their WM_CHAR), so this does nothing.
BOOL TranslateMessage(const MSG* msg);
// Asks the window objects (CWnd.h) of the message's window and of its parents and owners, in
// turn, to pre-translate it; true when one took it. A pump calls it before dispatching.
BOOL UiPreTranslateMessage(MSG* msg);
// The window's procedure, or the timer procedure of a WM_TIMER that carries one.
LRESULT DispatchMessage(const MSG* msg);
// The number of messages waiting in the calling thread's queue (posted and sent).
size_t UiQueuedMessageCount();
// Drops the calling thread's posted messages, quit request and window-less timers.
void UiResetThreadQueue();

// Timers on GetTickCount64 (the test clock of platform/win while one is set). With a window the
// id is the caller's; without one a fresh id is returned. 0 when the window is unknown.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT_PTR id);
// The tick (GetTickCount64) at which the calling thread's next timer is due; none without one.
std::optional<ULONGLONG> UiNextTimerDue();

// Key and cursor state, process-wide: high bit while down, low bit toggled by each press.
// GetKeyState gives the keys as the input taken off the queue so far left them, so that a message
// sees the keys held when it was made; GetAsyncKeyState the keys as the input posted so far left
// them. UiSetKeyState sets both at once.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);
void UiSetKeyState(int virtualKey, bool down);
// Posts a key or button message whose key goes down or up: GetAsyncKeyState sees it at once,
// GetKeyState once the message is taken off the queue (or dropped with its window). As
// PostMessage, no window posts to the calling thread; FALSE for an unknown window, whose key is
// set at once.
BOOL UiPostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int virtualKey,
                 bool down);
void UiResetKeyState();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

// Touch records: positions in hundredths of a screen pixel.
using HTOUCHINPUT = void*;
struct TOUCHINPUT {
  LONG x;
  LONG y;
  HANDLE hSource;
  DWORD dwID;
  DWORD dwFlags;
  DWORD dwMask;
  DWORD dwTime;
  ULONG_PTR dwExtraInfo;
  DWORD cxContact;
  DWORD cyContact;
};
using PTOUCHINPUT = TOUCHINPUT*;
constexpr DWORD TOUCHEVENTF_MOVE = 0x0001;
constexpr DWORD TOUCHEVENTF_DOWN = 0x0002;
constexpr DWORD TOUCHEVENTF_UP = 0x0004;
constexpr DWORD TOUCHEVENTF_PRIMARY = 0x0010;
constexpr LONG TOUCH_COORD_TO_PIXEL(LONG v) { return v / 100; }
// Keeps a copy of the records until CloseTouchInputHandle; the handle goes into WM_TOUCH's lParam.
HTOUCHINPUT UiMakeTouchInput(const TOUCHINPUT* inputs, UINT count);
BOOL GetTouchInputInfo(HTOUCHINPUT handle, UINT count, PTOUCHINPUT inputs, int size);
BOOL CloseTouchInputHandle(HTOUCHINPUT handle);

// What a thread's pump asks for more input when its queue is empty: the input injector.
class UiInputSource {
 public:
  virtual ~UiInputSource() = default;
  // Applies the next step of the script (posting its messages or moving the clock); false when
  // the script is exhausted.
  virtual bool ApplyNextStep() = 0;
  // A pump is about to wait on an exhausted script. It may throw; when it returns, the waiting
  // call gives up as if WM_QUIT had arrived.
  virtual void OnExhaustedWait(const char* caller) = 0;
  // Another thread posted or sent to the thread of this source, or set it a timer: a source
  // that blocks inside ApplyNextStep returns from it. Called from that other thread, with the
  // queues locked, so it only signals.
  virtual void Wake() {}
  // Whether a person answers: modal loops and menus then wait for real input instead of a
  // script. False for scripted input.
  virtual bool IsInteractive() const { return false; }
};
// Installs the calling thread's source (null removes it); returns the previous one.
UiInputSource* UiSetThreadInputSource(UiInputSource* source);
UiInputSource* UiGetThreadInputSource();
