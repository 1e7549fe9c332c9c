/*
 * Keeps windows, message queues, timers, hooks, key states and the pointer in one process-wide
 * state and runs the window-message calls on it. A post goes onto the queue of the window's
 * thread; a send from another thread waits there for its answer, while a send within the thread
 * calls the procedure directly. PeekMessage and GetMessage both read through PeekLocked, which
 * serves sends first, then posted messages, the quit flag and due timers; the hooks run on what it
 * took. One non-recursive mutex guards the shared state, so window procedures and hooks are called
 * with it released. Focus, capture and the active window are per thread and need no lock.
 */
#include "platform/ui/WinMessage.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/ui/CursorFile.h"
#include "platform/win/Sync.h"
#include "platform/win/Time.h"

namespace {

// The handle is the key in State::windows, not a pointer to this record, so a handle that outlives
// its window just fails the lookup.
struct WindowRecord {
  WNDPROC procedure;
  RECT rect;
  // The creating thread. Posts, cross-thread sends and the window's timers are routed to it.
  DWORD thread;
  bool visible = false;
  bool enabled = true;
  // Serves both as the owner of a top-level window and as the parent of a child; the child bit in
  // the style tells which.
  HWND owner = nullptr;
  LONG_PTR style = 0;
  LONG_PTR exStyle = 0;
};

// Hooks sit in one list for all threads, so each search must compare both the thread and the kind.
struct Hook {
  uintptr_t key;
  DWORD thread;
  HOOKPROC procedure;
  int kind = WH_MOUSE;
};

// Shared by the sender, which waits for done, and the receiving thread, which fills in the result.
// Both fields are written and read under the state's mutex.
struct SentItem {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
};

struct Timer {
  HWND window;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC procedure;
  // In GetTickCount64 milliseconds; the timer is due once the clock has reached this value.
  ULONGLONG due;
  // Breaks ties between timers due at the same tick: the one set earlier goes first.
  uint64_t sequence;
  DWORD thread;
};

// A posted message, and for input the key or button whose state it carries: the state the thread
// sees (GetKeyState) changes when the message is taken off the queue.
struct Queued {
  MSG msg;
  int key = 0;  // 0: none
  bool down = false;
};

// Entries are made on first use and stay in the map, so a reference to one remains valid while the
// mutex is released or waited on.
struct ThreadQueue {
  std::deque<Queued> posted;
  std::deque<std::shared_ptr<SentItem>> sent;
  // A flag rather than a posted message, so that quitting comes after the messages already posted.
  bool quit = false;
  int quitCode = 0;
};

struct KeyState {
  bool down = false;
  bool toggled = false;
};

// The mutex guards all the fields. The one condition variable serves all threads, which is why
// changes are announced with notify_all and each waiter checks its own condition.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<uintptr_t, WindowRecord> windows;
  // Handles go up by 0x10 and are not reused: 0x10010, then 0x10020. Map order is therefore also
  // creation order.
  uintptr_t nextWindow = 0x10010;
  std::map<DWORD, ThreadQueue> queues;
  std::vector<Timer> timers;
  uint64_t timerSequence = 0;
  UINT_PTR nextTimerId = 0x7FF0;
  // As the input read so far left them (GetKeyState), and as the input posted so far left them
  // (GetAsyncKeyState): a thread busy while keys come and go sees each message with the keys held
  // at its time, not the ones held when it comes to it.
  std::map<int, KeyState> keys;
  // UiPostInput changes this map at once, while the map above follows when the message leaves the
  // queue.
  std::map<int, KeyState> liveKeys;
  POINT cursor{0, 0};
  // Newest last; called newest first.
  std::vector<Hook> hooks;
  uintptr_t nextHook = 0x30010;
  HWND desktop = nullptr;
  LONG screenWidth = 1920;
  LONG screenHeight = 1080;
  // The input source of each thread that has one, for waking it from other threads.
  std::map<DWORD, UiInputSource*> sources;
};

State& S() {
  static State* state = new State;  // outlives every thread that may still post at exit
  return *state;
}

// The thread's own copy, read without the lock; other threads reach the source through
// State::sources.
thread_local UiInputSource* tlsSource = nullptr;
thread_local HWND tlsFocus = nullptr;
thread_local HWND tlsCapture = nullptr;

// The moves of one deferred positioning batch.
struct DeferredMove {
  HWND window;
  HWND insertAfter;
  int x, y, cx, cy;
  UINT flags;
};
// Owned through the HDWP handle from BeginDeferWindowPos until EndDeferWindowPos, or a failing
// DeferWindowPos, deletes it.
struct DeferBatch {
  std::vector<DeferredMove> moves;
};
thread_local HWND tlsActive = nullptr;

uintptr_t Key(HWND window) { return reinterpret_cast<uintptr_t>(window); }

