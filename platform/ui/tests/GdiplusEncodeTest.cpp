// Pictures saved through the encoder list: found by MIME type, written as PNG (with and without
// alpha) and JPEG, read back by the decoder, and a failed save that leaves the file as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/TempFolder.h"
#include "platform/ui/Gdiplus.h"
#include "platform/ui/KvImageEncode.h"
#include "platform/win/CodePage.h"

namespace {

using Gdiplus::Bitmap;
using Gdiplus::CLSID;
using Gdiplus::ImageCodecInfo;

// Scratch paths are UTF-8 strings, while Save and the Bitmap file constructor take wide names, so
// each path passes through here first.
std::wstring Wide(const std::string& utf8) { return WinMultiByteToWide(utf8, CP_UTF8); }

// Asks for the size of the encoder list, fetches the list, then searches it for an exact match of
// the type. clsid is written only on a match; after false it still holds what the caller put
// there.
bool EncoderOf(const std::wstring& mime, CLSID& clsid) {
  UINT count = 0, size = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
  // The size is a byte count for the whole list, not a number of entries, so the storage is plain
  // bytes viewed as ImageCodecInfo. It lives only until the return, which is why the CLSID is
  // copied out by value.
  std::vector<unsigned char> buffer(size);
  auto* list = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, size, list) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i)
    if (mime == list[i].MimeType) {
      clsid = list[i].Clsid;
      return true;
    }
  return false;
}

// An odd-sized picture of four flat quarters, so that JPEG keeps each colour near its own.
struct Quarters {
  // Odd sides make the halves unequal: 37 / 2 = 18 puts columns 0 to 17 on the left, and 23 / 2 =
  // 11 puts rows 0 to 10 on top.
  static constexpr int kWidth = 37;
  static constexpr int kHeight = 23;
  std::vector<uint32_t> pixels;
  // Fills row by row from the top, so pixel (x, y) sits at y * kWidth + x. Red is above green on
  // the left and blue above white on the right. Every alpha is 0x80, so a format that drops alpha
  // reads back differently from one that keeps it.
  Quarters() {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        pixels.push_back(x < kWidth / 2 ? (y < kHeight / 2 ? 0x80FF0000u : 0x8000FF00u)
                                        : (y < kHeight / 2 ? 0x800000FFu : 0x80FFFFFFu));
  }
  // The stride is in bytes, 37 * 4 = 148, and positive because the top row comes first. The pixels
  // still belong to this object, so keep it alive as long as the bitmap, as the tests do.
  Bitmap Make(Gdiplus::PixelFormat format) const {
    return Bitmap(kWidth, kHeight, kWidth * 4, format,
                  reinterpret_cast<const BYTE*>(pixels.data()));
  }
};

// Compares the three colour bytes and ignores alpha; a difference equal to the tolerance still
// passes. The casts to int come before the subtraction because an unsigned difference below zero
// would wrap to a huge value.
bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        tolerance)
      return false;
  return true;
}

TEST(GdiplusEncoders, PngAndJpegAreListedAndUnknownTypesAreNot) {
  CLSID png{}, jpeg{}, other{};
  ASSERT_TRUE(EncoderOf(L"image/png", png));
  ASSERT_TRUE(EncoderOf(L"image/jpeg", jpeg));
  EXPECT_FALSE(png == jpeg);
  EXPECT_FALSE(EncoderOf(L"image/PNG", other));  // the type is compared as written
  EXPECT_FALSE(EncoderOf(L"image/gif", other));
  UINT count = 0, size = 0;
  ASSERT_EQ(Gdiplus::GetImageEncodersSize(&count, &size), Gdiplus::Ok);
  std::vector<unsigned char> buffer(size);
  // The buffer really has the full size, so the refusal can only come from the size passed, one
  // byte less than the one reported.
  EXPECT_EQ(
      Gdiplus::GetImageEncoders(count, size - 1, reinterpret_cast<ImageCodecInfo*>(buffer.data())),
      Gdiplus::InvalidParameter);
}

