// What the desktop kernel tells of a file by its content: DWF heads and a small BMP written
// byte by byte.
#include "kernel/desktop/KvFileKinds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/TempFolder.h"

namespace {

CString Path(const std::string& utf8) { return CString(utf8.c_str()); }

TEST(KvFileKinds, ADwfFileIsToldByItsHead) {
  kvtest::TempFolder folder("KvFileKinds");
  // The name does not decide: "plan" has no extension and still counts as DWF by its first bytes,
  // while the four characters "(DWF" alone are too few.
  const struct {
    const char* name;
    const char* bytes;
    bool dwf;
  } rows[] = {
      {"plan", "(DWF V06.00)PK", true},
      {"plan.dwf", "(DWF V00.55)", true},
      {"short", "(DWF", false},
      {"drawing.dxf", "  0\r\nSECTION\r\n", false},
      {"empty", "", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KvT::IsDwfFile(Path(folder.Write(row.name, row.bytes))), row.dwf);
  }
  // A file that is not there and an empty path both answer false, like a file of another kind.
  EXPECT_FALSE(KvT::IsDwfFile(Path(folder / "missing")));
  EXPECT_FALSE(KvT::IsDwfFile(CString()));
}

// A 3 x 2 BMP of 24 bits a pixel (rows padded to 4 bytes).
std::string SmallBmp() {
  std::string b = "BM";
  // BMP numbers are stored low byte first, so 78 goes out as 4E 00 00 00 whatever the byte order
  // of the machine.
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto put16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>(v >> 8));
  };
  const uint32_t rowBytes = 12;  // 3 pixels * 3 bytes, padded to 12
  // The pixels start after a 14-byte file header and a 40-byte info header, 14 + 40 = 54; two rows
  // of 12 bytes bring the file to 78.
  put32(54 + rowBytes * 2);
  put32(0);
  put32(54);
  put32(40);
  put32(3);
  put32(2);
  put16(1);
  put16(24);
  put32(0);
  put32(rowBytes * 2);
  put32(2835);
  put32(2835);
  put32(0);
  put32(0);
  b.append(rowBytes * 2, '\x7f');
  return b;
}

TEST(KvFileKinds, APictureGivesItsPixelSize) {
  kvtest::TempFolder folder("KvImageSize");
  int width = -1;
  int height = -1;
  ASSERT_TRUE(KvT::GetImageSize(Path(folder.Write("small.bmp", SmallBmp())), width, height));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // A refused file must leave the outputs alone: both start at 10 here and are still 10 after the
  // two failures.
  width = height = 10;
  EXPECT_FALSE(KvT::GetImageSize(Path(folder.Write("not.png", "no picture")), width, height));
  EXPECT_FALSE(KvT::GetImageSize(Path(folder / "missing.png"), width, height));
  EXPECT_EQ(width, 10);
  EXPECT_EQ(height, 10);
}

}  // namespace
