#pragma once
// The presenter's state, shared by its parts: the connection, the X window of each shown
// top-level record, and what input needs between events (the last press for double clicks).
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "platform/present/UiPresenter.h"

struct _cairo_surface;
class PresenterClipboard;
class CDialog;
class CWnd;

struct UiPresenter::Impl {
  struct Shown {
    xcb_window_t xid = 0;
    RECT rect{0, 0, 0, 0};  // as the X window has it
    bool mapped = false;
    bool popup = false;
    _cairo_surface* back = nullptr;    // the composed frame
    _cairo_surface* target = nullptr;  // the X window's own surface
    uint64_t cursor = ~uint64_t{0};    // the key of the cursor shown in it
    std::string title;                 // as the X window has it
    bool titled = false;
  };

  xcb_connection_t* conn = nullptr;
  xcb_screen_t* screen = nullptr;
  xcb_visualtype_t* visual = nullptr;
  xcb_key_symbols_t* keys = nullptr;
  int wakeFd = -1;
  bool installed = false;
  UiInputSource* previous = nullptr;
  bool (*previousAnswer)(CDialog&) = nullptr;
  int (*previousAsker)(HWND, const std::string&, const std::string&, UINT) = nullptr;
  std::map<HWND, Shown> windows;
  std::map<uintptr_t, xcb_cursor_t> cursors;
  // Picture cursors made through render, by the serial of their pictures; the render format
  // they are made in (0: render missing, so they show as the arrow), asked for once.
  std::map<uint64_t, xcb_cursor_t> pictureCursors;
  bool renderChecked = false;
  uint32_t argbFormat = 0;
  xcb_atom_t wmProtocols = 0, wmDeleteWindow = 0, netWmName = 0, utf8String = 0, wmTransientFor = 0,
             netWorkArea = 0;
  // The clipboard's text through the X selection while installed, and the events that came
  // while it awaited another client's answer.
  std::unique_ptr<PresenterClipboard> clipboard;
  std::deque<xcb_generic_event_t*> deferred;
  // The last button press, for double clicks.
  uint8_t lastButton = 0;
  ULONGLONG lastPressTime = 0;
  POINT lastPressAt{0, 0};

  ~Impl();
  xcb_atom_t Atom(const char* name);
  // Windows (PresenterWindows.cpp).
  void Reconcile();
  void Show(HWND window, const RECT& rect);
  void Forget(Shown& shown);
  void Compose(HWND window, Shown& shown);
  // Gives the X window the record's text as its title, when it has another one.
  void SetTitle(Shown& shown, HWND window);
  // Cursors (PresenterCursors.cpp).
  void ApplyCursor();
  xcb_cursor_t CursorFor(uintptr_t id);
  xcb_cursor_t PictureCursor(HCURSOR handle, uint64_t serial);
  uint32_t ArgbFormat();
  HWND RecordOf(xcb_window_t xid) const;
  // Input (PresenterInput.cpp); true when the event was one of ours.
  bool Handle(xcb_generic_event_t* event);
  void OnButton(HWND top, const xcb_button_press_event_t* e, bool press);
  void OnMotion(HWND top, const xcb_motion_notify_event_t* e);
  void OnKey(HWND top, const xcb_key_press_event_t* e, bool press);
  void OnConfigure(HWND top, const xcb_configure_notify_event_t* e);
  HWND MouseTarget(HWND top, POINT screen) const;
  HWND KeyTarget(HWND top) const;
};

// Whether the window lies in the tree of the top-level record (itself or a child of it).
bool UiPresenterInTree(HWND window, HWND top);