TEST(GdiplusEncoders, SavedPicturesReadBackAsTheyWere) {
  kvtest::TempFolder scratch{"kvencode"};
  const Quarters quarters;
  CLSID png{}, jpeg{};
  ASSERT_TRUE(EncoderOf(L"image/png", png));
  ASSERT_TRUE(EncoderOf(L"image/jpeg", jpeg));
  struct Case {
    const char* name;
    Gdiplus::PixelFormat format;
    const CLSID* encoder;
    // PNG is lossless, so its pixels must match bit for bit; JPEG colours need only be near.
    bool exact;
    uint32_t alphaBack;  // the alpha a pixel reads back with
  };
  // Each source pixel has alpha 0x80: the RGB format reads back as opaque, the ARGB format keeps
  // it. The JPEG entry's alphaBack is not consulted, as Near leaves alpha out.
  const Case cases[] = {
      {"rgb.png", Gdiplus::PixelFormat32bppRGB, &png, true, 0xFF000000u},
      {"argb.png", Gdiplus::PixelFormat32bppARGB, &png, true, 0x80000000u},
      {"rgb.jpg", Gdiplus::PixelFormat32bppRGB, &jpeg, false, 0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bitmap = quarters.Make(c.format);
    ASSERT_EQ(bitmap.GetLastStatus(), Gdiplus::Ok);
    const std::string path = scratch.File(c.name);
    ASSERT_EQ(bitmap.Save(Wide(path).c_str(), c.encoder), Gdiplus::Ok);
    Bitmap back(Wide(path).c_str());
    ASSERT_EQ(back.GetLastStatus(), Gdiplus::Ok);
    ASSERT_EQ(back.GetWidth(), static_cast<UINT>(Quarters::kWidth));
    ASSERT_EQ(back.GetHeight(), static_cast<UINT>(Quarters::kHeight));
    // Each corner lies in a different quarter, so a picture saved mirrored or upside down would
    // fail here.
    for (int y : {0, Quarters::kHeight - 1})
      for (int x : {0, Quarters::kWidth - 1}) {
        Gdiplus::Color color;
        ASSERT_EQ(back.GetPixel(x, y, &color), Gdiplus::Ok);
        // For the lower right corner this is 22 * 37 + 36 = 850, the last of the 851 pixels.
        const uint32_t want = quarters.pixels[static_cast<size_t>(y) * Quarters::kWidth + x];
        if (c.exact)
          EXPECT_EQ(color.GetValue(), (want & 0x00FFFFFFu) | c.alphaBack) << x << "," << y;
        else
          EXPECT_TRUE(Near(color.GetValue(), want, 24)) << std::hex << color.GetValue();
      }
  }
  // One file per case and nothing else: a save leaves no helper file in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                          std::filesystem::directory_iterator()),
            3);
}

