#include "platform/ui/CursorFile.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"
#include "platform/ui/WinMessage.h"

namespace {

// A cursor file of one image: the directory header, one entry and `imageBytes` bytes of image.
std::string CursorFileBytes(int width, int hotX, int hotY, int imageBytes, int type = 2) {
  std::string bytes;
  auto word = [&bytes](int value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
  };
  word(0);
  word(type);
  word(1);
  bytes += static_cast<char>(width);
  bytes += static_cast<char>(width);
  word(0);
  word(hotX);
  word(hotY);
  word(imageBytes);
  word(0);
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
  // Each load is a handle of its own.
  HCURSOR again = LoadCursorFromFile(std::wstring(path.begin(), path.end()).c_str());
  EXPECT_NE(again, cursor);
  EXPECT_TRUE(DestroyCursor(again));
  EXPECT_TRUE(DestroyCursor(cursor));
  // Destroyed: no cursor any more.
  EXPECT_FALSE(UiFileCursorInfo(cursor, nullptr, nullptr, nullptr, nullptr));
}

TEST(CursorFile, NoCursorForAFileThatIsNone) {
  kvtest::TempFolder folder;
  std::string truncated = CursorFileBytes(32, 0, 0, 40);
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
  int notACursor = 0;
  EXPECT_FALSE(DestroyCursor(&notACursor));
}

}  // namespace
