// The pixels the cursor stand-in keeps: read from cursor files (bitmaps at every depth with
// their AND masks, PNGs, animated cursors), made from AND and XOR planes and from colour
// pictures, and entered as module resources.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CursorFile.h"
#include "platform/ui/UiCursorPixels.h"

namespace {

// Writes the low 16 bits, low byte first; higher bits are dropped, which Put32 relies on when it
// passes the two halves in turn.
void Put16(std::string& bytes, uint32_t value) {
  bytes += static_cast<char>(value & 0xFF);
  bytes += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& bytes, uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// A cursor directory of one entry whose image is `image`.
std::string CursorFile(const std::string& image, int width, int height, int hotX, int hotY,
                       int type = 2) {
  // The layout is a 6-byte header and a 16-byte entry, hence the image offset of 22. Width and
  // height keep only their low byte. The two words after the entry's first zero word are the hot
  // spot in a cursor (type 2), but planes and bit depth in an icon (type 1).
  std::string bytes;
  Put16(bytes, 0);
  Put16(bytes, static_cast<uint32_t>(type));
  Put16(bytes, 1);
  bytes += static_cast<char>(width & 0xFF);
  bytes += static_cast<char>(height & 0xFF);
  Put16(bytes, 0);
  Put16(bytes, static_cast<uint32_t>(hotX));
  Put16(bytes, static_cast<uint32_t>(hotY));
  Put32(bytes, static_cast<uint32_t>(image.size()));
  Put32(bytes, 22);
  return bytes + image;
}

// A picture to write as a bitmap: colours (0xAARRGGBB; at 8 bits and below, each must be in the
// palette) and AND bits, rows from the top.
struct Picture {
  int width;
  int height;
  // Both vectors hold width * height items, and pixel (x, y) is at y * width + x.
  std::vector<uint32_t> colours;
  std::vector<int> ands;
};

// The bitmap of a cursor image: header (height doubled), palette, colour rows and AND rows, both
// bottom-up and padded to 32 bits.
std::string Dib(const Picture& p, int bits, const std::vector<uint32_t>& palette,
                uint32_t compression = 0) {
  std::string bytes;
  for (uint32_t v : {40u, static_cast<uint32_t>(p.width), static_cast<uint32_t>(2 * p.height)})
    Put32(bytes, v);
  Put16(bytes, 1);
  Put16(bytes, static_cast<uint32_t>(bits));
  // The palette size is written as the count of colours used, so a 4-bit image may carry 4 entries
  // instead of the full 16.
  for (uint32_t v : {compression, 0u, 0u, 0u, static_cast<uint32_t>(palette.size()), 0u})
    Put32(bytes, v);
  // With the top byte cleared, the low-byte-first write gives blue, green, red and 0, the order a
  // bitmap palette has.
  for (uint32_t entry : palette) Put32(bytes, entry & 0xFFFFFF);
  // Compares colours without their alpha and gives the first match. A missing colour fails the
  // test but returns index 0, so the bitmap is still completed.
  auto index = [&palette](uint32_t colour) {
    for (size_t i = 0; i < palette.size(); ++i)
      if (palette[i] == (colour & 0xFFFFFF)) return static_cast<uint32_t>(i);
    ADD_FAILURE() << "no palette entry for " << std::hex << colour;
    return 0u;
  };
  // Rounds a row's bits up to whole 32-bit units. Three pixels at 24 bits are 72 bits: (72 + 31) /
  // 32 = 3 units, so 12 bytes, of which 9 hold colour and 3 are padding. The mask row of the same
  // picture takes 4 bytes.
  const size_t stride = (static_cast<size_t>(p.width) * bits + 31) / 32 * 4;
  const size_t maskStride = (static_cast<size_t>(p.width) + 31) / 32 * 4;
  // Rows are taken last to first because the file stores the bottom row first, while Picture
  // starts at the top.
  for (int y = p.height - 1; y >= 0; --y) {
    std::string row(stride, '\0');
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.colours[static_cast<size_t>(y) * p.width + x];
      // Whole-byte pixels go low byte first: blue, green, red and, at 32 bits, alpha. At 16 bits
      // this writes just the colour's low two bytes, not a packed colour, which is enough for the
      // one case using that depth, where the reader is expected to refuse it.
      if (bits >= 16) {
        for (int b = 0; b < bits / 8; ++b)
          row[static_cast<size_t>(x) * bits / 8 + b] = static_cast<char>(c >> (8 * b));
      } else {
        // Several pixels share a byte, the leftmost in the highest bits. At 4 bits, pixel 0 is
        // shifted by 8 - 4 - 0 = 4 and pixel 1 by 8 - 4 - 4 = 0; at 1 bit, pixel 2 is shifted by
        // 5.
        const size_t bit = static_cast<size_t>(x) * bits;
        row[bit / 8] = static_cast<char>(row[bit / 8] | (index(c) << (8 - bits - bit % 8)));
      }
    }
    bytes += row;
  }
  // The AND mask follows the colour rows as one bit per pixel, highest bit first: pixel 2 sets
  // 0x20 in its row's first byte.
  for (int y = p.height - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < p.width; ++x)
      if (p.ands[static_cast<size_t>(y) * p.width + x])
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    bytes += row;
  }
  return bytes;
}