TEST(GdiplusEncoders, TakenOverPixelsAreThePicturesAndARefusalLeavesThem) {
  std::vector<Gdiplus::ARGB> pixels = {0x00102030u, 0x80405060u, 0xFF708090u,
                                       0x12A0B0C0u, 0x00000000u, 0xFFFFFFFFu};
  // Taken before the move, since the vector gives up its storage there and the address could no
  // longer be asked of it.
  const Gdiplus::ARGB* memory = pixels.data();
  Gdiplus::Bitmap opaque(3, 2, Gdiplus::PixelFormat32bppRGB, std::move(pixels));
  ASSERT_EQ(opaque.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(opaque.Pixels().data(), memory);  // not copied
  Gdiplus::Color color;
  ASSERT_EQ(opaque.GetPixel(1, 0, &color), Gdiplus::Ok);
  EXPECT_EQ(color.GetValue(), 0xFF405060u);  // without alpha every pixel is opaque
  ASSERT_EQ(opaque.GetPixel(0, 1, &color), Gdiplus::Ok);
  EXPECT_EQ(color.GetValue(), 0x12A0B0C0u | 0xFF000000u);

  std::vector<Gdiplus::ARGB> straight = {0x80405060u, 0x00000000u};
  Gdiplus::Bitmap translucent(2, 1, Gdiplus::PixelFormat32bppARGB, std::move(straight));
  ASSERT_EQ(translucent.GetPixel(0, 0, &color), Gdiplus::Ok);
  EXPECT_EQ(color.GetValue(), 0x80405060u);

  // Each entry breaks the constructor's terms differently: 3 pixels where 2 x 2 needs 4, a zero
  // width, a negative height, and a format of 0 whose pixel count is right.
  struct Refused {
    int width, height;
    Gdiplus::PixelFormat format;
    size_t count;
  };
  for (const Refused& r : {Refused{2, 2, Gdiplus::PixelFormat32bppRGB, 3},
                           Refused{0, 2, Gdiplus::PixelFormat32bppRGB, 0},
                           Refused{2, -1, Gdiplus::PixelFormat32bppARGB, 2}, Refused{1, 1, 0, 1}}) {
    std::vector<Gdiplus::ARGB> kept(r.count, 0x01020304u);
    Gdiplus::Bitmap refused(r.width, r.height, r.format, std::move(kept));
    EXPECT_EQ(refused.GetLastStatus(), Gdiplus::InvalidParameter);
    EXPECT_EQ(kept.size(), r.count);  // NOLINT(bugprone-use-after-move): a refusal keeps them
  }
}

TEST(GdiplusEncoders, AFailedSaveLeavesTheFileAndNoPartOfItself) {
  kvtest::TempFolder scratch{"kvencode"};
  const Quarters quarters;
  Bitmap bitmap = quarters.Make(Gdiplus::PixelFormat32bppRGB);
  CLSID png{};
  ASSERT_TRUE(EncoderOf(L"image/png", png));
  // The old content is plain text, so even a partly written picture would show in the comparison
  // at the end.
  const std::string kept = scratch.Write("kept.png", "previous");
  CLSID unknown = png;
  // Flipping one bit gives a well-formed identifier that differs from the PNG encoder's.
  unknown.Data1 ^= 1;
  EXPECT_EQ(bitmap.Save(Wide(kept).c_str(), &unknown), Gdiplus::FileNotFound);
  EXPECT_EQ(bitmap.Save(Wide(kept).c_str(), nullptr), Gdiplus::InvalidParameter);
  // The folder "none" is never created, so the target cannot be opened.
  EXPECT_EQ(bitmap.Save(Wide(scratch.File("none/a.png")).c_str(), &png), Gdiplus::Win32Error);
  Bitmap empty(0, 0, 0, Gdiplus::PixelFormat32bppRGB, nullptr);
  EXPECT_EQ(empty.GetLastStatus(), Gdiplus::InvalidParameter);
  EXPECT_EQ(empty.Save(Wide(kept).c_str(), &png), Gdiplus::InvalidParameter);
  EXPECT_EQ(kvtest::ReadFile(kept), "previous");
  // Only kept.png remains: the failed saves created neither the folder "none" nor a leftover file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// Rows read one at a time: a reader that gives no row ends the encoding with a failure, at the
// first row or later, for both encoders; one that gives every row writes what the whole picture
// would.
TEST(ImageEncoders, ARowReaderThatGivesNoRowFailsTheEncoding) {
  const std::vector<uint32_t> pixels(16 * 8, 0xFF336699);
  kvtest::TempFolder scratch("kvencoderows");
  // Rows run from 0 to 7, so 0 fails at once, 5 fails midway, and 8 is never asked for and lets
  // the encoding succeed.
  for (uint32_t failAt : {0u, 5u, 8u}) {
    SCOPED_TRACE(failAt);
    const KvImage::RowReader rows = [&](uint32_t y) {
      return y == failAt ? nullptr : pixels.data() + size_t{y} * 16;
    };
    for (bool png : {true, false}) {
      SCOPED_TRACE(png ? "png" : "jpeg");
      // The caller opens and closes the file, whatever the encoder returns. Mode "wb" empties it,
      // so each round can reuse the two names.
      std::FILE* file = std::fopen(scratch.File(png ? "a.png" : "a.jpg").c_str(), "wb");
      ASSERT_NE(file, nullptr);
      const bool written = png ? KvImage::EncodePng(file, 16, 8, rows, false)
                               : KvImage::EncodeJpeg(file, 16, 8, rows);
      std::fclose(file);
      EXPECT_EQ(written, failAt >= 8);
    }
  }
}

}  // namespace
