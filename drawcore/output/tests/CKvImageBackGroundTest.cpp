// The picture behind a control's drawing: which files it reads, how its opacity and position
// mode are kept, where it lands in a target and how see-through it is painted.
#include <gtest/gtest.h>

#include <string>

#include "drawcore/output/CKvImageBackGround.h"
#include "kernel/desktop/KvBmpDC.h"
#include "platform/testing/PythonCheck.h"
#include "platform/testing/TempFolder.h"

namespace {

class ImageBackground : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kvtest::HavePythonModule("PIL")) GTEST_SKIP() << "python3-pil is not installed";
    script = scratch.Write("make.py", R"PY(
import sys
from PIL import Image
Image.new('RGB', (int(sys.argv[3]), int(sys.argv[4])), (255, 0, 0)).save(sys.argv[1], sys.argv[2])
)PY");
  }
  // A red picture of the size in the format, under the name.
  CString Make(const char* name, const char* format, int width = 40, int height = 20) {
    const std::string path = scratch.File(name);
    kvtest::CommandOutput("/usr/bin/python3 " + script + " '" + path + "' " + format + " " +
                          std::to_string(width) + " " + std::to_string(height));
    return CString(path.c_str());
  }

  kvtest::TempFolder scratch{"kvimagebackground"};
  std::string script;
  CKvImageBackGround background{nullptr};
};

TEST_F(ImageBackground, ReadsOnlyDecodableLocalPictures) {
  struct Case {
    const char* name;
    const char* format;
    bool held;
  };
  const Case cases[] = {
      {"a.png", "PNG", true},   {"b.JPG", "JPEG", true}, {"c.bmp", "BMP", true},
      {"d.TIF", "PNG", false},  // refused by name before the file is read
      {"e.tif", "TIFF", false}, {"f.gif", "GIF", false}, {"noext", "PNG", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString path = Make(c.name, c.format);
    EXPECT_EQ(background.SetImageFile(CPoint(0, 0), path, 50, 1), c.held);
    EXPECT_EQ(background.HasImage(), c.held);
  }
  scratch.Write("g.png", "not a picture");
  EXPECT_FALSE(background.SetImageFile(CPoint(), CString(scratch.File("g.png").c_str()), 50, 1));
  EXPECT_FALSE(
      background.SetImageFile(CPoint(), CString(scratch.File("missing.png").c_str()), 50, 1));
}

TEST_F(ImageBackground, AnAddressOrAnEmptyPathKeepsTheOldPicture) {
  ASSERT_TRUE(background.SetImageFile(CPoint(), Make("a.png", "PNG"), 50, 1));
  // Addresses are fetched before they reach the picture; one handed here is not read.
  EXPECT_FALSE(background.SetImageFile(CPoint(), _T("http://127.0.0.1:9/a.png"), 50, 1));
  EXPECT_TRUE(background.HasImage());
  EXPECT_TRUE(background.SetImageFile(CPoint(), CString(), 50, 1));
  EXPECT_TRUE(background.HasImage());
}

TEST_F(ImageBackground, OpacityIsClampedAndKeptWithTheMode) {
  const struct { int given, kept; } cases[] = {{150, 100}, {-5, 0}, {0, 0}, {100, 100}, {37, 37}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    background.SetImageFile(CPoint(), CString(scratch.File("missing.png").c_str()), c.given, 0);
    EXPECT_EQ(background.Opacity(), c.kept);
    EXPECT_EQ(background.PositionMode(), 0);
  }
}

TEST_F(ImageBackground, FitsThePictureKeepingItsProportions) {
  struct Case {
    int mode, offsetX, offsetY, width, height;
    CRect expected;
  };
  const Case cases[] = {
      {0, 5, 6, 100, 100, CRect(5, 6, 45, 26)},        // own size at the offset
      {1, 0, 0, 200, 200, CRect(0, 50, 200, 150)},     // width decides
      {2, 0, 0, 400, 100, CRect(100, 0, 300, 100)},    // height decides
      {1, 10, 10, 200, 200, CRect(10, 60, 190, 140)},  // centred, shrunk by the offset
      // 80 rows cannot hold a 50-pixel margin on both sides: drawn at (0, 0) unshrunk.
      {1, 50, 50, 400, 80, CRect(0, 0, 160, 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width * 1000 + c.height);
    ASSERT_TRUE(
        background.SetImageFile(CPoint(c.offsetX, c.offsetY), Make("p.png", "PNG"), 50, c.mode));
    EXPECT_EQ(background.TargetRect(c.width, c.height), c.expected);
  }
}

TEST_F(ImageBackground, PaintsAtTheOpacity) {
  struct Case {
    int opacity;
    int minRed, maxRed;
  };
  // Red over white: the green channel falls as the picture gets more opaque.
  const Case cases[] = {{100, 0, 2}, {50, 120, 135}, {0, 253, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    ASSERT_TRUE(background.SetImageFile(CPoint(), Make("p.png", "PNG"), c.opacity, 0));
    KvBmpDC dc;
    ASSERT_TRUE(dc.Create(60, 30, RGB(255, 255, 255)));
    ASSERT_TRUE(background.Draw(&dc, 60, 30));
    const COLORREF inside = dc.GetPixel(10, 10);
    EXPECT_EQ(GetRValue(inside), 255);
    EXPECT_GE(GetGValue(inside), c.minRed);
    EXPECT_LE(GetGValue(inside), c.maxRed);
    EXPECT_EQ(dc.GetPixel(50, 25), RGB(255, 255, 255));  // outside the picture
  }
  KvBmpDC dc;
  ASSERT_TRUE(dc.Create(4, 4, RGB(255, 255, 255)));
  EXPECT_FALSE(background.Draw(&dc, 0, 4));
  background.DeleteImage();
  EXPECT_FALSE(background.Draw(&dc, 4, 4));
}

}  // namespace
