/*
 * Checks pictures from stored bytes to pixels: BMP files are built in memory, decoded by Bitmap,
 * and read back pixel by pixel for comparison with expected ARGB values. Broken or oversized input
 * takes the same way in but must end with an error status and an empty picture. The file test
 * draws through a CDC, writes a PNG and loads it by wide path, so drawing, writing and decoding
 * are checked against each other. The remaining tests cover bitmaps made by size and the count of
 * library start-ups. Failures are kept in the object and cleared when read, so a status can be
 * asked for only once.
 */
#include "platform/ui/Gdiplus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/ui/KvImageDecode.h"

namespace {

using Gdiplus::Bitmap;
using Gdiplus::Color;
using Gdiplus::Status;

// BMP numbers are stored low byte first; bits above the sixteenth are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// The low half goes first, so 0x00FF0000 becomes 00 00 FF 00. As a palette entry those bytes are
// blue, green, red and a spare one, which makes it red.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A BMP file with a 40-byte header (or a 56-byte one carrying masks); `pixels` are the rows as
// stored, already padded.
std::vector<uint8_t> Bmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                         const std::vector<uint32_t>& palette, const std::vector<uint8_t>& pixels,
                         const std::vector<uint32_t>& masks = {}) {
  // 56 is the 40-byte header plus four masks of 4 bytes, so a caller that passes masks must pass
  // exactly four.
  const uint32_t header = masks.empty() ? 40 : 56;
  // Where the pixels begin: the 14-byte file header, the picture header, then 4 bytes per palette
  // colour. With two colours and no masks that is 14 + 40 + 8 = 62.
  const uint32_t offset = 14 + header + 4 * static_cast<uint32_t>(palette.size());
  std::vector<uint8_t> b{'B', 'M'};
  Put32(b, offset + static_cast<uint32_t>(pixels.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, header);
  Put32(b, static_cast<uint32_t>(width));
  // The cast keeps the bits of a negative height, which marks rows stored top down: -2 is written
  // as 0xFFFFFFFE.
  Put32(b, static_cast<uint32_t>(height));
  Put16(b, 1);
  Put16(b, bits);
  Put32(b, compression);
  Put32(b, static_cast<uint32_t>(pixels.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, static_cast<uint32_t>(palette.size()));
  Put32(b, 0);
  // Masks, palette and pixels must follow in this order to agree with the header size and the
  // offset written above.
  for (uint32_t m : masks) Put32(b, m);
  for (uint32_t c : palette) Put32(b, c);
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

// Collects ARGB values row by row from the top, whatever order the file stored them in. An empty
// bitmap gives an empty list.
std::vector<uint32_t> Pixels(Bitmap& bitmap) {
  std::vector<uint32_t> out;
  for (UINT y = 0; y < bitmap.GetHeight(); ++y)
    for (UINT x = 0; x < bitmap.GetWidth(); ++x) {
      Color c;
      EXPECT_EQ(bitmap.GetPixel(static_cast<INT>(x), static_cast<INT>(y), &c), Gdiplus::Ok);
      out.push_back(c.GetValue());
    }
  return out;
}

// Widens byte by byte, which is right for ASCII paths only.
std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

struct BmpCase {
  const char* name;
  std::vector<uint8_t> file;
  std::vector<uint32_t> pixels;  // rows top down
};

TEST(GdiplusBitmap, ReadsTheKindsOfBmpRowByRow) {
  const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
  // Stored pixels are blue, green, red. The first two cases share their bytes, and only the sign
  // of the height swaps the expected rows. 0xA0 is 1010 in its high bits, so three pixels take
  // colours 1, 0, 1; 0x10 gives colour 1, then 0. With masks, the bytes 00 00 FF 80 read as
  // 0x80FF0000.
  const std::vector<BmpCase> cases = {
      // Bottom row first; 3 pixels of 3 bytes padded to 12.
      {"24 bits, bottom up",
       Bmp(3, 2, 24, 0, {},
           {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       {white, 0xFF000000, 0xFF000000, red, green, blue}},
      {"24 bits, top down",
       Bmp(3, -2, 24, 0, {},
           {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       {red, green, blue, white, 0xFF000000, 0xFF000000}},
      // Two colours, one bit a pixel, high bit first.
      {"1 bit with palette",
       Bmp(3, 1, 1, 0, {0x00FF0000, 0x000000FF}, {0xA0, 0, 0, 0}),
       {blue, red, blue}},
      {"4 bits with palette",
       Bmp(2, 1, 4, 0, {0x0000FF00, 0x00FFFFFF}, {0x10, 0, 0, 0}),
       {white, green}},
      // 16 bits, 5-5-5 without masks: pure red is 0x7C00.
      {"16 bits", Bmp(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), {red, blue}},
      // 32 bits without masks: the fourth byte is not alpha.
      {"32 bits", Bmp(1, 1, 32, 0, {}, {0x00, 0xFF, 0x00, 0x00}), {green}},
      // 32 bits with masks that carry alpha.
      {"32 bits with alpha mask",
       Bmp(1, 1, 32, 3, {}, {0x00, 0x00, 0xFF, 0x80}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}),
       {0x80FF0000}},
  };
  for (const BmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap(c.file.data(), c.file.size());
    ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
    EXPECT_EQ(bitmap.GetWidth() * bitmap.GetHeight(), c.pixels.size());
    EXPECT_EQ(Pixels(bitmap), c.pixels);
  }
}

struct RefusedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  Status status;
};

// Works on its own copy, so one good file can be cut at several places.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(GdiplusBitmap, RefusesBrokenOrHugeFilesWithAStatusAndNoPicture) {
  // Two pixels take 6 bytes, padded to 8, so two rows fill 16 and the file has 70. Keeping 20
  // bytes ends it inside the picture header.
  const std::vector<uint8_t> good = Bmp(2, 2, 24, 0, {}, std::vector<uint8_t>(16, 0x55));
  std::vector<uint8_t> pngHuge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // An image header claiming 100000 x 100000 (its check sum is not even reached).
  const uint8_t ihdr[] = {0, 0,    0,    13, 'I', 'H', 'D', 'R', 0, 1, 0x86, 0xA0, 0,
                          1, 0x86, 0xA0, 8,  6,   0,   0,   0,   0, 0, 0,    0};
  pngHuge.insert(pngHuge.end(), std::begin(ihdr), std::end(ihdr));
  // The oversized BMPs carry no pixels at all, yet the answer is OutOfMemory and not the
  // InvalidParameter of a file cut short, so the dimensions are judged before the data. 70000 x 1
  // has few pixels but a very long side; 8000 x 8000 comes to 64 million. An 8-bit file that names
  // no palette size means 256 colours, or 1024 bytes, far past the end of this one.
  const std::vector<RefusedCase> cases = {
      {"empty", {}, Gdiplus::UnknownImageFormat},
      {"text", {'h', 'e', 'l', 'l', 'o'}, Gdiplus::UnknownImageFormat},
      {"bmp pixels cut short", Cut(good, good.size() - 1), Gdiplus::InvalidParameter},
      {"bmp header cut short", Cut(good, 20), Gdiplus::InvalidParameter},
      {"bmp of 70000 x 1", Bmp(70000, 1, 24, 0, {}, {}), Gdiplus::OutOfMemory},
      {"bmp of 8000 x 8000", Bmp(8000, -8000, 24, 0, {}, {}), Gdiplus::OutOfMemory},
      {"bmp of 0 x 1", Bmp(0, 1, 24, 0, {}, {}), Gdiplus::OutOfMemory},
      {"run-length bmp", Bmp(2, 2, 8, 1, {0}, {0, 0, 0, 0}), Gdiplus::UnknownImageFormat},
      {"bmp palette past the end", Bmp(1, 1, 8, 0, {}, {0, 0, 0, 0}), Gdiplus::InvalidParameter},
      {"png signature alone", Cut(pngHuge, 8), Gdiplus::InvalidParameter},
      {"png of 100000 x 100000", pngHuge, Gdiplus::InvalidParameter},
      {"jpeg start alone", {0xFF, 0xD8, 0xFF}, Gdiplus::InvalidParameter},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(bitmap.GetLastStatus(), c.status);
    EXPECT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);  // the status is told once
    EXPECT_EQ(bitmap.GetWidth(), 0u);
    EXPECT_EQ(bitmap.GetHeight(), 0u);
    EXPECT_TRUE(bitmap.Pixels().empty());
  }
}

TEST(GdiplusImage, LoadsFilesByWidePathAndFailsOnMissingOnes) {
  kvtest::TempFolder folder("kvgdiplus");
  CDC dc;
  CBitmap drawn;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(drawn.CreateCompatibleBitmap(&dc, 7, 5));
  dc.SelectObject(&drawn);
  dc.FillSolidRect(0, 0, 7, 5, RGB(10, 20, 30));
  // The last pixel differs from the rest, so a shifted or flipped picture would be noticed.
  dc.SetPixel(6, 4, RGB(200, 100, 50));
  const std::string path = folder / "drawn.png";
  ASSERT_TRUE(drawn.WritePng(path.c_str()));

  Gdiplus::Image* image = Gdiplus::Image::FromFile(Wide(path).c_str());
  ASSERT_EQ(image->GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(image->GetWidth(), 7u);
  EXPECT_EQ(image->GetHeight(), 5u);
  ASSERT_EQ(image->Pixels().size(), 35u);
  // RGB(10, 20, 30) is 0A 14 1E. COLORREF keeps red in its low byte and ARGB keeps it above green
  // and blue, so this also checks that the channels are not swapped.
  EXPECT_EQ(image->Pixels()[0], 0xFF0A141Eu);
  // Index 34 is 4 * 7 + 6, the pixel set at (6, 4).
  EXPECT_EQ(image->Pixels()[34], 0xFFC86432u);
  // The clone is an object of its own; the caller deletes both it and the image from FromFile.
  Gdiplus::Image* copy = image->Clone();
  EXPECT_EQ(copy->Pixels(), image->Pixels());
  delete copy;
  delete image;

  // The other system's separator is taken as well.
  std::wstring backslashed = Wide(path);
  // Only the last separator changes, so the path mixes both kinds.
  backslashed[backslashed.rfind(L'/')] = L'\\';
  Bitmap again(backslashed.c_str());
  EXPECT_EQ(again.GetLastStatus(), Gdiplus::Ok);

  Bitmap missing(Wide(folder / "none.png").c_str());
  EXPECT_EQ(missing.GetLastStatus(), Gdiplus::Win32Error);
  EXPECT_EQ(missing.GetWidth(), 0u);
  Bitmap unnamed(L"");
  EXPECT_EQ(unnamed.GetLastStatus(), Gdiplus::InvalidParameter);
}

TEST(GdiplusBitmap, NewBitmapsAreTransparentAndPixelsAreBoundsChecked) {
  Bitmap bitmap(4, 3);
  ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
  Color c;
  ASSERT_EQ(bitmap.GetPixel(3, 2, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetValue(), 0u);
  // The arguments are alpha, red, green, blue, so the alpha read back is 1 and the blue 4.
  EXPECT_EQ(bitmap.SetPixel(3, 2, Color(1, 2, 3, 4)), Gdiplus::Ok);
  ASSERT_EQ(bitmap.GetPixel(3, 2, &c), Gdiplus::Ok);
  EXPECT_EQ(c.GetA(), 1);
  EXPECT_EQ(c.GetB(), 4);
  // Each point lies one step outside a different edge of the 4 x 3 picture.
  for (const auto& at : std::vector<std::pair<int, int>>{{-1, 0}, {4, 0}, {0, 3}, {0, -1}})
    EXPECT_EQ(bitmap.GetPixel(at.first, at.second, &c), Gdiplus::InvalidParameter);
  EXPECT_EQ(bitmap.SetPixel(4, 0, Color(0)), Gdiplus::InvalidParameter);
  // The same kinds of size are refused as for BMP files, but here the status is InvalidParameter,
  // not OutOfMemory.
  for (const auto& size :
       std::vector<std::pair<int, int>>{{0, 1}, {1, -1}, {70000, 1}, {8000, 8000}}) {
    Bitmap refused(size.first, size.second);
    EXPECT_EQ(refused.GetLastStatus(), Gdiplus::InvalidParameter);
    EXPECT_EQ(refused.GetWidth(), 0u);
  }
}

}  // namespace

namespace {

// Each start-up gives a token of its own and stays live until its shut-down; a request the
// library cannot take gives no token and starts nothing.
TEST(GdiplusStartup, StartUpsAreRecordedUntilTheirShutDown) {
  // The count is shared by the whole process, so the test compares against its starting value and
  // does not assume zero.
  const int before = Gdiplus::GdiplusLiveStartups();
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR first = 0;
  ULONG_PTR second = 0;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&first, &input, nullptr), Gdiplus::Ok);
  ASSERT_EQ(Gdiplus::GdiplusStartup(&second, &input, nullptr), Gdiplus::Ok);
  EXPECT_NE(first, second);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 2);
  Gdiplus::GdiplusShutdown(first);
  Gdiplus::GdiplusShutdown(first);  // no longer live: nothing
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before + 1);
  Gdiplus::GdiplusShutdown(second);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);

  ULONG_PTR token = 0;
  EXPECT_EQ(Gdiplus::GdiplusStartup(nullptr, &input, nullptr), Gdiplus::InvalidParameter);
  EXPECT_EQ(Gdiplus::GdiplusStartup(&token, nullptr, nullptr), Gdiplus::InvalidParameter);
  // The default version was accepted above, so this change alone causes the refusal.
  input.GdiplusVersion = 2;
  EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::UnsupportedGdiplusVersion);
  // The token keeps its initial zero through the refused calls.
  EXPECT_EQ(token, 0u);
  EXPECT_EQ(Gdiplus::GdiplusLiveStartups(), before);
}

}  // namespace