// Uses EXPECT because an ASSERT cannot return from a function with a value; after a failure the
// caller goes on with a default image.
UiCursorImage ImageOf(HCURSOR cursor) {
  UiCursorImage image;
  EXPECT_TRUE(UiGetCursorImage(cursor, &image));
  return image;
}

// Colours are 0xAARRGGBB. These are opaque, so they read the same before and after premultiplying
// and can serve both as input and as expected result.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u,
                   kBlue = 0xFF0000FFu;

TEST(CursorPixels, ACursorFileBitmapAtEachDepthGivesItsPixelsRowsFromTheTop) {
  // Three wide, so that rows are padded; two high, so that bottom-up rows show the wrong way up
  // when misread. Top row: a colour, black under AND (transparent), white under AND (inverting).
  const Picture colour{3, 2, {kRed, kBlack, kWhite, kBlue, kWhite, kBlack}, {0, 1, 1, 0, 0, 0}};
  // The second pixel becomes fully transparent. The third would invert the screen, which a fixed
  // picture cannot do, so it is expected as opaque black.
  const std::vector<uint32_t> colourExpected{kRed, 0, kBlack, kBlue, kWhite, kBlack};
  // At 32 bits a pixel the alpha bytes are all 0: the mask counts.
  Picture colourNoAlpha = colour;
  // Clears the alpha bytes while the colours stay. With no alpha set anywhere the reader has to
  // fall back on the mask, so the result must match the 24-bit case.
  for (uint32_t& c : colourNoAlpha.colours) c &= 0xFFFFFF;
  const Picture mono{3, 2, {kWhite, kBlack, kWhite, kBlack, kWhite, kBlack}, {0, 1, 1, 0, 0, 0}};
  const std::vector<uint32_t> monoExpected{kWhite, 0, kBlack, kBlack, kWhite, kBlack};
  // Entry 0 stays black, as do those after 3; the lookup stops at the first match, so black pixels
  // are written as index 0.
  std::vector<uint32_t> fullPalette(256, 0);
  fullPalette[1] = kRed & 0xFFFFFF;
  fullPalette[2] = kBlue & 0xFFFFFF;
  fullPalette[3] = 0xFFFFFF;
  // With alpha the mask is not read: every AND bit set, yet the pixels show.
  const Picture alpha{3,
                      2,
                      {0xFFFF0000u, 0x80FFFFFFu, 0x00123456u, 0x40FFFFFFu, kBlue, kBlack},
                      {1, 1, 1, 1, 1, 1}};
  // Channels are premultiplied: white at alpha 0x80 gives 0xFF * 0x80 / 0xFF = 0x80 in each
  // channel, and 0x00123456 loses its colour because its alpha is 0.
  const std::vector<uint32_t> alphaExpected{kRed, 0x80808080u, 0, 0x40404040u, kBlue, kBlack};
  const struct {
    const char* name;
    Picture picture;
    int bits;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> expected;
  } cases[] = {
      {"1 bit", mono, 1, {0x000000, 0xFFFFFF}, monoExpected},
      {"4 bits, 4 colours",
       colour,
       4,
       {0, kRed & 0xFFFFFF, kBlue & 0xFFFFFF, 0xFFFFFF},
       colourExpected},
      {"8 bits, 256 colours", colour, 8, fullPalette, colourExpected},
      {"24 bits", colour, 24, {}, colourExpected},
      {"32 bits without alpha", colourNoAlpha, 32, {}, colourExpected},
      {"32 bits with alpha", alpha, 32, {}, alphaExpected},
  };
  kvtest::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hot spot (2, 1) is the last pixel of the 3x2 image, and its coordinates differ so that a
    // swap would show.
    const std::string path =
        folder.Write("c.cur", CursorFile(Dib(c.picture, c.bits, c.palette), 3, 2, 2, 1));
    HCURSOR cursor = LoadCursorFromFile(path.c_str());
    ASSERT_NE(cursor, nullptr);
    const UiCursorImage image = ImageOf(cursor);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotX, 2);
    EXPECT_EQ(image.hotY, 1);
    EXPECT_EQ(image.argb, c.expected);
    EXPECT_EQ(UiCursorImageSerial(cursor), image.serial);
    EXPECT_TRUE(DestroyCursor(cursor));
    // A destroyed handle must no longer give an image, even though the file it came from still
    // exists.
    EXPECT_FALSE(UiGetCursorImage(cursor, nullptr));
  }
}

