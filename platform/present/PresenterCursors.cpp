// The pointer over the presenter's windows: the thread's cursor (GetCursor) as an X cursor. The
// standard cursors are glyphs of the cursor font, a picture cursor is made through the render
// extension from its pixels, and no cursor hides the pointer, as the control draws its own
// cross-hair. Each X cursor is made once and kept until the presenter goes.
#include <xcb/render.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/present/PresenterImpl.h"
#include "platform/ui/CursorFile.h"

namespace {

// Keys of picture cursors carry this bit above their serial; standard ids and 0 stay below.
constexpr uint64_t kPictureKey = uint64_t{1} << 63;
// Made picture cursors kept at most; past it the kept ones are freed (a window showing one
// keeps it: the server frees a cursor only once nothing uses it).
constexpr size_t kMaxPictureCursors = 64;
// Bytes of pixels in one image request, well below the smallest request limit.
constexpr size_t kMaxPutBytes = 65536;

bool IsArgb32(const xcb_render_pictforminfo_t& format) {
  const xcb_render_directformat_t& d = format.direct;
  return format.type == XCB_RENDER_PICT_TYPE_DIRECT && format.depth == 32 && d.alpha_shift == 24 &&
         d.alpha_mask == 0xFF && d.red_shift == 16 && d.red_mask == 0xFF && d.green_shift == 8 &&
         d.green_mask == 0xFF && d.blue_shift == 0 && d.blue_mask == 0xFF;
}

// The pixels as the server lays out a 32-bit image.
std::vector<uint8_t> ServerBytes(const std::vector<uint32_t>& argb, bool lsbFirst) {
  std::vector<uint8_t> bytes(argb.size() * 4);
  for (size_t i = 0; i < argb.size(); ++i) {
    const uint32_t p = argb[i];
    for (int b = 0; b < 4; ++b)
      bytes[4 * i + static_cast<size_t>(b)] =
          static_cast<uint8_t>(p >> (lsbFirst ? 8 * b : 8 * (3 - b)));
  }
  return bytes;
}

}  // namespace

uint32_t UiPresenter::Impl::ArgbFormat() {
  if (renderChecked) return argbFormat;
  renderChecked = true;
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(conn, &xcb_render_id);
  if (render == nullptr || !render->present) return 0;
  // Cursors from pictures came with version 0.5.
  xcb_render_query_version_reply_t* version =
      xcb_render_query_version_reply(conn, xcb_render_query_version(conn, 0, 11), nullptr);
  const bool cursors =
      version != nullptr && (version->major_version > 0 || version->minor_version >= 5);
  free(version);
  if (!cursors) return 0;
  xcb_render_query_pict_formats_reply_t* formats =
      xcb_render_query_pict_formats_reply(conn, xcb_render_query_pict_formats(conn), nullptr);
  if (formats == nullptr) return 0;
  for (auto it = xcb_render_query_pict_formats_formats_iterator(formats); it.rem;
       xcb_render_pictforminfo_next(&it)) {
    if (IsArgb32(*it.data)) {
      argbFormat = it.data->id;
      break;
    }
  }
  free(formats);
  return argbFormat;
}

xcb_cursor_t UiPresenter::Impl::PictureCursor(HCURSOR handle, uint64_t serial) {
  if (auto it = pictureCursors.find(serial); it != pictureCursors.end()) return it->second;
  UiCursorImage image;
  // Destroyed by another thread since its serial was read: the arrow stands in.
  if (!UiGetCursorImage(handle, &image) || image.serial != serial) return 0;
  const auto width = static_cast<uint16_t>(image.width);
  const auto height = static_cast<uint16_t>(image.height);
  xcb_pixmap_t pixmap = xcb_generate_id(conn);
  xcb_create_pixmap(conn, 32, pixmap, screen->root, width, height);
  xcb_gcontext_t gc = xcb_generate_id(conn);
  xcb_create_gc(conn, gc, pixmap, 0, nullptr);
  const std::vector<uint8_t> bytes =
      ServerBytes(image.argb, xcb_get_setup(conn)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const size_t rowsPerPut = std::max<size_t>(1, kMaxPutBytes / rowBytes);
  for (size_t y = 0; y < height; y += rowsPerPut) {
    const size_t rows = std::min<size_t>(rowsPerPut, height - y);
    xcb_put_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, width, static_cast<uint16_t>(rows),
                  0, static_cast<int16_t>(y), 0, 32, static_cast<uint32_t>(rows * rowBytes),
                  bytes.data() + y * rowBytes);
  }
  xcb_render_picture_t picture = xcb_generate_id(conn);
  xcb_render_create_picture(conn, picture, pixmap, argbFormat, 0, nullptr);
  xcb_cursor_t cursor = xcb_generate_id(conn);
  // The server refuses a hot spot outside the picture; a file may state one.
  xcb_render_create_cursor(conn, cursor, picture,
                           static_cast<uint16_t>(std::clamp(image.hotX, 0, image.width - 1)),
                           static_cast<uint16_t>(std::clamp(image.hotY, 0, image.height - 1)));
  xcb_render_free_picture(conn, picture);
  xcb_free_gc(conn, gc);
  xcb_free_pixmap(conn, pixmap);
  if (pictureCursors.size() >= kMaxPictureCursors) {
    for (auto& [kept, made] : pictureCursors) xcb_free_cursor(conn, made);
    pictureCursors.clear();
  }
  pictureCursors[serial] = cursor;
  return cursor;
}

