// The presenter's windows: one X window per visible top-level record, kept in step with the
// record, and the composition of the record's tree into it.
#include <cairo/cairo-xcb.h>
#include <cairo/cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/present/PlainLook.h"
#include "platform/present/PresenterImpl.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/UiPictureUse.h"
#include "platform/win/CString.h"

namespace {

// X delivers only the events selected here, so each input case in Handle depends on its bit; the
// structure bit brings the ConfigureNotify that OnConfigure needs.
constexpr uint32_t kEventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS |
                                XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE;

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)); }

// Menus, drop lists and tooltips are placed exactly and kept out of the window manager's hands.
bool IsPopupRecord(HWND window) {
  // WS_POPUP alone is not enough, since ordinary dialogs can carry it too; without one of the
  // extended styles the window stays with the window manager.
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
  return (Style(window) & WS_POPUP) && (ex & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
}

// Every window of the tree whose picture is out of date gets its WM_PAINT, parents first.
void PaintTree(CWnd* window) {
  if (window->IsInvalid()) window->UpdateWindow();
  for (CWnd* child : window->UiChildren())
    if (child->IsWindowVisible()) PaintTree(child);
}

// Unlike PaintTree, this also goes into hidden children.
void InvalidateTree(CWnd* window) {
  window->Invalidate();
  for (CWnd* child : window->UiChildren()) InvalidateTree(child);
}

// Each visible child's picture at its offset, in creation order, clipped to its parent.
void ComposeChildren(cairo_t* cr, CWnd* parent, const RECT& topRect) {
  for (CWnd* child : parent->UiChildren()) {
    if (!child->IsWindowVisible()) continue;
    RECT r;
    child->GetWindowRect(&r);
    // Both rectangles are in screen coordinates, so the difference is the place in the frame: a
    // child at left 130 in a record at left 100 is drawn at x 30. This holds at every depth, which
    // is why topRect is passed down unchanged.
    const double x = r.left - topRect.left;
    const double y = r.top - topRect.top;
    // The save lasts until after the recursion, so clips intersect on the way down and a
    // grandchild cannot draw outside any of its ancestors.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, r.right - r.left, r.bottom - r.top);
    cairo_clip(cr);
    if (!UiPlainLookDraws(*child)) {
      // A picture nobody drew on is transparent: painting it would change nothing.
      if (CBitmap* picture = child->WindowPicture();
          picture && picture->CairoSurface() && UiSurfaceEverSelected(picture->CairoSurface())) {
        cairo_set_source_surface(cr, picture->CairoSurface(), x, y);
        cairo_paint(cr);
      }
    } else {
      cairo_translate(cr, x, y);
      UiPlainLookDraw(cr, *child);
      // Undone before the recursion, because the grandchildren's offsets are counted from the top
      // record and not from this child.
      cairo_translate(cr, -x, -y);
    }
    ComposeChildren(cr, child, topRect);
    cairo_restore(cr);
  }
}

}  // namespace

// The walk climbs only through WS_CHILD windows. For others GetParent can return the owner, and
// following it would count a dialog as part of its owner's tree. The step limit ends the walk
// should the parents form a loop, and a null window is in no tree.
bool UiPresenterInTree(HWND window, HWND top) {
  for (size_t steps = 0; window && steps < 4096; ++steps) {
    if (window == top) return true;
    if (!(Style(window) & WS_CHILD)) return false;
    window = GetParent(window);
  }
  return false;
}

// Gives null for an X window that has no entry, and Handle then drops the event.
HWND UiPresenter::Impl::RecordOf(xcb_window_t xid) const {
  for (const auto& [window, shown] : windows)
    if (shown.xid == xid) return window;
  return nullptr;
}

// Releases the surfaces before the X window that the target draws on. The fields are cleared, so a
// second call does nothing; the map entry itself stays and is the caller's to erase.
void UiPresenter::Impl::Forget(Shown& shown) {
  if (shown.target) cairo_surface_destroy(shown.target);
  if (shown.back) cairo_surface_destroy(shown.back);
  shown.target = shown.back = nullptr;
  if (conn && shown.xid) xcb_destroy_window(conn, shown.xid);
  shown.xid = 0;
  shown.mapped = false;
}