// Damage inside the image costs only the pixels: the load still succeeds, since the directory
// entry is whole.
TEST(CursorPixels, AnImageThatIsNoBitmapThisReaderTakesGivesACursorWithoutPixels) {
  const Picture p{3, 2, {kRed, kRed, kRed, kRed, kRed, kRed}, {0, 0, 0, 0, 0, 0}};
  std::string cut = Dib(p, 24, {});
  // The bitmap has 40 bytes of header, 24 of colour rows and 8 of mask, 72 in all. Dropping 9
  // leaves 63, one byte short of the end of the colour rows.
  cut.resize(cut.size() - 9);  // the mask and part of the colour rows missing
  Picture wide{257, 1, std::vector<uint32_t>(257, kRed), std::vector<int>(257, 0)};
  const struct {
    const char* name;
    std::string image;
  } cases[] = {
      {"compressed", Dib(p, 24, {}, 1)},
      {"16 bits", Dib(p, 16, {})},
      {"cut short", cut},
      {"wider than 256", Dib(wide, 24, {})},
      {"a header alone", Dib(p, 24, {}).substr(0, 40)},
  };
  kvtest::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory says 32x32 though the bitmaps are 3x2 or 257x1, so the width of 32 checked
    // below can only come from the directory.
    const std::string path = folder.Write("c.cur", CursorFile(c.image, 32, 32, 1, 1));
    HCURSOR cursor = LoadCursorFromFile(path.c_str());
    ASSERT_NE(cursor, nullptr);
    int width = 0;
    EXPECT_TRUE(UiFileCursorInfo(cursor, &width, nullptr, nullptr, nullptr));
    EXPECT_EQ(width, 32);
    EXPECT_FALSE(UiGetCursorImage(cursor, nullptr));
    DestroyCursor(cursor);
  }
}