// Call with the mutex held, and drop the pointer before releasing it: another thread may erase the
// record meanwhile.
const WindowRecord* FindWindow(State& s, HWND window) {
  auto it = s.windows.find(Key(window));
  return it == s.windows.end() ? nullptr : &it->second;
}

// A quit message passes whatever the filter. A window of -1 takes only messages without a window,
// null takes those of any window, and 0 to 0 means no range limit. With the range 0x200 to 0x209,
// both ends are accepted.
bool Matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
  if (m.message == WM_QUIT) return true;
  if (window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
    if (m.hwnd != nullptr) return false;
  } else if (window != nullptr && m.hwnd != window) {
    return false;
  }
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

// The time and pointer position are those of this call, so a posted message keeps the values from
// when it was posted, however late it is read.
MSG Stamp(State& s, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG m{window, message, wParam, lParam, GetTickCount(), s.cursor};
  return m;
}

// A thread that waits inside its input source learns of work from another thread.
void WakeLocked(State& s, DWORD thread) {
  // The current thread is plainly not waiting in its source, so it needs no waking.
  if (thread == GetCurrentThreadId()) return;
  auto it = s.sources.find(thread);
  // Runs with the state's mutex held, so Wake must not call back into a function that takes it.
  if (it != s.sources.end() && it->second) it->second->Wake();
}

void SetKeyLocked(std::map<int, KeyState>& keys, int virtualKey, bool down) {
  KeyState& k = keys[virtualKey];
  // Only the step from up to down flips the toggle. Down, down, up therefore flips it once, so a
  // repeating key does not switch it back and forth.
  if (down && !k.down) k.toggled = !k.toggled;
  k.down = down;
}

// Input that never reaches the thread still leaves its key as it went: a release lost with its
// window must not leave the key held.
void DropLocked(State& s, const Queued& q) {
  if (q.key != 0) SetKeyLocked(s.keys, q.key, q.down);
}

// Needs the mutex held. The queue is filled before anyone is woken, so a woken thread finds the
// message there.
bool PostLocked(State& s, DWORD thread, const MSG& m, int key = 0, bool down = false) {
  s.queues[thread].posted.push_back(Queued{m, key, down});
  s.changed.notify_all();
  WakeLocked(s, thread);
  return true;
}

// A null procedure, such as the desktop's or that of a window that is gone, answers 0. Call it
// without the mutex, since procedures call back into these functions.
LRESULT CallProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Handles the messages that other threads sent to this thread's windows, outside the lock.
void DeliverSent(std::unique_lock<std::mutex>& lock, State& s, DWORD thread) {
  for (;;) {
    auto& queue = s.queues[thread];
    if (queue.sent.empty()) return;
    // The item leaves the queue before the lock is released, so a procedure that reads messages
    // itself cannot have the same item delivered twice.
    std::shared_ptr<SentItem> item = queue.sent.front();
    queue.sent.pop_front();
    const WindowRecord* record = FindWindow(s, item->window);
    // If the window has gone since the send, the item is still finished, with result 0; otherwise
    // its sender would wait for ever.
    WNDPROC procedure = record ? record->procedure : nullptr;
    lock.unlock();
    LRESULT result =
        CallProcedure(procedure, item->window, item->message, item->wParam, item->lParam);
    lock.lock();
    item->result = result;
    item->done = true;
    // The sender may be any thread waiting on the shared condition, so all of them look again.
    s.changed.notify_all();
  }
}

// The earliest due timer of the thread that the filter takes, or null.
Timer* DueTimer(State& s, DWORD thread, HWND window, UINT filterMin, UINT filterMax) {
  // A range that leaves out WM_TIMER hides the timers altogether; they stay due for a later call.
  if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax))
    return nullptr;
  const ULONGLONG now = GetTickCount64();
  Timer* best = nullptr;
  for (Timer& t : s.timers) {
    if (t.thread != thread || t.due > now) continue;
    if (window != nullptr && t.window != window) continue;
    // With timers due at 100 and 90 and the clock at 120, the one due at 90 is taken, so a busy
    // timer cannot keep out one that has waited longer.
    if (!best || t.due < best->due || (t.due == best->due && t.sequence < best->sequence))
      best = &t;
  }
  return best;
}

// Returns with the mutex held, but DeliverSent may release it for a while, so callers must not
// rely on what they read before the call. When remove is false, the message, quit flag or timer is
// left in place.
bool PeekLocked(std::unique_lock<std::mutex>& lock, State& s, MSG* msg, HWND window, UINT filterMin,
                UINT filterMax, bool remove) {
  const DWORD thread = GetCurrentThreadId();
  DeliverSent(lock, s, thread);
  auto& queue = s.queues[thread];
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!Matches(it->msg, window, filterMin, filterMax)) continue;
    *msg = it->msg;
    if (remove) {
      // Besides dropped input this also serves input being read: here the key state that
      // GetKeyState shows catches up with the message.
      DropLocked(s, *it);
      // The iterator is invalid after the erase, which is why the function returns without going
      // on in the loop.
      queue.posted.erase(it);
    }
    return true;
  }
  // Reached only when no posted message matched. The filters are not consulted, so a filtered read
  // gets the quit too.
  if (queue.quit) {
    *msg = Stamp(s, nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0);
    if (remove) queue.quit = false;
    return true;
  }
  if (Timer* t = DueTimer(s, thread, window, filterMin, filterMax)) {
    *msg = Stamp(s, t->window, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->procedure));
    // Counted from now, not from the old due time, so missed ticks are not made up: a 30 ms timer
    // due at 100 but read at 170 is next due at 200.
    if (remove) t->due = GetTickCount64() + t->elapse;
    return true;
  }
  return false;
}

