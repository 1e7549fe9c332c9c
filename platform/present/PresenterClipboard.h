#pragma once
// Text of the clipboard through the X CLIPBOARD selection while a presenter runs: a text stored
// in the clipboard makes the presenter the selection's owner, serving UTF8_STRING, TEXT and
// STRING from the store; a text read while another X client owns the selection is asked of that
// client (within 1 s) and goes into the store. The drawing's own format never leaves the store.
#include <xcb/xcb.h>

#include <deque>
#include <string>

#include "platform/ui/Clipboard.h"

class PresenterClipboard : public UiClipboardBridge {
 public:
  // Events that arrive while an answer is awaited and are not the clipboard's are kept in
  // `deferred` for the presenter to handle afterwards.
  PresenterClipboard(xcb_connection_t* conn, xcb_screen_t* screen,
                     std::deque<xcb_generic_event_t*>& deferred);
  ~PresenterClipboard() override;
  PresenterClipboard(const PresenterClipboard&) = delete;
  PresenterClipboard& operator=(const PresenterClipboard&) = delete;

  void TextStored() override;
  bool ForeignText(std::string& utf8) override;
  // Selection requests and clears for the presenter's window; true when the event was one.
  bool Handle(const xcb_generic_event_t* event);

 private:
  xcb_atom_t Atom(const char* name) const;
  void Serve(const xcb_selection_request_event_t& request);
  bool ReadAnswer(std::string& utf8);

  xcb_connection_t* m_conn;
  std::deque<xcb_generic_event_t*>& m_deferred;
  xcb_window_t m_window = 0;
  xcb_atom_t m_clipboard = 0, m_utf8 = 0, m_text = 0, m_targets = 0, m_property = 0, m_incr = 0;
};