TEST(CursorPixels, APngImageGivesItsPremultipliedPixels) {
  UiImage picture;
  picture.width = 2;
  picture.height = 2;
  // Alpha is straight here: the second pixel is white at half opacity and has to come back as
  // 0x80808080, while the opaque pixels stay as they are.
  picture.pixels = {0xFFFF0000u, 0x80FFFFFFu, 0x00000000u, 0xFF00FF00u};
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromImage(picture));
  kvtest::TempFolder folder;
  ASSERT_TRUE(bitmap.WritePng(folder.File("p.png").c_str()));
  const std::string png = kvtest::ReadFile(folder.File("p.png"));
  const std::string path = folder.Write("p.cur", CursorFile(png, 2, 2, 1, 0));
  HCURSOR cursor = LoadCursorFromFile(path.c_str());
  ASSERT_NE(cursor, nullptr);
  const UiCursorImage image = ImageOf(cursor);
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.hotX, 1);
  EXPECT_EQ(image.argb, (std::vector<uint32_t>{kRed, 0x80808080u, 0, 0xFF00FF00u}));
  DestroyCursor(cursor);
  // Wider than a cursor can be: a cursor without pixels.
  UiImage wide;
  wide.width = 257;
  wide.height = 1;
  wide.pixels.assign(257, kRed);
  CBitmap wideBitmap;
  ASSERT_TRUE(wideBitmap.CreateFromImage(wide));
  ASSERT_TRUE(wideBitmap.WritePng(folder.File("w.png").c_str()));
  // 257 does not fit the directory's one-byte width, so 0 is written, which the format reads as
  // 256. The excess width is then found only in the PNG itself.
  const std::string widePath =
      folder.Write("w.cur", CursorFile(kvtest::ReadFile(folder.File("w.png")), 0, 1, 0, 0));
  HCURSOR wideCursor = LoadCursorFromFile(widePath.c_str());
  ASSERT_NE(wideCursor, nullptr);
  EXPECT_FALSE(UiGetCursorImage(wideCursor, nullptr));
  DestroyCursor(wideCursor);
}

// A RIFF chunk: its name, length and data padded to an even length.
std::string Chunk(const char* name, const std::string& data) {
  // Exactly four characters are taken, so shorter names carry a trailing blank, as "seq " does.
  std::string bytes(name, 4);
  // The length counts the data alone, without the 8 bytes before it or the padding: 3 bytes of
  // data give a length of 3 but a chunk of 12 bytes.
  Put32(bytes, static_cast<uint32_t>(data.size()));
  bytes += data;
  if (data.size() % 2 != 0) bytes += '\0';
  return bytes;
}

std::string Animated(const std::vector<std::string>& frames, const std::vector<uint32_t>& seq) {
  // The animation header is all zeros, so its frame and step counts say nothing; the expected
  // frames have to be found from the LIST and "seq " chunks.
  std::string body = "ACON" + Chunk("anih", std::string(36, '\0'));
  if (!seq.empty()) {
    std::string steps;
    for (uint32_t s : seq) Put32(steps, s);
    body += Chunk("seq ", steps);
  }
  // A LIST chunk's data starts with its own four-letter type, and the frames follow as complete
  // cursor files, each in an "icon" chunk.
  std::string list = "fram";
  for (const std::string& frame : frames) list += Chunk("icon", frame);
  body += Chunk("LIST", list);
  return Chunk("RIFF", body);
}

