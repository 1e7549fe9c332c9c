// The pointer over a presented window shows the thread's cursor: picture cursors with their own
// pixels and hot spot, the standard cursors as the cursor font's glyphs, and no cursor as none.
// The test reads the pointer's image back over its own connection (XFixes).
#include <xcb/xfixes.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/present/tests/PresenterTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CursorFile.h"

namespace {

// The pointer's cursor as the server shows it.
struct PointerImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  uint32_t serial = 0;  // the server's number of the X cursor
  std::vector<uint32_t> argb;

  bool AllTransparent() const {
    for (uint32_t p : argb)
      if ((p >> 24) != 0) return false;
    return true;
  }
};

PointerImage ReadPointerImage(const std::string& display) {
  PointerImage image;
  xcb_connection_t* conn = xcb_connect(display.c_str(), nullptr);
  if (!xcb_connection_has_error(conn)) {
    // The server answers an XFixes request only once the version was agreed.
    free(xcb_xfixes_query_version_reply(conn, xcb_xfixes_query_version(conn, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t* reply =
        xcb_xfixes_get_cursor_image_reply(conn, xcb_xfixes_get_cursor_image(conn), nullptr);
    if (reply != nullptr) {
      image.width = reply->width;
      image.height = reply->height;
      image.hotX = reply->xhot;
      image.hotY = reply->yhot;
      image.serial = reply->cursor_serial;
      const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply);
      image.argb.assign(pixels, pixels + xcb_xfixes_get_cursor_image_cursor_image_length(reply));
      free(reply);
    }
  }
  xcb_disconnect(conn);
  return image;
}

void Put16(std::string& bytes, uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// A cursor file of one 32-bit image with alpha (straight 0xAARRGGBB, rows from the top).
std::string AlphaCursorFile(int width, int height, int hotX, int hotY,
                            const std::function<uint32_t(int, int)>& pixel) {
  std::string dib;
  for (uint32_t v : {40u, static_cast<uint32_t>(width), static_cast<uint32_t>(2 * height)})
    Put32(dib, v);
  Put16(dib, 1);
  Put16(dib, 32);
  for (int i = 0; i < 6; ++i) Put32(dib, 0);
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) Put32(dib, pixel(x, y));
  dib.append(static_cast<size_t>((width + 31) / 32 * 4 * height), '\0');
  std::string file;
  for (uint32_t v : {0u, 2u, 1u}) Put16(file, v);
  file += static_cast<char>(width);
  file += static_cast<char>(height);
  Put16(file, 0);
  Put16(file, static_cast<uint32_t>(hotX));
  Put16(file, static_cast<uint32_t>(hotY));
  Put32(file, static_cast<uint32_t>(dib.size()));
  Put32(file, 22);
  return file + dib;
}

class PresenterCursorTest : public PresenterTest {
 protected:
  void SetUp() override {
    PresenterTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(frame.CreateEx(0, _T("KvPresentFrame"), _T("cursors"), WS_VISIBLE,
                               RECT{100, 100, 420, 340}, nullptr, 0));
    presenter->Present();
    presenter->Sync();
    ASSERT_EQ(Xdotool({"mousemove", "260", "220"}), 0);
  }
  void TearDown() override {
    SetCursor(nullptr);
    frame.DestroyWindow();
    PresenterTest::TearDown();
  }
  // Makes the cursor the thread's, presents, and reads the pointer back once the server has it.
  PointerImage Show(HCURSOR cursor) {
    SetCursor(cursor);
    presenter->Present();
    presenter->Sync();
    return ReadPointerImage(Display());
  }

  CWnd frame;
};

TEST_F(PresenterCursorTest, APictureCursorShowsItsPixelsAndHotSpot) {
  kvtest::TempFolder folder;
  // More than two colours and partial alpha, so that the server keeps the picture as it is.
  const std::string file = AlphaCursorFile(32, 24, 5, 19, [](int x, int y) -> uint32_t {
    if (y < 8) return 0xFFFF0000u;
    if (y < 16) return x < 16 ? 0x800000FFu : 0x00000000u;
    return 0xFF00FF00u | static_cast<uint32_t>(x * 8);
  });
  const uint8_t ands[] = {0x0F, 0xF0, 0x00, 0x00, 0xFF, 0xFF};
  const uint8_t xors[] = {0x00, 0xFF, 0xF0, 0xF0, 0x00, 0x00};
  UiImage colour;
  colour.width = 20;
  colour.height = 10;
  colour.pixels.assign(200, 0xC0FFFF00u);
  colour.pixels[0] = 0xFF000080u;
  // The largest picture, more than one image request holds: every row must arrive.
  UiImage largest;
  largest.width = largest.height = 256;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      largest.pixels.push_back(0xFF000000u | static_cast<uint32_t>(y << 16 | x << 8 | (x ^ y)));
  const struct {
    const char* name;
    HCURSOR cursor;
  } cases[] = {
      {"a cursor file", LoadCursorFromFile(folder.Write("p.cur", file).c_str())},
      {"masks", CreateCursor(nullptr, 15, 2, 16, 3, ands, xors)},
      {"a colour picture", UiCreateColorCursor(colour, nullptr, 19, 0)},
      {"the largest picture", UiCreateColorCursor(largest, nullptr, 128, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.cursor, nullptr);
    UiCursorImage expected;
    ASSERT_TRUE(UiGetCursorImage(c.cursor, &expected));
    const PointerImage shown = Show(c.cursor);
    EXPECT_EQ(shown.width, expected.width);
    EXPECT_EQ(shown.height, expected.height);
    EXPECT_EQ(shown.hotX, expected.hotX);
    EXPECT_EQ(shown.hotY, expected.hotY);
    EXPECT_EQ(shown.argb, expected.argb);
  }
  // The file's pixels as premultiplied values, not only as the stand-in has them.
  const PointerImage file0 = Show(cases[0].cursor);
  ASSERT_EQ(file0.argb.size(), 32u * 24u);
  EXPECT_EQ(file0.argb[0], 0xFFFF0000u);
  EXPECT_EQ(file0.argb[10 * 32 + 3], 0x80000080u);
  EXPECT_EQ(file0.argb[10 * 32 + 20], 0u);
  // Shown again after another: the X cursor made the first time.
  const PointerImage arrow = Show(LoadCursor(nullptr, IDC_ARROW));
  EXPECT_NE(arrow.serial, file0.serial);
  EXPECT_EQ(Show(cases[0].cursor).serial, file0.serial);
  SetCursor(nullptr);
  for (const auto& c : cases) DestroyCursor(c.cursor);
}

TEST_F(PresenterCursorTest, StandardCursorsAreGlyphsAndNoCursorHidesThePointer) {
  UiImage picture;
  picture.width = 8;
  picture.height = 8;
  picture.pixels.assign(64, 0xFF00FF00u);
  HCURSOR green = UiCreateColorCursor(picture, nullptr, 0, 0);
  ASSERT_NE(green, nullptr);
  // A size alone has no pixels: it shows as the arrow.
  int moduleAnchor = 0;
  const auto module = static_cast<HINSTANCE>(&moduleAnchor);
  ASSERT_TRUE(UiAddCursorResource(module, 4001, 32, 32, 16, 16));
  HCURSOR sized = UiLoadCursorResource(module, 4001);
  const PointerImage arrow = Show(LoadCursor(nullptr, IDC_ARROW));
  const PointerImage cross = Show(LoadCursor(nullptr, IDC_CROSS));
  const struct {
    const char* name;
    HCURSOR cursor;
    bool hidden;
    const PointerImage* same;  // the image it must match, if any
  } cases[] = {
      {"arrow", LoadCursor(nullptr, IDC_ARROW), false, &arrow},
      {"cross", LoadCursor(nullptr, IDC_CROSS), false, &cross},
      {"I-beam", LoadCursor(nullptr, IDC_IBEAM), false, nullptr},
      {"no cursor", nullptr, true, nullptr},
      {"a resource without pixels", sized, false, &arrow},
  };
  ASSERT_GT(arrow.width, 1);
  EXPECT_FALSE(arrow.AllTransparent());
  EXPECT_NE(cross.argb, arrow.argb);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // From a picture each time, so that every case is a change of cursor.
    const PointerImage before = Show(green);
    EXPECT_EQ(before.argb, std::vector<uint32_t>(64, 0xFF00FF00u));
    const PointerImage shown = Show(c.cursor);
    EXPECT_EQ(shown.AllTransparent(), c.hidden);
    EXPECT_NE(shown.argb, before.argb);
    if (c.same != nullptr) {
      EXPECT_EQ(shown.serial, c.same->serial);
    }
  }
  SetCursor(nullptr);
  DestroyCursor(green);
  DestroyCursor(sized);
  UiRemoveCursorResources(module);
}

}  // namespace