void UiPresenter::Impl::SetTitle(Shown& shown, HWND window) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  const std::string title = object ? UiPlainLookUtf8(object->GetWindowText()) : std::string();
  // The titled flag tells a title never set from an empty one, so an empty first title is still
  // written. After that only a change reaches the server, although Reconcile calls this on each
  // pass.
  if (shown.titled && title == shown.title) return;
  shown.title = title;
  shown.titled = true;
  const auto length = static_cast<uint32_t>(title.size());
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      length, title.data());
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, shown.xid, netWmName, utf8String, 8, length,
                      title.data());
}

// Creates and maps the X window of a record. Reconcile calls it only for a visible, non-empty
// record without an entry; with an existing entry, the old X window's id and surface would be
// overwritten and lost.
void UiPresenter::Impl::Show(HWND window, const RECT& rect) {
  Shown& shown = windows[window];
  // X refuses a window with a zero width or height.
  const int width = std::max<LONG>(1, rect.right - rect.left);
  const int height = std::max<LONG>(1, rect.bottom - rect.top);
  shown.popup = IsPopupRecord(window);
  // The id is made on the client's side, so the requests below can use it without waiting for a
  // reply.
  shown.xid = xcb_generate_id(conn);
  // X reads the values in the order of the mask bits, lowest first: back pixel, override redirect,
  // event mask. The order must stay so whatever way the mask is written.
  const uint32_t values[] = {screen->white_pixel, shown.popup ? 1u : 0u, kEventMask};
  xcb_create_window(conn, XCB_COPY_FROM_PARENT, shown.xid, screen->root,
                    static_cast<int16_t>(rect.left), static_cast<int16_t>(rect.top),
                    static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
  xcb_change_property(conn, XCB_PROP_MODE_REPLACE, shown.xid, wmProtocols, XCB_ATOM_ATOM, 32, 1,
                      &wmDeleteWindow);
  // A dialog (an owned window that is not a pop-up) is transient for its owner's X window.
  if (HWND owner = GetParent(window); owner && !shown.popup) {
    // The lookup uses find, so an owner without an X window gets no entry by accident; the
    // property is then just left out.
    auto it = windows.find(UiGetTopLevelOwner(owner));
    if (it != windows.end() && it->second.xid)
      xcb_change_property(conn, XCB_PROP_MODE_REPLACE, shown.xid, wmTransientFor, XCB_ATOM_WINDOW,
                          32, 1, &it->second.xid);
  }
  SetTitle(shown, window);
  // The window class as the window manager (and a person's tools) see it: the record's class
  // name, and the program's.
  if (CWnd* object = CWnd::FromHandlePermanent(window)) {
    // The property holds two strings, each with its own terminator, so the zeros are appended by
    // hand and counted in the length: a class name of 3 letters gives 3 + 1 + 5 + 1 = 10 bytes.
    std::string classes = UiPlainLookUtf8(object->GetClassName());
    classes += '\0';
    classes += "kvcad";
    classes += '\0';
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, shown.xid, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING,
                        8, static_cast<uint32_t>(classes.size()), classes.data());
  }
  xcb_map_window(conn, shown.xid);
  // A pop-up leaves the X focus where it is; KeyTarget still brings it the keys when it holds the
  // thread's focus.
  if (!shown.popup)
    xcb_set_input_focus(conn, XCB_INPUT_FOCUS_POINTER_ROOT, shown.xid, XCB_CURRENT_TIME);
  shown.rect = rect;
  shown.mapped = true;
  shown.target = cairo_xcb_surface_create(conn, shown.xid, visual, width, height);
  // Marks the whole tree out of date so that the first Compose paints it; that call also makes the
  // back surface, which is still null here.
  if (CWnd* object = CWnd::FromHandlePermanent(window)) InvalidateTree(object);
}