TEST(CursorPixels, AnAnimatedCursorShowsTheFrameItsSequenceNamesFirst) {
  // An odd-sized first frame, so that the padding of chunks is read right.
  const Picture redPicture{1, 1, {kRed}, {0}};
  // Twice as wide as the red frame, so the width alone tells which frame was shown. Its second AND
  // bit has no effect because the 32-bit pixels carry alpha.
  const Picture bluePicture{2, 1, {kBlue, kBlue}, {0, 1}};
  // The bitmap is 40 + 4 + 4 = 48 bytes; the extra "x" and the 22-byte directory make 71, an odd
  // length. A reader that skipped no padding would look for the blue frame one byte too early.
  const std::string red = CursorFile(Dib(redPicture, 24, {}) + "x", 1, 1, 0, 0);
  const std::string blue = CursorFile(Dib(bluePicture, 32, {}), 2, 1, 1, 0);
  // Sequence {1, 0} starts at index 1, the blue frame. Index 7 is past the two frames, so the
  // first is shown instead. The icon frame's entry holds 1 where a cursor keeps its hot spot, yet
  // 0 is expected, as an icon has none there.
  const struct {
    const char* name;
    std::string file;
    int width;  // 0: no cursor
    int hotX;
  } cases[] = {
      {"first frame", Animated({red, blue}, {}), 1, 0},
      {"sequence starting at the second", Animated({red, blue}, {1, 0}), 2, 1},
      {"sequence past the frames", Animated({red, blue}, {7}), 1, 0},
      {"an icon frame points with its top left",
       Animated({CursorFile(Dib(bluePicture, 32, {}), 2, 1, 1, 0, 1)}, {}), 2, 0},
      {"no frames", Animated({}, {}), 0, 0},
      {"a frame that is no directory", Animated({"not a cursor"}, {}), 0, 0},
      {"not a cursor RIFF", Chunk("RIFF", "WAVE" + Chunk("fmt ", "1234")), 0, 0},
  };
  kvtest::TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write("a.ani", c.file);
    HCURSOR cursor = LoadCursorFromFile(path.c_str());
    if (c.width == 0) {
      EXPECT_EQ(cursor, nullptr);
      continue;
    }
    ASSERT_NE(cursor, nullptr);
    const UiCursorImage image = ImageOf(cursor);
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.hotX, c.hotX);
    EXPECT_EQ(image.argb.front(), c.width == 1 ? kRed : kBlue);
    DestroyCursor(cursor);
  }
}

TEST(CursorPixels, MaskPlanesCombineAsTheScreenWouldShowThem) {
  // Seventeen wide: pixel 16 lies in each row's second 16-bit word. Pixel 0 is white in every
  // case; pixel 16 takes the AND and XOR bits of the case.
  const struct {
    int andBit, xorBit;
    uint32_t expected;
  } cases[] = {{0, 0, kBlack}, {0, 1, kWhite}, {1, 0, 0u}, {1, 1, kBlack}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "AND " << c.andBit << " XOR " << c.xorBit);
    // Each row is padded to 16 bits, so 17 pixels take 4 bytes, and pixel 16 is the top bit of the
    // third. AND 0 with XOR 0 is black, and with XOR 1 white; AND 1 with XOR 0 is transparent.
    // Both bits set mean inverting, kept as black like in the files.
    const uint8_t ands[] = {0x00, 0x00, static_cast<uint8_t>(c.andBit ? 0x80 : 0), 0x00};
    const uint8_t xors[] = {0x80, 0x00, static_cast<uint8_t>(c.xorBit ? 0x80 : 0), 0x00};
    HCURSOR cursor = CreateCursor(nullptr, 16, 0, 17, 1, ands, xors);
    ASSERT_NE(cursor, nullptr);
    const UiCursorImage image = ImageOf(cursor);
    ASSERT_EQ(image.argb.size(), 17u);
    EXPECT_EQ(image.argb[0], kWhite);
    EXPECT_EQ(image.argb[1], kBlack);
    EXPECT_EQ(image.argb[16], c.expected);
    EXPECT_EQ(image.hotX, 16);
    DestroyCursor(cursor);
  }
  // Refused are width 0, width 257, a hot spot at column 17 of 17, and a missing AND plane. A row
  // of 257 pixels would need 34 bytes and the plane has 4, so the size must be checked before the
  // planes are read.
  const uint8_t plane[4] = {};
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 0, 1, plane, plane), nullptr);
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 257, 1, plane, plane), nullptr);
  EXPECT_EQ(CreateCursor(nullptr, 17, 0, 17, 1, plane, plane), nullptr);
  EXPECT_EQ(CreateCursor(nullptr, 0, 0, 17, 1, nullptr, plane), nullptr);
}

