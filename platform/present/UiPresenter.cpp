/*
 * Opens the X connection and runs the loop that keeps the X windows in step with the thread's
 * window records. Install hooks the presenter in as input source, dialog answerer, message box
 * asker and clipboard bridge, and the destructor takes these hooks out again. ApplyNextStep then
 * does one round: present, handle what has arrived, and wait only if that left the pump nothing to
 * do. Events put aside in the deferred queue are handled before those still on the connection.
 */
#include "platform/present/UiPresenter.h"

#include <cairo/cairo.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/present/PresenterClipboard.h"
#include "platform/present/PresenterImpl.h"
#include "platform/present/UiMessageBoxDialog.h"
#include "platform/present/ZenityDialogs.h"
#include "platform/win/MessageBox.h"
#include "platform/ui/CDialog.h"
#include "platform/win/Time.h"

namespace {

// Visuals are listed per depth, so both levels are walked to find the description of the root
// window's visual. Null when none matches, and Connected() is then false.
xcb_visualtype_t* FindVisual(xcb_screen_t* screen) {
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
       xcb_depth_next(&depths)) {
    for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == screen->root_visual) return v.data;
  }
  return nullptr;
}

}  // namespace

// The clipboard was given the connection and the deferred queue, so it goes before either. Cursors
// and key symbols are freed while the connection is still open; after a failed connect conn is
// null and that part is skipped.
UiPresenter::Impl::~Impl() {
  clipboard.reset();
  for (xcb_generic_event_t* event : deferred) free(event);
  for (auto& [window, shown] : windows) Forget(shown);
  windows.clear();
  if (conn) {
    for (auto& [id, cursor] : cursors) xcb_free_cursor(conn, cursor);
    for (auto& [serial, cursor] : pictureCursors) xcb_free_cursor(conn, cursor);
    if (keys) xcb_key_symbols_free(keys);
    xcb_disconnect(conn);
  }
  if (wakeFd >= 0) close(wakeFd);
}

// Waits for the server's reply, one round trip per name. The 0 asks the server to create a name it
// does not know yet, so XCB_ATOM_NONE here stands for a failed request.
xcb_atom_t UiPresenter::Impl::Atom(const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

UiPresenter::UiPresenter(const char* display) : m(std::make_unique<Impl>()) {
  int screenNumber = 0;
  m->conn = xcb_connect(display, &screenNumber);
  // xcb_connect does not return null on failure: the error has to be asked for, and even a failed
  // connection has to be disconnected. The null conn is what Connected() looks at afterwards.
  if (xcb_connection_has_error(m->conn)) {
    xcb_disconnect(m->conn);
    m->conn = nullptr;
    return;
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(m->conn));
  // The display name can pick a screen: for ":0.1" screenNumber is 1 and the iterator moves one
  // step.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  m->screen = it.data;
  m->visual = FindVisual(m->screen);
  m->keys = xcb_key_symbols_alloc(m->conn);
  // Non-blocking, so that Wake cannot hang the posting thread when the counter is full.
  m->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  m->wmProtocols = m->Atom("WM_PROTOCOLS");
  m->wmDeleteWindow = m->Atom("WM_DELETE_WINDOW");
  m->netWmName = m->Atom("_NET_WM_NAME");
  m->utf8String = m->Atom("UTF8_STRING");
  m->wmTransientFor = m->Atom("WM_TRANSIENT_FOR");
  m->netWorkArea = m->Atom("_NET_WORKAREA");
}

UiPresenter::~UiPresenter() {
  if (!m->installed) return;
  // The bridge is cleared while the clipboard still exists; Impl, which owns it, is destroyed
  // after this body.
  UiSetClipboardBridge(nullptr);
  UiSetThreadInputSource(m->previous);
  UiSetSystemDialogAnswer(m->previousAnswer);
  WinSetMessageBoxAsker(m->previousAsker);
}

bool UiPresenter::Connected() const { return m->conn != nullptr && m->visual != nullptr; }

void UiPresenter::Install() {
  if (!Connected() || m->installed) return;
  // Each setter returns what was set before, which the destructor puts back. The installed check
  // above keeps a second call from saving the presenter as its own predecessor.
  m->previous = UiSetThreadInputSource(this);
  m->previousAnswer = UiSetSystemDialogAnswer(&UiZenityAnswerSystemDialog);
  m->previousAsker = WinSetMessageBoxAsker(&UiMessageBoxDialog::Ask);
  m->installed = true;
  m->clipboard = std::make_unique<PresenterClipboard>(m->conn, m->screen, m->deferred);
  UiSetClipboardBridge(m->clipboard.get());
  const RECT screen = ScreenRect();
  UiSetVirtualScreen(screen.right, screen.bottom);
}

RECT UiPresenter::ScreenRect() const {
  if (!m->screen) return RECT{0, 0, 0, 0};
  return RECT{0, 0, m->screen->width_in_pixels, m->screen->height_in_pixels};
}

// The property holds x, y, width and height as 32-bit values, hence the 16 bytes; values for
// further desktops are not asked for. For example 0, 27, 1920, 1053 gives the rectangle 0, 27,
// 1920, 1080. A missing, short or empty area leaves the whole screen.
RECT UiPresenter::WorkArea() const {
  const RECT screen = ScreenRect();
  if (!Connected() || m->netWorkArea == XCB_ATOM_NONE) return screen;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      m->conn,
      xcb_get_property(m->conn, 0, m->screen->root, m->netWorkArea, XCB_ATOM_CARDINAL, 0, 4),
      nullptr);
  RECT area = screen;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    if (v[2] > 0 && v[3] > 0)
      area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                  static_cast<LONG>(v[1] + v[3])};
  }
  free(reply);
  return area;
}