// Waits for a post or a send to this thread, or until the next timer of the thread may be due.
void WaitLocked(std::unique_lock<std::mutex>& lock, State& s, DWORD thread) {
  const ULONGLONG now = GetTickCount64();
  // The largest value stands for no timer. A timer already due makes the wait 0, so the caller's
  // loop comes straight back to PeekLocked.
  ULONGLONG wait = ~0ull;
  for (const Timer& t : s.timers)
    if (t.thread == thread) wait = std::min(wait, t.due > now ? t.due - now : 0);
  auto& queue = s.queues[thread];
  auto ready = [&] { return !queue.posted.empty() || !queue.sent.empty() || queue.quit; };
  if (wait == ~0ull) {
    // The predicate guards against wakeups meant for other threads, since all share this
    // condition.
    s.changed.wait(lock, ready);
  } else {
    // A frozen test clock does not move while we sleep, so look again at least every 50 ms.
    s.changed.wait_for(lock, std::chrono::milliseconds(std::min<ULONGLONG>(wait, 50)), ready);
  }
}

// The first hook of the thread's chain of the kind that comes after `after` (0: the newest), or
// none.
bool NextHook(State& s, DWORD thread, int kind, uintptr_t after, Hook& out) {
  // With hooks 0x30010 and 0x30020 set in that order, after = 0 gives 0x30020 and after = 0x30020
  // gives 0x30010. If the named hook has been removed, passed stays false and the chain ends.
  bool passed = after == 0;
  for (auto it = s.hooks.rbegin(); it != s.hooks.rend(); ++it) {
    if (it->thread != thread || it->kind != kind) continue;
    if (passed) {
      // Copied out, so the caller can release the mutex before it calls the procedure.
      out = *it;
      return true;
    }
    if (it->key == after) passed = true;
  }
  return false;
}

// Runs the thread's mouse hooks for a mouse message just taken; outside the lock. Non-zero when
// the chain asks for the message to be thrown away.
LRESULT RunMouseHooks(const MSG& m, bool removed) {
  if (m.message < WM_MOUSEFIRST || m.message > WM_MOUSELAST) return 0;
  State& s = S();
  Hook first{};
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!NextHook(s, GetCurrentThreadId(), WH_MOUSE, 0, first)) return 0;
  }
  // Lives on this stack frame; a hook must not keep the pointer after it returns.
  MOUSEHOOKSTRUCT info{m.pt, m.hwnd, 0, 0};
  // Only the newest hook is called here. Older ones run only if it passes the call on through
  // CallNextHookEx.
  return first.procedure(removed ? HC_ACTION : HC_NOREMOVE, m.message,
                         reinterpret_cast<LPARAM>(&info));
}

// Runs the thread's keyboard hooks for a key message just taken, as the mouse hooks are run.
LRESULT RunKeyboardHooks(const MSG& m, bool removed) {
  if (m.message != WM_KEYDOWN && m.message != WM_KEYUP && m.message != WM_SYSKEYDOWN &&
      m.message != WM_SYSKEYUP)
    return 0;
  State& s = S();
  Hook first{};
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!NextHook(s, GetCurrentThreadId(), WH_KEYBOARD, 0, first)) return 0;
  }
  return first.procedure(removed ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam);
}

// A mouse message that the hooks let through gives 0 here and then also 0 from the keyboard part,
// which ignores other kinds of message.
LRESULT RunHooks(const MSG& m, bool removed) {
  if (const LRESULT mouse = RunMouseHooks(m, removed)) return mouse;
  return RunKeyboardHooks(m, removed);
}

