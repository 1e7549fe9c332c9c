/*
 * Builds one-image cursor files byte by byte, loads them with LoadCursorFromFile and reads size
 * and hot spot back through UiFileCursorInfo. The image bytes are filler, so the cases turn on the
 * directory and on the life of handles, not on pixels. Cursors registered under a module handle go
 * through the same read-back; they have to be entered before LoadCursor can find them, and are
 * gone once the module's table is removed.
 */
#include "platform/ui/CursorFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/ui/WinMessage.h"

namespace {

// A cursor file of one image: the directory header, one entry and `imageBytes` bytes of image.
std::string CursorFileBytes(int width, int hotX, int hotY, int imageBytes, int type = 2) {
  std::string bytes;
  // Low byte first, as the format stores numbers: 40 becomes 28 00.
  auto word = [&bytes](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  word(0);
  word(type);
  word(1);
  // Width and height share one value and take one byte each, so this helper makes square images of
  // at most 255.
  bytes += static_cast<char>(width);
  bytes += static_cast<char>(width);
  word(0);
  word(hotX);
  word(hotY);
  // The low and high halves of a 32-bit length; the high half is fixed at 0, so imageBytes has to
  // stay below 65536.
  word(imageBytes);
  word(0);
  // The image's offset: 6 bytes of header plus 16 of entry.
  word(22);
  word(0);
  bytes.append(static_cast<size_t>(imageBytes), '\x5A');
  return bytes;
}

TEST(CursorFile, ReadsTheSizeAndHotSpotOfTheFirstImage) {
  kvtest::TempFolder folder;
  const std::string path = folder.Write("hand.cur", CursorFileBytes(32, 5, 7, 40));
  HCURSOR cursor = LoadCursorFromFile(path.c_str());
  ASSERT_NE(cursor, nullptr);
  int width = 0, height = 0, hotX = 0, hotY = 0;
  ASSERT_TRUE(UiFileCursorInfo(cursor, &width, &height, &hotX, &hotY));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(hotX, 5);
  EXPECT_EQ(hotY, 7);
  // Its image is no bitmap: a cursor of that size, without pixels.
  EXPECT_FALSE(UiGetCursorImage(cursor, nullptr));
  EXPECT_EQ(UiCursorImageSerial(cursor), 0u);
  // Each load is a handle of its own.
  HCURSOR again = LoadCursorFromFile(std::wstring(path.begin(), path.end()).c_str());
  // The first cursor is still alive here, so different handles cannot come from a reused address.
  EXPECT_NE(again, cursor);
  EXPECT_TRUE(DestroyCursor(again));
  EXPECT_TRUE(DestroyCursor(cursor));
  // Destroyed: no cursor any more.
  EXPECT_FALSE(UiFileCursorInfo(cursor, nullptr, nullptr, nullptr, nullptr));
}

TEST(CursorFile, NoCursorForAFileThatIsNone) {
  kvtest::TempFolder folder;
  std::string truncated = CursorFileBytes(32, 0, 0, 40);
  // The whole file is 22 + 40 = 62 bytes; 30 leaves 8 image bytes while the entry still claims 40.
  truncated.resize(30);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"an icon", CursorFileBytes(32, 0, 0, 40, 1)},
      {"an image past the end", truncated},
      {"a header alone", CursorFileBytes(32, 0, 0, 0).substr(0, 6)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const std::string path = folder.Write("c.cur", c.bytes);
    EXPECT_EQ(LoadCursorFromFile(path.c_str()), nullptr) << c.name;
  }
  EXPECT_EQ(LoadCursorFromFile(folder.File("missing.cur").c_str()), nullptr);
}

TEST(CursorFile, DestroyingLeavesTheStandardCursorsAndRefusesOthers) {
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  EXPECT_TRUE(DestroyCursor(arrow));
  EXPECT_EQ(UiStandardCursorId(LoadCursor(nullptr, IDC_ARROW)), IDC_ARROW);
  EXPECT_FALSE(DestroyCursor(nullptr));
  // An address that was never given out as a cursor must be refused, not taken for one.
  int notACursor = 0;
  EXPECT_FALSE(DestroyCursor(&notACursor));
}

TEST(CursorFile, AModulesCursorResourceGivesANewCursorEachLoad) {
  int moduleAnchor = 0;
  const auto module = static_cast<HINSTANCE>(&moduleAnchor);
  struct Case {
    int width, height, hotX, hotY;
    BOOL entered;
  };
  // A hot spot must lie inside the image: row 31 of 32 is the last one accepted, while column 32
  // of 32 and row -1 are refused.
  const Case cases[] = {{32, 32, 16, 16, TRUE},
                        {48, 32, 0, 31, TRUE},
                        {0, 32, 0, 0, FALSE},
                        {32, 32, 32, 0, FALSE},
                        {32, 32, 0, -1, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << "x" << c.height << " at " << c.hotX << "," << c.hotY);
    // Every case uses number 4013, so the 48x32 entry must replace the 32x32 one for its sizes to
    // read back.
    EXPECT_EQ(UiAddCursorResource(module, 4013, c.width, c.height, c.hotX, c.hotY), c.entered);
    if (!c.entered) continue;
    HCURSOR first = LoadCursor(module, 4013);
    HCURSOR second = LoadCursor(module, 4013);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The hot spot starts at -1 so that an expected 0 proves the call wrote it.
    int width = 0, height = 0, hotX = -1, hotY = -1;
    ASSERT_TRUE(UiFileCursorInfo(first, &width, &height, &hotX, &hotY));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(hotX, c.hotX);
    EXPECT_EQ(hotY, c.hotY);
    EXPECT_EQ(UiStandardCursorId(first), 0u);
    EXPECT_TRUE(DestroyCursor(first));
    EXPECT_FALSE(DestroyCursor(first));
    EXPECT_TRUE(UiFileCursorInfo(second, nullptr, nullptr, nullptr, nullptr));
    EXPECT_TRUE(DestroyCursor(second));
  }
  // Another number, another module, or the module's table forgotten: none.
  EXPECT_EQ(LoadCursor(module, 4011), nullptr);
  int otherAnchor = 0;
  EXPECT_EQ(LoadCursor(static_cast<HINSTANCE>(&otherAnchor), 4013), nullptr);
  UiRemoveCursorResources(module);
  EXPECT_EQ(LoadCursor(module, 4013), nullptr);
}

}  // namespace
