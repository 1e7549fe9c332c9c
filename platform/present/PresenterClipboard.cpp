/*
 * Exchanges clipboard text with other X clients through one hidden window, which is both the owner
 * when text is offered and the requestor when text is fetched. Storing text only claims the
 * selection; the text itself is looked up when a request reaches Handle and Serve. ForeignText
 * asks the current owner and runs its own short event loop until the answer comes, still serving
 * requests meanwhile and queuing unrelated events in the shared deque. The presenter's event loop
 * has to pass its events to Handle, or other clients' pastes get no answer.
 */
#include "platform/present/PresenterClipboard.h"

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// How long a paste waits for another client's text.
constexpr int kAnswerMs = 1000;

// STRING is Latin-1: characters beyond it become '?'.
std::string Latin1Of(const std::string& utf8) {
  std::string latin1;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t code = c;
    size_t length = 1;
    if (c >= 0xF0) {
      length = 4;
    } else if (c >= 0xE0) {
      length = 3;
    } else if (c >= 0xC0) {
      length = 2;
      // Two-byte sequences cover all of Latin-1 beyond ASCII: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      if (i + 1 < utf8.size()) code = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
    }
    // The length test is needed because longer sequences leave the lead byte in code, and 0xE2
    // would pass as a Latin-1 character. Each such character becomes a single '?', as the index
    // skips its whole sequence.
    latin1 += code < 0x100 && length <= 2 ? static_cast<char>(code) : '?';
    i += length;
  }
  return latin1;
}

std::string Utf8OfLatin1(const std::string& latin1) {
  std::string utf8;
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and pass
  // as ASCII. 0xE9 becomes C3 A9.
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

PresenterClipboard::PresenterClipboard(xcb_connection_t* conn, xcb_screen_t* screen,
                                       std::deque<xcb_generic_event_t*>& deferred)
    : m_conn(conn), m_deferred(deferred) {
  m_window = xcb_generate_id(conn);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // The window is never mapped here. It takes no part in the display and only gives the selection
  // an owner and the answers a place to arrive.
  xcb_create_window(conn, XCB_COPY_FROM_PARENT, m_window, screen->root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  m_clipboard = Atom("CLIPBOARD");
  m_utf8 = Atom("UTF8_STRING");
  m_text = Atom("TEXT");
  m_targets = Atom("TARGETS");
  m_property = Atom("KV_CLIPBOARD_TEXT");
  m_incr = Atom("INCR");
}

PresenterClipboard::~PresenterClipboard() {
  xcb_destroy_window(m_conn, m_window);
  xcb_flush(m_conn);
}

xcb_atom_t PresenterClipboard::Atom(const char* name) const {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      m_conn, xcb_intern_atom(m_conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  // A failed request gives XCB_ATOM_NONE. Each call waits for the server's reply.
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(reply);
  return atom;
}

void PresenterClipboard::TextStored() {
  xcb_set_selection_owner(m_conn, m_window, m_clipboard, XCB_CURRENT_TIME);
  xcb_flush(m_conn);
}

bool PresenterClipboard::Handle(const xcb_generic_event_t* event) {
  // The top bit marks events sent by another client, so it is masked off: a sent SelectionNotify
  // arrives as 159 and not 31. The event is not freed here; that stays with the caller.
  const uint8_t type = event->response_type & 0x7F;
  if (type == XCB_SELECTION_REQUEST) {
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    if (request->owner != m_window) return false;
    Serve(*request);
    return true;
  }
  // Losing the selection needs no bookkeeping, as ForeignText asks the server for the owner each
  // time.
  if (type == XCB_SELECTION_CLEAR)
    return reinterpret_cast<const xcb_selection_clear_event_t*>(event)->owner == m_window;
  return false;
}

void PresenterClipboard::Serve(const xcb_selection_request_event_t& request) {
  // Old clients name no property: the target is the property then.
  const xcb_atom_t property = request.property != XCB_ATOM_NONE ? request.property : request.target;
  std::string text;
  bool served = false;
  if (request.selection == m_clipboard && request.target == m_targets) {
    const xcb_atom_t targets[] = {m_targets, m_utf8, m_text, XCB_ATOM_STRING};
    xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                        32, 4, targets);
    served = true;
  } else if (request.selection == m_clipboard && UiClipboardStoredText(text)) {
    const bool latin1 = request.target == XCB_ATOM_STRING;
    // Converted before the size check, so the limit applies to the bytes that are really sent.
    if (latin1) text = Latin1Of(text);
    // Texts beyond one request are refused rather than sent in parts.
    const size_t limit = static_cast<size_t>(xcb_get_maximum_request_length(m_conn)) * 4 - 64;
    if ((latin1 || request.target == m_utf8 || request.target == m_text) && text.size() < limit) {
      xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, request.requestor, property,
                          latin1 ? xcb_atom_t{XCB_ATOM_STRING} : m_utf8, 8,
                          static_cast<uint32_t>(text.size()), text.data());
      served = true;
    }
  }
  // The notice goes out even on refusal, with no property named, since the requestor waits for it.
  // It must follow the property change, as the requestor reads the property on receiving it.
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = served ? property : xcb_atom_t{XCB_ATOM_NONE};
  xcb_send_event(m_conn, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
  xcb_flush(m_conn);
}

bool PresenterClipboard::ForeignText(std::string& utf8) {
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(m_conn, xcb_get_selection_owner(m_conn, m_clipboard), nullptr);
  const xcb_window_t holder = owner != nullptr ? owner->owner : xcb_window_t{XCB_NONE};
  free(owner);
  // With no owner, or when this window is the owner, there is no foreign text; asking ourselves
  // would only return the store's own.
  if (holder == XCB_NONE || holder == m_window) return false;
  xcb_convert_selection(m_conn, m_window, m_clipboard, m_utf8, m_property, XCB_CURRENT_TIME);
  xcb_flush(m_conn);
  // One deadline covers the whole wait, so a stream of unrelated events cannot prolong it.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
  for (;;) {
    // The queue is emptied before poll, because xcb may already have read events from the socket,
    // and poll would not report those.
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
      const uint8_t type = event->response_type & 0x7F;
      if (type == XCB_SELECTION_NOTIFY &&
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->requestor == m_window) {
        // Read before the event is freed; a refusing owner names no property.
        const bool given =
            reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_ATOM_NONE;
        free(event);
        return given && ReadAnswer(utf8);
      }
      if (Handle(event))
        free(event);
      else
        m_deferred.push_back(event);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0 || xcb_connection_has_error(m_conn)) return false;
    pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
    // The result is not needed: after data, a timeout or a signal the loop looks at the queue and
    // the deadline again.
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

bool PresenterClipboard::ReadAnswer(std::string& utf8) {
  // The property is deleted once read to its end, leaving the window ready for the next answer.
  // The length counts 4-byte units, so up to 64 MiB are taken.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      m_conn,
      xcb_get_property(m_conn, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1u << 24),
      nullptr);
  if (reply == nullptr) return false;
  // A text sent in parts is not taken.
  const bool whole = reply->type != m_incr && reply->format == 8;
  // The value lies inside the reply, so it is copied before the reply is freed.
  const std::string bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                          static_cast<size_t>(xcb_get_property_value_length(reply)));
  const bool latin1 = reply->type == XCB_ATOM_STRING;
  free(reply);
  if (!whole) return false;
  utf8 = latin1 ? Utf8OfLatin1(bytes) : bytes;
  return true;
}