// As the mouse moves over a window that no window's capture hides, the window is asked for its
// cursor before it hears the move, so that what it shows follows the pointer.
void AskForCursor(const MSG& m) {
  if (m.message != WM_MOUSEMOVE || m.hwnd == nullptr || GetCapture() != nullptr) return;
  // SendMessage takes the mutex itself, so this must run after the reader has released it.
  SendMessage(m.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(m.hwnd),
              MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

}  // namespace

// The pointer is kept, not owned: the source must live until the thread sets another one or null,
// because other threads may call Wake on it. Passing the returned source back in restores the
// earlier state.
UiInputSource* UiSetThreadInputSource(UiInputSource* source) {
  UiInputSource* previous = tlsSource;
  tlsSource = source;
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (source)
    s.sources[GetCurrentThreadId()] = source;
  else
    s.sources.erase(GetCurrentThreadId());
  return previous;
}

UiInputSource* UiGetThreadInputSource() { return tlsSource; }

// The window belongs to the calling thread and starts hidden, enabled and without an owner. No
// message is sent for its creation.
HWND CreateWindowRecord(WNDPROC procedure, const RECT& screenRect) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const uintptr_t key = s.nextWindow;
  s.nextWindow += 0x10;
  s.windows[key] = WindowRecord{procedure, screenRect, GetCurrentThreadId()};
  return reinterpret_cast<HWND>(key);
}

// The record stays in place through WM_DESTROY and WM_NCDESTROY, so the procedure can still query
// its window; only then do its timers and unread posts go. Returns FALSE for an unknown handle,
// including a second call after the first has finished.
BOOL DestroyWindow(HWND window) {
  State& s = S();
  WNDPROC procedure = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    const WindowRecord* record = FindWindow(s, window);
    if (!record) return FALSE;
    procedure = record->procedure;
  }
  CallProcedure(procedure, window, WM_DESTROY, 0, 0);
  {
    // The last message goes to the procedure the window has now: a hook may have been put on
    // it or taken off while it heard WM_DESTROY.
    std::lock_guard<std::mutex> lock(s.mutex);
    // Looked up again because the WM_DESTROY handler may itself have destroyed the window; then
    // there is no procedure left to call.
    const WindowRecord* record = FindWindow(s, window);
    procedure = record ? record->procedure : nullptr;
  }
  if (procedure != nullptr) CallProcedure(procedure, window, WM_NCDESTROY, 0, 0);
  // Called while the mutex is free, after the procedure has had its last chance to use the
  // window's properties.
  UiForgetWindowProperties(window);
  std::lock_guard<std::mutex> lock(s.mutex);
  s.windows.erase(Key(window));
  std::erase_if(s.timers, [&](const Timer& t) { return t.window == window; });
  // Searches all queues, so no leftover message can reach a reader with a dead handle. Lost input
  // still updates its key through DropLocked.
  for (auto& [thread, queue] : s.queues)
    std::erase_if(queue.posted, [&](const Queued& q) {
      if (q.msg.hwnd != window) return false;
      DropLocked(s, q);
      return true;
    });
  if (tlsFocus == window) tlsFocus = nullptr;
  if (tlsActive == window) tlsActive = nullptr;
  if (tlsCapture == window) tlsCapture = nullptr;
  return TRUE;
}

BOOL IsWindow(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return FindWindow(s, window) != nullptr;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  if (!record || !rect) return FALSE;
  *rect = record->rect;
  return TRUE;
}

// The client area begins at the window rectangle's corner, with no frame in between: in a window
// at 100, 50 the point 10, 5 becomes 110, 55.
BOOL ClientToScreen(HWND window, POINT* point) {
  RECT r;
  if (!point || !GetWindowRect(window, &r)) return FALSE;
  point->x += r.left;
  point->y += r.top;
  return TRUE;
}

// The reverse of ClientToScreen; a point left of or above the window comes out negative. On
// failure the point is left unchanged.
BOOL ScreenToClient(HWND window, POINT* point) {
  RECT r;
  if (!point || !GetWindowRect(window, &r)) return FALSE;
  point->x -= r.left;
  point->y -= r.top;
  return TRUE;
}

// An unknown window returns null and leaves the focus where it was. Setting the same focus again
// sends nothing.
HWND SetFocus(HWND window) {
  HWND previous = tlsFocus;
  if (window == previous) return previous;
  if (window && !IsWindow(window)) return nullptr;
  // Changed before either message goes out, so a handler that asks for the focus sees the new
  // window.
  tlsFocus = window;
  if (previous) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; then this window must not be told
  // that it has it.
  if (window && tlsFocus == window)
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

// Null gives the capture up. An unknown window changes nothing, and the current holder is
// returned.
HWND SetCapture(HWND window) {
  HWND previous = tlsCapture;
  if (window && !IsWindow(window)) return previous;
  tlsCapture = window;
  if (previous && previous != window)
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = tlsCapture;
  // Cleared before the message, so a handler that releases again finds no capture and the calls do
  // not recurse.
  tlsCapture = nullptr;
  if (previous) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  // The window may have been destroyed on another thread, which cannot clear this thread's
  // variable, so a dead handle is dropped here.
  if (tlsCapture && !IsWindow(tlsCapture)) tlsCapture = nullptr;
  return tlsCapture;
}

HWND GetFocus() { return tlsFocus; }

// Returns whether the window was visible before, not whether the call worked. Every command but
// SW_HIDE simply shows it.
BOOL ShowWindow(HWND window, int command) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(window));
  if (it == s.windows.end()) return FALSE;
  const bool was = it->second.visible;
  it->second.visible = command != SW_HIDE;
  return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  return record && record->visible ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before: enabling a disabled window gives TRUE, enabling