TEST(CursorPixels, AColourPictureKeepsItsAlphaOrTakesItsMask) {
  UiImage colour;
  colour.width = 4;
  colour.height = 1;
  // Alpha 0 throughout: with a mask it is not read.
  colour.pixels = {0x00FF0000u, 0x00000000u, 0x0000FF00u, 0x80FFFFFFu};
  UiImage mask = colour;
  // White in the mask means see-through and black means opaque. Pixel 0 keeps its red and pixel 3
  // becomes full white despite its alpha of 0x80. Pixel 1, black under white, is transparent;
  // pixel 2, green under white, is expected as black.
  mask.pixels = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
  HCURSOR masked = UiCreateColorCursor(colour, &mask, 3, 0);
  ASSERT_NE(masked, nullptr);
  EXPECT_EQ(ImageOf(masked).argb, (std::vector<uint32_t>{kRed, 0u, kBlack, kWhite}));
  HCURSOR straight = UiCreateColorCursor(colour, nullptr, 0, 0);
  ASSERT_NE(straight, nullptr);
  // Without a mask the picture's own alpha decides: the first three pixels have alpha 0 and
  // vanish, and the last is premultiplied.
  EXPECT_EQ(ImageOf(straight).argb, (std::vector<uint32_t>{0u, 0u, 0u, 0x80808080u}));
  // Every cursor's serial is its own, even at an address used before.
  const uint64_t before = ImageOf(straight).serial;
  DestroyCursor(straight);
  HCURSOR again = UiCreateColorCursor(colour, nullptr, 0, 0);
  EXPECT_GT(ImageOf(again).serial, before);
  DestroyCursor(again);
  DestroyCursor(masked);
  // The mask must match the picture's size: 2x1 against 4x1 is refused. So are a hot spot at
  // column 4 of 4 and an empty picture.
  UiImage small = mask;
  small.width = 2;
  small.pixels.resize(2);
  EXPECT_EQ(UiCreateColorCursor(colour, &small, 0, 0), nullptr);
  EXPECT_EQ(UiCreateColorCursor(colour, nullptr, 4, 0), nullptr);
  EXPECT_EQ(UiCreateColorCursor(UiImage{}, nullptr, 0, 0), nullptr);
}

TEST(CursorPixels, AModulesPictureResourceGivesEachLoadItsPixels) {
  int moduleAnchor = 0;
  const auto module = static_cast<HINSTANCE>(&moduleAnchor);
  UiImage picture;
  picture.width = 2;
  picture.height = 1;
  picture.pixels = {0xFF0000FFu, 0x00000000u};
  ASSERT_TRUE(UiAddCursorResource(module, 4001, picture, 1, 0));
  // Column 2 is one past the last of a picture two wide.
  EXPECT_FALSE(UiAddCursorResource(module, 4002, picture, 2, 0));
  EXPECT_FALSE(UiAddCursorResource(module, 4002, UiImage{}, 0, 0));
  ASSERT_TRUE(UiAddCursorResource(module, 4003, 32, 32, 0, 0));
  HCURSOR first = UiLoadCursorResource(module, 4001);
  HCURSOR second = UiLoadCursorResource(module, 4001);
  // Both images are taken while both cursors are alive; equal pixels must still come with
  // different serials, because each load makes its own cursor.
  const UiCursorImage a = ImageOf(first), b = ImageOf(second);
  EXPECT_EQ(a.argb, (std::vector<uint32_t>{kBlue, 0u}));
  EXPECT_EQ(a.hotX, 1);
  EXPECT_EQ(b.argb, a.argb);
  EXPECT_NE(a.serial, b.serial);
  // A resource of a size alone has no pixels to show.
  HCURSOR sized = UiLoadCursorResource(module, 4003);
  ASSERT_NE(sized, nullptr);
  EXPECT_FALSE(UiGetCursorImage(sized, nullptr));
  for (HCURSOR c : {first, second, sized}) DestroyCursor(c);
  // The table is keyed by the address of a local, so entries left behind could be found by a later
  // module handle at the same address.
  UiRemoveCursorResources(module);
}

}  // namespace
