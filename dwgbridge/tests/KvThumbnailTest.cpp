// Drawing previews: the BMP block of a DXF THUMBNAILIMAGE section, turned into a bitmap with
// the pixels Pillow sees, and headers that do not match their block giving no bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dwgbridge/KvThumbnail.h"
#include "dwgbridge/sdk/OdThumbnail.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/testing/TempFolder.h"

namespace {

// Writes BMP files of several depths with Pillow and prints each pixel as RRGGBB, row by row
// from the top.
const char kBitmapScript[] = R"(
import sys
from PIL import Image
folder = sys.argv[1]
w, h = 5, 3
base = Image.new("RGB", (w, h))
for y in range(h):
    for x in range(w):
        base.putpixel((x, y), (40 * x, 80 * y, 255 - 30 * x))
images = {
    "rgb": base,
    "pal": base.convert("P", palette=Image.ADAPTIVE, colors=16),
    "one": base.convert("1"),
}
for name, image in images.items():
    image.save("%s/%s.bmp" % (folder, name))
    rgb = image.convert("RGB")
    print(name, " ".join("%02x%02x%02x" % rgb.getpixel((x, y)) for y in range(h) for x in range(w)))
)";

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// A DXF text whose THUMBNAILIMAGE section holds the block, in lines of 127 bytes at most.
std::string DxfWithThumbnail(const std::string& block, size_t claimed) {
  std::string text = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n" +
                     std::to_string(claimed) + "\n";
  for (size_t at = 0; at < block.size(); at += 127)
    text += "310\n" + Hex(block.substr(at, 127)) + "\n";
  return text + "0\nENDSEC\n0\nEOF\n";
}

// The bitmap's pixels as RRGGBB from the top row down.
std::string Pixels(HBITMAP bitmap) {
  BITMAP info{};
  if (GetObject(bitmap, sizeof info, &info) == 0) return "no bitmap";
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  request.bmiHeader.biWidth = info.bmWidth;
  request.bmiHeader.biHeight = info.bmHeight;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  std::vector<uint8_t> bits(static_cast<size_t>(info.bmWidth * info.bmHeight * 4));
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.bmHeight), bits.data(), &request, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  std::string out;
  char cell[8];
  for (int y = info.bmHeight - 1; y >= 0; --y) {
    for (int x = 0; x < info.bmWidth; ++x) {
      const uint8_t* p = &bits[static_cast<size_t>((y * info.bmWidth + x) * 4)];
      std::snprintf(cell, sizeof cell, "%02x%02x%02x", p[2], p[1], p[0]);
      if (!out.empty()) out += ' ';
      out += cell;
    }
  }
  return out;
}

std::vector<uint8_t> BlockOf(const std::string& text) {
  OdMemoryStreamPtr stream = OdMemoryStream::createNew();
  stream->putBytes(text.data(), text.size());
  stream->seek(0);
  std::vector<uint8_t> bmp;
  odReadDxfThumbnail(stream.get(), bmp);
  return bmp;
}

TEST(Thumbnail, ABmpPreviewGivesPillowsPixelsAtEveryDepth) {
  if (bridgetest::RunPython("import PIL; print(1)").find('1') == std::string::npos)
    GTEST_SKIP() << "Pillow is not installed";
  kvtest::TempFolder folder("kvthumb");
  const std::string script = folder.Write("bitmaps.py", kBitmapScript);
  std::istringstream lines(bridgetest::RunPythonFile(script, {folder.Path()}));
  std::string name, expected;
  int seen = 0;
  while (lines >> name && std::getline(lines, expected)) {
    SCOPED_TRACE(name);
    expected.erase(0, 1);
    const std::string file = kvtest::ReadFile(folder / (name + ".bmp"));
    ASSERT_GT(file.size(), 14u);
    const std::string block = file.substr(14);  // the file header is not kept in a drawing
    const std::vector<uint8_t> bmp = BlockOf(DxfWithThumbnail(block, block.size()));
    ASSERT_EQ(bmp.size(), block.size());
    HBITMAP bitmap = KvBitmapFromDib(bmp.data(), bmp.size());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Pixels(bitmap), expected);
    DeleteObject(bitmap);
    ++seen;
  }
  EXPECT_EQ(seen, 3);
}

// A 2 x 2 bitmap at 8 bits per pixel with a two-colour table, laid out by hand.
std::vector<uint8_t> SmallDib() {
  std::vector<uint8_t> dib(40 + 8 + 8, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&dib[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&dib[at], &v, 2); };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  put16(12, 1);
  put16(14, 8);
  put32(32, 2);
  dib[40 + 2] = 0xFF;  // entry 0 red, entry 1 blue
  dib[44] = 0xFF;
  dib[48] = 1;  // bottom row: blue, red
  dib[52] = 0;
  dib[53] = 1;  // top row: red, blue
  return dib;
}

TEST(Thumbnail, HeadersThatDoNotMatchTheirBlockGiveNoBitmap) {
  {
    const std::vector<uint8_t> good = SmallDib();
    HBITMAP bitmap = KvBitmapFromDib(good.data(), good.size());
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Pixels(bitmap), "ff0000 0000ff 0000ff ff0000");
    DeleteObject(bitmap);
  }
  struct Case {
    const char* what;
    size_t at;  // where the field lies; 0 with a cut
    uint32_t value;
    int width;   // bytes of the field
    size_t cut;  // bytes taken off the end
  };
  const Case cases[] = {
      {"header larger than the block", 0, 4000, 4, 0},
      {"header smaller than its own fields", 0, 12, 4, 0},
      {"zero width", 4, 0, 4, 0},
      {"huge width", 4, 0x7FFFFFFF, 4, 0},
      {"most negative height", 8, 0x80000000u, 4, 0},
      {"two planes", 12, 2, 2, 0},
      {"a depth that does not exist", 14, 7, 2, 0},
      {"run-length compression", 16, 1, 4, 0},
      {"bit fields", 16, 3, 4, 0},
      {"more colours than the depth indexes", 32, 257, 4, 0},
      {"more colours than the block holds", 32, 200, 4, 0},
      {"an index past the table", 32, 1, 4, 0},
      {"pixels cut short", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> dib = SmallDib();
    if (c.width != 0) std::memcpy(&dib[c.at], &c.value, static_cast<size_t>(c.width));
    dib.resize(dib.size() - c.cut);
    EXPECT_EQ(KvBitmapFromDib(dib.data(), dib.size()), nullptr);
  }
  EXPECT_EQ(KvBitmapFromDib(nullptr, 100), nullptr);
}

TEST(Thumbnail, ASectionThatSaysMoreOrLessThanItHoldsGivesNoBlock) {
  const std::string block(60, '\x11');
  EXPECT_EQ(BlockOf(DxfWithThumbnail(block, 60)).size(), 60u);
  EXPECT_TRUE(BlockOf(DxfWithThumbnail(block, 59)).empty());
  EXPECT_TRUE(BlockOf(DxfWithThumbnail(block, 61)).empty());
  EXPECT_TRUE(BlockOf(DxfWithThumbnail(block, 4000000000u)).empty());
  EXPECT_TRUE(BlockOf("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n").empty());
  EXPECT_TRUE(BlockOf("0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n2\n310\n0G1\n0\nENDSEC\n").empty());
}

}  // namespace