// it once more gives FALSE.
BOOL EnableWindow(HWND window, BOOL enable) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(window));
  if (it == s.windows.end()) return FALSE;
  const bool wasDisabled = !it->second.enabled;
  it->second.enabled = enable != FALSE;
  return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  return record && record->enabled ? TRUE : FALSE;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  if (record == nullptr) return 0;
  if (index == GWLP_WNDPROC) return reinterpret_cast<LONG_PTR>(record->procedure);
  if (index == GWL_STYLE) return record->style;
  return index == GWL_EXSTYLE ? record->exStyle : 0;
}

// Returns the previous value, so 0 can mean either a refusal or a value that was 0. Code that
// replaces the procedure keeps the old one and passes messages on with CallWindowProc.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(window));
  if (it == s.windows.end()) return 0;
  if (index == GWLP_WNDPROC) {
    // A null procedure would leave the window deaf: refused.
    if (value == 0) return 0;
    const WNDPROC previous = it->second.procedure;
    it->second.procedure = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(previous);
  }
  if (index != GWL_STYLE && index != GWL_EXSTYLE) return 0;
  LONG_PTR& slot = index == GWL_STYLE ? it->second.style : it->second.exStyle;
  const LONG_PTR previous = slot;
  slot = value;
  return previous;
}

// The owner is not checked here, so walks along the chain must cope with handles that are gone and
// with cycles.
void UiSetWindowOwner(HWND window, HWND owner) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.windows.find(Key(window));
  if (it != s.windows.end()) it->second.owner = owner;
}

HWND GetParent(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  return record ? record->owner : nullptr;
}

// If A is owned by B and B by C, A gives C. Where an owner no longer exists the walk stops at the
// last living window, and a window without an owner gives itself.
HWND UiGetTopLevelOwner(HWND window) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  if (!record) return nullptr;
  // The owner chain is bounded by the number of windows, so a cycle cannot hang the walk.
  for (size_t steps = 0; record->owner && steps < s.windows.size(); ++steps) {
    const WindowRecord* owner = FindWindow(s, record->owner);
    if (!owner) break;
    window = record->owner;
    record = owner;
  }
  return window;
}

// The stacking argument is ignored. Only the record changes, and WM_SIZE goes out only if the
// width or height really differs.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int cx, int cy, UINT flags) {
  State& s = S();
  bool resized = false;
  LONG width = 0, height = 0;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.windows.find(Key(window));
    if (it == s.windows.end()) return FALSE;
    RECT& r = it->second.rect;
    // Taken before the rectangle is overwritten: a move keeps this size, and the resize check
    // below compares with it.
    const LONG oldWidth = r.right - r.left;
    const LONG oldHeight = r.bottom - r.top;
    // The move comes first because the size is then laid from the new corner: 10, 10, 110, 60
    // moved to 50, 20 is 50, 20, 150, 70, and a size of 200 by 80 makes it 50, 20, 250, 100.
    if (!(flags & SWP_NOMOVE)) r = RECT{x, y, x + oldWidth, y + oldHeight};
    if (!(flags & SWP_NOSIZE)) {
      r.right = r.left + cx;
      r.bottom = r.top + cy;
    }
    if (flags & SWP_SHOWWINDOW) it->second.visible = true;
    if (flags & SWP_HIDEWINDOW) it->second.visible = false;
    width = r.right - r.left;
    height = r.bottom - r.top;
    resized = width != oldWidth || height != oldHeight;
  }
  // Sent with the mutex released, as the handler may well query or move windows itself.
  if (resized) SendMessage(window, WM_SIZE, 0, MAKELPARAM(width, height));
  return TRUE;
}

// The count is only checked for being negative; the batch grows as needed.
HDWP BeginDeferWindowPos(int count) {
  if (count < 0) return nullptr;
  return new DeferBatch;
}

// Only records the move. If the window is unknown the whole batch is deleted and null returned, so
// the caller must drop the old handle and not pass it to EndDeferWindowPos.
HDWP DeferWindowPos(HDWP handle, HWND window, HWND insertAfter, int x, int y, int cx, int cy,
                    UINT flags) {
  auto* batch = static_cast<DeferBatch*>(handle);
  if (!batch) return nullptr;
  if (!IsWindow(window)) {
    delete batch;
    return nullptr;
  }
  batch->moves.push_back(DeferredMove{window, insertAfter, x, y, cx, cy, flags});
  return batch;
}

// Applies the moves in the order they were added, each under its own lock and with its own
// WM_SIZE, so handlers run between them. A window that has gone makes the result FALSE, but the
// other moves are still made.
BOOL EndDeferWindowPos(HDWP handle) {
  auto* batch = static_cast<DeferBatch*>(handle);
  if (!batch) return FALSE;
  BOOL ok = TRUE;
  for (const DeferredMove& m : batch->moves)
    if (!SetWindowPos(m.window, m.insertAfter, m.x, m.y, m.cx, m.cy, m.flags)) ok = FALSE;
  delete batch;
  return ok;
}