xcb_cursor_t UiPresenter::Impl::CursorFor(uintptr_t id) {
  if (auto it = cursors.find(id); it != cursors.end()) return it->second;
  xcb_cursor_t cursor = xcb_generate_id(conn);
  if (id == 0) {
    // No cursor: the control draws its own cross-hair, so the pointer is an empty picture. A new
    // pixmap's content is undefined, so its one pixel is cleared first.
    xcb_pixmap_t empty = xcb_generate_id(conn);
    xcb_create_pixmap(conn, 1, empty, screen->root, 1, 1);
    xcb_gcontext_t gc = xcb_generate_id(conn);
    const uint32_t zero = 0;
    xcb_create_gc(conn, gc, empty, XCB_GC_FOREGROUND, &zero);
    const xcb_rectangle_t all{0, 0, 1, 1};
    xcb_poly_fill_rectangle(conn, empty, gc, 1, &all);
    xcb_free_gc(conn, gc);
    xcb_create_cursor(conn, cursor, empty, empty, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(conn, empty);
  } else {
    static const struct {
      uintptr_t id;
      uint16_t glyph;
    } kGlyphs[] = {{IDC_ARROW, 68},    {IDC_IBEAM, 152},   {IDC_WAIT, 150},   {IDC_CROSS, 34},
                   {IDC_SIZENWSE, 14}, {IDC_SIZENESW, 12}, {IDC_SIZEWE, 108}, {IDC_SIZENS, 116},
                   {IDC_SIZEALL, 52},  {IDC_NO, 0},        {IDC_HAND, 60}};
    uint16_t glyph = 68;
    for (const auto& row : kGlyphs)
      if (row.id == id) glyph = row.glyph;
    xcb_font_t font = xcb_generate_id(conn);
    xcb_open_font(conn, font, 6, "cursor");
    xcb_create_glyph_cursor(conn, cursor, font, font, glyph, static_cast<uint16_t>(glyph + 1), 0, 0,
                            0, 0xFFFF, 0xFFFF, 0xFFFF);
    xcb_close_font(conn, font);
  }
  cursors[id] = cursor;
  return cursor;
}

void UiPresenter::Impl::ApplyCursor() {
  HCURSOR current = GetCursor();
  uint64_t key = 0;
  if (current != nullptr) {
    const uintptr_t id = UiStandardCursorId(current);
    const uint64_t serial = id == 0 ? UiCursorImageSerial(current) : 0;
    // A cursor without pixels, or a server without render, shows the arrow.
    if (id != 0)
      key = id;
    else if (serial != 0 && ArgbFormat() != 0)
      key = kPictureKey | serial;
    else
      key = IDC_ARROW;
  }
  xcb_cursor_t made = 0;
  for (auto& [window, shown] : windows) {
    if (!shown.mapped || shown.cursor == key) continue;
    if (made == 0) {
      if (key & kPictureKey) made = PictureCursor(current, key & ~kPictureKey);
      if (made == 0) made = CursorFor((key & kPictureKey) ? IDC_ARROW : key);
    }
    const uint32_t value = made;
    xcb_change_window_attributes(conn, shown.xid, XCB_CW_CURSOR, &value);
    shown.cursor = key;
  }
}