// Brings the X windows in line with the records in two passes: first it drops those whose record
// is gone or hidden, then it creates or updates one for each visible top-level record.
void UiPresenter::Impl::Reconcile() {
  const std::vector<HWND> tops = UiEnumTopLevelWindows();
  // Records that are gone or hidden lose their X windows.
  for (auto it = windows.begin(); it != windows.end();) {
    const bool keep = IsWindow(it->first) && IsWindowVisible(it->first);
    if (keep) {
      ++it;
      continue;
    }
    Forget(it->second);
    it = windows.erase(it);
  }
  for (HWND window : tops) {
    if (!IsWindowVisible(window)) continue;
    RECT rect;
    GetWindowRect(window, &rect);
    // A record without area gets no X window yet, and one already shown keeps its last size and
    // title until it has area again.
    if (rect.right <= rect.left || rect.bottom <= rect.top) continue;
    auto it = windows.find(window);
    if (it == windows.end()) {
      Show(window, rect);
      continue;
    }
    Shown& shown = it->second;
    // A caption that changes (a drawing's "*", the logged-in user) shows at once.
    SetTitle(shown, window);
    // The stored rectangle is what the X window is known to have. OnConfigure stores a new one
    // before it moves the record, so a move made by the user is not sent back to X from here.
    if (!SameRect(rect, shown.rect)) {
      // Again in mask bit order. A negative position survives the cast, as X reads it back as
      // signed: -10 travels as 0xFFFFFFF6.
      const uint32_t values[] = {static_cast<uint32_t>(rect.left), static_cast<uint32_t>(rect.top),
                                 static_cast<uint32_t>(rect.right - rect.left),
                                 static_cast<uint32_t>(rect.bottom - rect.top)};
      xcb_configure_window(conn, shown.xid,
                           XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                               XCB_CONFIG_WINDOW_HEIGHT,
                           values);
      shown.rect = rect;
    }
  }
}

// Paints what is out of date, builds the frame in the back surface and copies it to the X window
// in one step, so half-drawn frames do not show. Painting must come first, since the composition
// only copies the pictures the windows already have.
void UiPresenter::Impl::Compose(HWND window, Shown& shown) {
  const int width = shown.rect.right - shown.rect.left;
  const int height = shown.rect.bottom - shown.rect.top;
  if (width <= 0 || height <= 0) return;
  CWnd* object = CWnd::FromHandlePermanent(window);
  if (object) PaintTree(object);
  // True on the first frame and after a size change. Cairo does not notice that an X window was
  // resized, so the target is told here; otherwise it would keep drawing within the old size.
  if (!shown.back || cairo_image_surface_get_width(shown.back) != width ||
      cairo_image_surface_get_height(shown.back) != height) {
    if (shown.back) cairo_surface_destroy(shown.back);
    shown.back = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_xcb_surface_set_size(shown.target, width, height);
  }
  cairo_t* cr = cairo_create(shown.back);
  // The window colour under pictures that leave parts of themselves unpainted.
  cairo_set_source_rgb(cr, 240 / 255.0, 240 / 255.0, 240 / 255.0);
  cairo_paint(cr);
  if (object) {
    if (UiPlainLookDraws(*object)) {
      UiPlainLookDraw(cr, *object);
    } else if (CBitmap* picture = object->WindowPicture();
               picture && picture->CairoSurface() &&
               UiSurfaceEverSelected(picture->CairoSurface())) {
      cairo_set_source_surface(cr, picture->CairoSurface(), 0, 0);
      cairo_paint(cr);
    }
    ComposeChildren(cr, object, shown.rect);
  }
  cairo_destroy(cr);
  cairo_surface_flush(shown.back);
  cairo_t* out = cairo_create(shown.target);
  // The frame replaces the window's old pixels instead of being blended over them.
  cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(out, shown.back, 0, 0);
  cairo_paint(out);
  cairo_destroy(out);
  cairo_surface_flush(shown.target);
}