HWND GetActiveWindow() { return tlsActive; }

// Only stores the handle for this thread; no check is made and no message is sent.
HWND SetActiveWindow(HWND window) {
  HWND previous = tlsActive;
  tlsActive = window;
  return previous;
}

namespace {

// A child shows only while every window it lies in shows: a hidden frame hides its children,
// whose own flags stay as they were.
constexpr LONG_PTR kChildStyle = 0x40000000;  // WS_CHILD

// Climbs only while the window is a child, so a top-level window is judged by its own flag even if
// its owner is hidden. The depth limit ends the walk if the parents form a cycle.
bool ShownWithParents(State& s, const WindowRecord& w) {
  const WindowRecord* at = &w;
  for (int depth = 0; at != nullptr && depth < 256; ++depth) {
    if (!at->visible) return false;
    if ((at->style & kChildStyle) == 0 || at->owner == nullptr) return true;
    at = FindWindow(s, at->owner);
  }
  return true;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  // Fetched before locking, because GetDesktopWindow takes the same mutex.
  HWND desktop = GetDesktopWindow();
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Goes from the highest handle down, so where windows overlap the newest wins.
  for (auto it = s.windows.rbegin(); it != s.windows.rend(); ++it) {
    const WindowRecord& w = it->second;
    if (reinterpret_cast<HWND>(it->first) == desktop || !ShownWithParents(s, w)) continue;
    // The right and bottom edges lie outside: a window from 0, 0 to 100, 50 holds 99, 49 but not
    // 100, 50.
    if (point.x >= w.rect.left && point.x < w.rect.right && point.y >= w.rect.top &&
        point.y < w.rect.bottom)
      return reinterpret_cast<HWND>(it->first);
  }
  return desktop;
}

// Made on first use. The mutex must be free while the record is created, since both functions
// called for it lock it themselves.
HWND GetDesktopWindow() {
  State& s = S();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.desktop) return s.desktop;
  }
  HWND made = CreateWindowRecord(nullptr, UiGetVirtualScreen());
  std::lock_guard<std::mutex> lock(s.mutex);
  // Two threads may both have made a record in the unlocked gap; the first to get here keeps its
  // own and the other erases the spare.
  if (!s.desktop) {
    s.desktop = made;
    s.windows[Key(made)].visible = true;
  } else {
    s.windows.erase(Key(made));
  }
  return s.desktop;
}

// Lists the calling thread's windows in creation order, hidden and owned ones included; children
// and the desktop are left out.
std::vector<HWND> UiEnumTopLevelWindows() {
  HWND desktop = GetDesktopWindow();
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const DWORD thread = GetCurrentThreadId();
  std::vector<HWND> found;
  for (const auto& [key, record] : s.windows) {
    const HWND window = reinterpret_cast<HWND>(key);
    if (record.thread != thread || window == desktop) continue;
    if (static_cast<DWORD>(record.style) & 0x40000000u) continue;  // WS_CHILD
    found.push_back(window);
  }
  return found;
}

void UiSetVirtualScreen(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // Makes sure the desktop exists, so that its rectangle is updated together with the screen size.
  // Must come before the lock.
  HWND desktop = GetDesktopWindow();
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.screenWidth = width;
  s.screenHeight = height;
  auto it = s.windows.find(Key(desktop));
  if (it != s.windows.end()) it->second.rect = RECT{0, 0, width, height};
}

RECT UiGetVirtualScreen() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return RECT{0, 0, s.screenWidth, s.screenHeight};
}

// Hooks only the calling thread, which a thread id of 0 also stands for here; other threads and
// other kinds are refused with null.
HHOOK SetWindowsHookEx(int kind, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
  const DWORD self = GetCurrentThreadId();
  if ((kind != WH_MOUSE && kind != WH_KEYBOARD) || !procedure ||
      (threadId != 0 && threadId != self))
    return nullptr;
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const uintptr_t key = s.nextHook;
  s.nextHook += 0x10;
  s.hooks.push_back(Hook{key, self, procedure, kind});
  return reinterpret_cast<HHOOK>(key);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const uintptr_t key = reinterpret_cast<uintptr_t>(hook);
  return std::erase_if(s.hooks, [&](const Hook& h) { return h.key == key; }) ? TRUE : FALSE;
}

// The hook tells where in the chain to go on, and its kind is looked up so that a keyboard hook
// does not pass to a mouse hook. At the end of the chain the answer is 0, which lets the message
// through.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  Hook next{};
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    const uintptr_t key = reinterpret_cast<uintptr_t>(hook);
    int kind = WH_MOUSE;
    for (const Hook& h : s.hooks)
      if (h.key == key) kind = h.kind;
    if (!NextHook(s, GetCurrentThreadId(), kind, key, next)) return 0;
  }
  return next.procedure(code, wParam, lParam);
}

