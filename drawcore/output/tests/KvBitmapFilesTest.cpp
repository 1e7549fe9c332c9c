// Bitmaps written to picture files, read back by Pillow and, for BMP, by a struct reading of
// its headers: the writer each extension takes, the pixels where they belong, and the failures
// that keep the file that was there.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/core/KvError.h"
#include "drawcore/output/KvBitmapFiles.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/CDC.h"
#include "platform/ui/UiResources.h"
#include "platform/win/CodePage.h"

namespace {

CString Text(const std::string& utf8) { return CString(WinMultiByteToWide(utf8, CP_UTF8).c_str()); }

// An odd width, so that a BMP row of 24 bits would need padding; red on the top row's left,
// blue in the bottom right corner, grey elsewhere.
class PictureFiles : public ::testing::Test {
 protected:
  static constexpr int kWidth = 37;
  static constexpr int kHeight = 23;
  void SetUp() override {
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    std::vector<uint32_t> rows(kWidth * kHeight, 0x808080);
    for (int x = 0; x < 8; ++x) rows[x] = 0xFF0000;
    rows.back() = 0x0000FF;
    ASSERT_TRUE(bitmap.CreateBitmap(kWidth, kHeight, 1, 32, rows.data()));
  }
  // What the probe prints of the file, one line per header.
  std::string Probe(const std::string& path) {
    return kvtest::CommandOutput("/usr/bin/python3 " KV_PICTURE_PROBE " '" + path + "'");
  }

  kvtest::TempFolder scratch{"kvpictures"};
  CBitmap bitmap;
};

TEST_F(PictureFiles, EachExtensionTakesItsWriterAndThePixelsStayInPlace) {
  struct Case {
    const char* name;
    const char* format;
  };
  // ".bmp" goes to the BMP writer, not into JPEG data under a BMP name.
  const Case cases[] = {
      {"a.PNG", "PNG"},      {"b.png", "PNG"}, {"c.jpeg", "JPEG"}, {"d", "JPEG"},
      {"e.jpg", "JPEG"},     {"f.bmp", "BMP"}, {"g.BMP", "BMP"},   {"h.tif", "JPEG"},
      {"dir.png/i", "JPEG"},  // the only dot lies in a folder's name
  };
  scratch.MakeFolder("dir.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = scratch.File(c.name);
    ASSERT_TRUE(SaveBitmapByExtension(Text(path), bitmap));
    std::istringstream lines(Probe(path));
    std::string format, corner, last;
    int width = 0, height = 0;
    lines >> format >> width >> height >> corner >> last;
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    if (format != "JPEG") {
      EXPECT_EQ(corner, "ff0000");
      EXPECT_EQ(last, "0000ff");
    }
  }
}

TEST_F(PictureFiles, TheBmpHeadersCountEveryRowAtTheBitmapsOwnDepth) {
  const std::string path = scratch.File("plan.bmp");
  ASSERT_TRUE(WriteBitmapToBmpFile(Text(path), bitmap));
  const std::string probe = Probe(path);
  // Size = 54 + rows x stride, pixels at 54, a 40-byte header, positive height, one plane,
  // 32 bits, no compression, the image size of the rows.
  EXPECT_NE(probe.find("BMP 37 23 ff0000 0000ff"), std::string::npos) << probe;
  EXPECT_NE(probe.find("bmp True 54 40 37 23 1 32 0 True"), std::string::npos) << probe;
}

// Pixels that are not opaque are written with their straight colour, as the bitmap's picture
// gives them, not with the colour premultiplied by their alpha that the bitmap holds: a
// half-covered red corner is red in PNG and BMP.
TEST_F(PictureFiles, TranslucentPixelsAreWrittenWithTheirStraightColour) {
  UiImage image;
  image.width = kWidth;
  image.height = kHeight;
  image.pixels.assign(kWidth * kHeight, 0xFF808080);
  image.pixels.front() = 0x80FF0000;
  image.pixels.back() = 0x400000FF;
  CBitmap translucent;
  ASSERT_TRUE(translucent.CreateFromImage(image));
  for (const char* name : {"t.png", "t.bmp"}) {
    SCOPED_TRACE(name);
    const std::string path = scratch.File(name);
    ASSERT_TRUE(SaveBitmapByExtension(Text(path), translucent));
    std::istringstream lines(Probe(path));
    std::string format, corner, last;
    int width = 0, height = 0;
    lines >> format >> width >> height >> corner >> last;
    EXPECT_EQ(corner, "ff0000");
    EXPECT_EQ(last, "0000ff");
  }
}

TEST_F(PictureFiles, FailuresKeepTheOldFileAndSayWhy) {
  const std::string kept = scratch.Write("kept.bmp", "previous");
  Kv::ErrObj().Clear();
  EXPECT_FALSE(WriteBitmapToBmpFile(CString(), bitmap));
  EXPECT_EQ(Kv::ErrObj().Get(), CString(_T("文件路径为空")));
  EXPECT_FALSE(SaveBitmapByExtension(CString(), bitmap));
  const CString missing = Text(scratch.File("none/a.bmp"));
  EXPECT_FALSE(WriteBitmapToBmpFile(missing, bitmap));
  CString expected;
  expected.Format(_T("创建文件:%s失败"), missing.GetString());
  EXPECT_EQ(Kv::ErrObj().Get(), expected);
  EXPECT_FALSE(SaveBitmapByExtension(Text(scratch.File("none/a.png")), bitmap));
  CBitmap empty;
  EXPECT_FALSE(SaveBitmapByExtension(Text(kept), empty));
  EXPECT_FALSE(WriteBitmapToBmpFile(Text(kept), empty));
  EXPECT_EQ(kvtest::ReadFile(kept), "previous");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PictureEncoders, TheListIsSearchedByTheExactMimeType) {
  Gdiplus::CLSID png{}, jpeg{};
  EXPECT_GE(GetEncoderClsid(L"image/png", &png), 0);
  EXPECT_GE(GetEncoderClsid(L"image/jpeg", &jpeg), 0);
  EXPECT_FALSE(png == jpeg);
  EXPECT_EQ(GetEncoderClsid(L"image/Png", &png), -1);
  EXPECT_EQ(GetEncoderClsid(L"image/bmp", &png), -1);
}

}  // namespace
