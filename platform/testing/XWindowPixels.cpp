/*
 * Talks to an X server to copy a window's pixels, find its place on the screen and ask it to
 * close. Each of these calls opens its own connection and closes it before returning, so no state
 * is shared between them. The copied pixels live in a plain structure that can be counted or
 * written as a PNG after the connection is gone.
 */
#include "platform/testing/XWindowPixels.h"

#include <cairo/cairo.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace kvtest {
namespace {

// Makes the atom if the server does not have it yet (the 0 is only_if_exists); no reply gives
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  free(r);
  return atom;
}

}  // namespace

// Positions outside the picture reach the matcher as 0xFFFFFFFF, which differs from a white pixel,
// 0x00FFFFFF.
int Count(const XWindowPixels& pixels, int left, int top, int right, int bottom,
          bool (*match)(uint32_t)) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) n += match(pixels.At(x, y)) ? 1 : 0;
  return n;
}

XWindowPixels ReadXWindow(const std::string& display, uint32_t window) {
  XWindowPixels out;
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  // xcb_connect gives a connection object even on failure, and that too must be released with
  // xcb_disconnect.
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return out;
  }
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (g) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, g->width, g->height, ~0u),
        nullptr);
    // A 24-bit screen gives 32 bits a pixel, blue first.
    if (image && image->depth >= 24 &&
        xcb_get_image_data_length(image) >= g->width * g->height * 4) {
      // The size is set only once the image has passed the checks, so an earlier failure leaves
      // the picture empty.
      out.width = g->width;
      out.height = g->height;
      const uint8_t* data = xcb_get_image_data(image);
      out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
      for (size_t i = 0; i < out.rgb.size(); ++i) {
        uint32_t v;
        std::memcpy(&v, data + i * 4, 4);
        // Clears the unused top byte so that colours compare exactly: 0xFF302010 becomes
        // 0x00302010.
        out.rgb[i] = v & 0x00FFFFFFu;
      }
    }
    free(image);
    free(g);
  }
  xcb_disconnect(c);
  return out;
}

bool XWindowPixels::WritePng(const std::string& path) const {
  if (width <= 0 || height <= 0) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Cairo's RGB24 pixel is also a 32-bit word with red above green above blue, so rows copy
  // unchanged. They go one by one because the stride may exceed width * 4.
  for (int y = 0; y < height; ++y)
    std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                static_cast<size_t>(width) * 4);
  cairo_surface_mark_dirty(s);
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool XWindowGeometry(const std::string& display, uint32_t window, int* x, int* y, int* width,
                     int* height) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool ok = false;
  if (!xcb_connection_has_error(c)) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (g) {
      // The geometry reply gives a position relative to the parent, which may be a window
      // manager's frame; translating the window's (0, 0) to the root gives the screen position.
      xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, window, g->root, 0, 0), nullptr);
      if (t) {
        *x = t->dst_x;
        *y = t->dst_y;
        *width = g->width;
        *height = g->height;
        ok = true;
        free(t);
      }
      free(g);
    }
  }
  xcb_disconnect(c);
  return ok;
}

bool SendXDeleteWindow(const std::string& display, uint32_t window) {
  xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
  bool ok = false;
  if (!xcb_connection_has_error(c)) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = window;
    e.type = Atom(c, "WM_PROTOCOLS");
    e.data.data32[0] = Atom(c, "WM_DELETE_WINDOW");
    e.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    // A round trip: the server has handled the request before the connection closes.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // Says that the connection held, not that the window has closed.
    ok = !xcb_connection_has_error(c);
  }
  xcb_disconnect(c);
  return ok;
}

}  // namespace kvtest