// Does not wait for the message to be handled. A null window posts to the calling thread's own
// queue; an unknown one returns FALSE.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  DWORD thread = GetCurrentThreadId();
  if (window) {
    const WindowRecord* record = FindWindow(s, window);
    if (!record) return FALSE;
    thread = record->thread;
  }
  return PostLocked(s, thread, Stamp(s, window, message, wParam, lParam));
}

// Changes the live key state at once, while the state read by GetKeyState waits until the message
// is taken. Between the two, GetAsyncKeyState may already show a key up that GetKeyState still
// shows down.
BOOL UiPostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, int virtualKey,
                 bool down) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  SetKeyLocked(s.liveKeys, virtualKey, down);
  DWORD thread = GetCurrentThreadId();
  if (window) {
    const WindowRecord* record = FindWindow(s, window);
    if (!record) {
      // No message will carry the change now, so the read state is updated here; otherwise the two
      // maps would stay apart.
      SetKeyLocked(s.keys, virtualKey, down);
      return FALSE;
    }
    thread = record->thread;
  }
  return PostLocked(s, thread, Stamp(s, window, message, wParam, lParam), virtualKey, down);
}

// The message has no window, so DispatchMessage does nothing with it: the thread's own loop must
// look for it.
BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return PostLocked(s, threadId, Stamp(s, nullptr, message, wParam, lParam));
}

void PostQuitMessage(int exitCode) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto& queue = s.queues[GetCurrentThreadId()];
  // PeekLocked turns the flag into a WM_QUIT with this exit code once no posted message matches.
  queue.quit = true;
  queue.quitCode = exitCode;
  s.changed.notify_all();
}

// Within one thread this is a plain nested call. Between threads it blocks until the other thread
// reads messages or is itself waiting in a send. An unknown window gives 0.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  State& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  const WindowRecord* record = FindWindow(s, window);
  if (!record) return 0;
  const DWORD self = GetCurrentThreadId();
  if (record->thread == self) {
    WNDPROC procedure = record->procedure;
    lock.unlock();
    return CallProcedure(procedure, window, message, wParam, lParam);
  }
  // Shared ownership keeps the item alive for whichever of the two threads lets go of it last.
  auto item = std::make_shared<SentItem>();
  item->window = window;
  item->message = message;
  item->wParam = wParam;
  item->lParam = lParam;
  s.queues[record->thread].sent.push_back(item);
  s.changed.notify_all();
  WakeLocked(s, record->thread);
  // While waiting, serve what is sent to us, so that two threads sending to each other go on.
  for (;;) {
    DeliverSent(lock, s, self);
    // Checked after each delivery, because the answer may have arrived while the lock was released
    // for one of our own windows' procedures.
    if (item->done) return item->result;
    auto& mine = s.queues[self];
    s.changed.wait(lock, [&] { return item->done || !mine.sent.empty(); });
  }
}

BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  State& s = S();
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  for (;;) {
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!PeekLocked(lock, s, msg, window, filterMin, filterMax, remove)) return FALSE;
    lock.unlock();
    // A hook that returns non-zero swallows a removed message, and the loop looks for the next
    // one. On a mere peek its answer is ignored: the message is still queued and would be found
    // again without end.
    if (RunHooks(*msg, remove) != 0 && remove) continue;
    if (remove) AskForCursor(*msg);
    return TRUE;
  }
}

// Returns FALSE for WM_QUIT, TRUE for other messages and -1 for a null pointer, so a loop that
// tests only for non-zero would run on after -1.
BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  State& s = S();
  const DWORD thread = GetCurrentThreadId();
  for (;;) {
    std::unique_lock<std::mutex> lock(s.mutex);
    if (PeekLocked(lock, s, msg, window, filterMin, filterMax, true)) {
      lock.unlock();
      if (RunHooks(*msg, true) != 0) continue;
      AskForCursor(*msg);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    // With an input source the thread does not sleep here: each step may bring new messages, so
    // the queue is read again after it.
    if (UiInputSource* source = tlsSource) {
      // Released first, because a step that posts input or moves the pointer through these
      // functions needs the mutex.
      lock.unlock();
      if (source->ApplyNextStep()) continue;
      // Nothing more can arrive, so instead of blocking the call hands out a WM_QUIT with code 0,
      // which ends an ordinary message loop.
      source->OnExhaustedWait("GetMessage");
      *msg = MSG{nullptr, WM_QUIT, 0, 0, GetTickCount(), POINT{0, 0}};
      return FALSE;
    }
    WaitLocked(lock, s, thread);
  }
}