uint32_t UiPresenter::XWindowOf(HWND window) const {
  auto it = m->windows.find(window);
  return it == m->windows.end() || !it->second.mapped ? 0 : it->second.xid;
}

void UiPresenter::Wake() {
  if (m->wakeFd < 0) return;
  const uint64_t one = 1;
  // A full counter already wakes the waiter, so a failed write loses nothing.
  [[maybe_unused]] const ssize_t n = write(m->wakeFd, &one, sizeof one);
}

// Reconcile comes first so that composing goes over the updated windows. xcb buffers requests, so
// without the flush the drawing could stay unsent while the thread waits in poll.
void UiPresenter::Present() {
  if (!Connected()) return;
  m->Reconcile();
  for (auto& [window, shown] : m->windows)
    if (shown.mapped) m->Compose(window, shown);
  m->ApplyCursor();
  xcb_flush(m->conn);
}

void UiPresenter::Sync() {
  if (!Connected()) return;
  // The server handles a connection's requests in order, so this reply shows that the earlier ones
  // are done; the focus itself is not used.
  free(xcb_get_input_focus_reply(m->conn, xcb_get_input_focus(m->conn), nullptr));
}

// True tells the pump to look at its queue again, even when the wait ended without an event.
bool UiPresenter::ApplyNextStep() {
  if (!Connected() || xcb_connection_has_error(m->conn)) return false;
  Present();
  bool shownAny = false;
  for (const auto& [window, shown] : m->windows) shownAny = shownAny || shown.mapped;
  if (!shownAny) return false;
  // What has arrived already is handled before any wait.
  bool handled = false;
  while (!m->deferred.empty()) {
    xcb_generic_event_t* event = m->deferred.front();
    m->deferred.pop_front();
    // Handle stands left of the ||, so it runs for each event even when an earlier one has already
    // set handled.
    handled = m->Handle(event) || handled;
    free(event);
  }
  while (xcb_generic_event_t* event = xcb_poll_for_event(m->conn)) {
    handled = m->Handle(event) || handled;
    free(event);
  }
  // Handled input may have posted messages, which the pump must get to before this thread sleeps.
  if (handled || UiQueuedMessageCount() > 0) return true;
  // Without a timer the wait has no limit. A timer due at 5000 with the clock at 4200 gives 800
  // ms, one already due gives 0, and the cap keeps a distant one within an int.
  int timeout = -1;
  if (std::optional<ULONGLONG> due = UiNextTimerDue()) {
    const ULONGLONG now = GetTickCount64();
    timeout = *due <= now ? 0 : static_cast<int>(std::min<ULONGLONG>(*due - now, 1u << 30));
  }
  // poll sees only the socket, not events xcb has already read from it, which is why the loop
  // above runs until xcb has none left.
  pollfd fds[2] = {{xcb_get_file_descriptor(m->conn), POLLIN, 0}, {m->wakeFd, POLLIN, 0}};
  if (poll(fds, 2, timeout) > 0 && (fds[1].revents & POLLIN)) {
    // Reading sets the counter back to 0, however many wakes it held; otherwise the next poll
    // would return at once.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t n = read(m->wakeFd, &count, sizeof count);
  }
  while (xcb_generic_event_t* event = xcb_poll_for_event(m->conn)) {
    m->Handle(event);
    free(event);
  }
  return true;
}