BOOL WaitMessage() {
  State& s = S();
  const DWORD thread = GetCurrentThreadId();
  for (;;) {
    std::unique_lock<std::mutex> lock(s.mutex);
    MSG m;
    // Only looks, with a throwaway message: whatever is found stays for the next GetMessage or
    // PeekMessage. No hook runs here.
    if (PeekLocked(lock, s, &m, nullptr, 0, 0, false)) return TRUE;
    if (UiInputSource* source = tlsSource) {
      lock.unlock();
      if (source->ApplyNextStep()) continue;
      source->OnExhaustedWait("WaitMessage");
      return FALSE;
    }
    WaitLocked(lock, s, thread);
  }
}

// Makes no character messages from key messages; FALSE tells the caller that nothing was
// translated.
BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallProcedure(procedure, window, message, wParam, lParam);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // PeekLocked puts the timer's procedure in lParam. Such a timer bypasses the window, which is
  // how timers without a window get called at all.
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  State& s = S();
  WNDPROC procedure = nullptr;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    const WindowRecord* record = FindWindow(s, msg->hwnd);
    if (!record) return 0;
    procedure = record->procedure;
  }
  return CallProcedure(procedure, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Counts posts and waiting sends of this thread; the quit flag and due timers are not included.
size_t UiQueuedMessageCount() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto& queue = s.queues[GetCurrentThreadId()];
  return queue.posted.size() + queue.sent.size();
}

void UiResetThreadQueue() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const DWORD thread = GetCurrentThreadId();
  auto& queue = s.queues[thread];
  // Unread input still leaves its keys as it went, so no key stays held because its release was
  // cleared.
  for (const Queued& q : queue.posted) DropLocked(s, q);
  queue.posted.clear();
  queue.quit = false;
  // Timers that belong to a window stay. The waiting sends are kept too, since their senders are
  // blocked until they are answered.
  std::erase_if(s.timers, [&](const Timer& t) { return t.thread == thread && !t.window; });
}

// With a window, the caller's id names the timer and it fires on the window's thread. Without one
// the id passed in is ignored and a fresh one is returned, which KillTimer then needs. An unknown
// window gives 0.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  DWORD thread = GetCurrentThreadId();
  if (window) {
    const WindowRecord* record = FindWindow(s, window);
    if (!record) return 0;
    thread = record->thread;
  } else {
    id = s.nextTimerId++;
  }
  const ULONGLONG due = GetTickCount64() + elapse;
  for (Timer& t : s.timers) {
    if (window && t.window == window && t.id == id) {
      // Setting a running timer again restarts it.
      t.elapse = elapse;
      t.procedure = procedure;
      t.due = due;
      // A new number puts a restarted timer behind others due at the same tick.
      t.sequence = s.timerSequence++;
      return id;
    }
  }
  s.timers.push_back(Timer{window, id, elapse, procedure, due, s.timerSequence++, thread});
  s.changed.notify_all();
  WakeLocked(s, thread);
  return id;
}

// No WM_TIMER waits in the queue, as PeekLocked makes it from the timer record; removing the
// record is therefore enough.
BOOL KillTimer(HWND window, UINT_PTR id) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const size_t removed =
      std::erase_if(s.timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  // A WM_TIMER already taken off the queue is not called back; one still pending goes with it.
  return removed ? TRUE : FALSE;
}

// The time may already have passed if the timer is due but unread. Empty when the thread has no
// timers.
std::optional<ULONGLONG> UiNextTimerDue() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  const DWORD thread = GetCurrentThreadId();
  std::optional<ULONGLONG> next;
  for (const Timer& t : s.timers)
    if (t.thread == thread && (!next || t.due < *next)) next = t.due;
  return next;
}

namespace {

// The top bit means down and the lowest means toggled: a key held after its first press gives
// 0x8001, which is negative as a SHORT, and after release 1. A key not seen yet gives 0.
SHORT KeyStateOf(const std::map<int, KeyState>& keys, int virtualKey) {
  auto it = keys.find(virtualKey);
  if (it == keys.end()) return 0;
  return static_cast<SHORT>((it->second.down ? 0x8000 : 0) | (it->second.toggled ? 1 : 0));
}

}  // namespace

SHORT GetKeyState(int virtualKey) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  return KeyStateOf(s.keys, virtualKey);
}

SHORT GetAsyncKeyState(int virtualKey) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Keeps only the down bit, so the toggle is visible through GetKeyState alone.
  return static_cast<SHORT>(KeyStateOf(s.liveKeys, virtualKey) & 0x8000);
}

// Sets both views together and posts nothing, so they agree on this key at once.
void UiSetKeyState(int virtualKey, bool down) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  SetKeyLocked(s.keys, virtualKey, down);
  SetKeyLocked(s.liveKeys, virtualKey, down);
}

void UiResetKeyState() {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.keys.clear();
  s.liveKeys.clear();
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  *point = s.cursor;
  return TRUE;
}

// Posts no mouse message and does not clip to the screen; messages stamped from now on carry the
// new position.
BOOL SetCursorPos(int x, int y) {
  State& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.cursor = POINT{x, y};
  return TRUE;
}
