// The resource tables of modules: icons and bitmaps by number, the resource search, image lists,
// and the device contexts' drawing of them (copies, stretched copies, icons over a picture).
#include "platform/ui/UiResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/ui/CDC.h"
#include "platform/ui/CRecordingDC.h"
#include "platform/win/Module.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kClear = 0x00000000u;

UiImage Filled(int width, int height, uint32_t pixel) {
  UiImage image;
  image.width = width;
  image.height = height;
  image.pixels.assign(static_cast<size_t>(width) * height, pixel);
  return image;
}

HINSTANCE Module(uintptr_t n) { return reinterpret_cast<HINSTANCE>(n); }

// Two made-up modules with their tables, taken out again at the end; the resource handle is
// put back as it was.
class Resources : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = AfxGetResourceHandle();
    // Module A: icon 7 in two sizes (16 red, 32 green) and bitmap 9 (2 x 1: red, blue).
    ASSERT_TRUE(UiAddIconResource(a, 7, {Filled(16, 16, kRed), Filled(32, 32, kGreen)}));
    UiImage bitmap = Filled(2, 1, kRed);
    bitmap.pixels[1] = kBlue;
    ASSERT_TRUE(UiAddBitmapResource(a, 9, bitmap));
    // Module B: icon 7 once more (blue) and icon 8.
    ASSERT_TRUE(UiAddIconResource(b, 7, {Filled(32, 32, kBlue)}));
    ASSERT_TRUE(UiAddIconResource(b, 8, {Filled(8, 8, kBlue)}));
  }
  void TearDown() override {
    AfxSetResourceHandle(previous);
    UiRemoveModuleResources(a);
    UiRemoveModuleResources(b);
  }
  HINSTANCE a = Module(0x7A000);
  HINSTANCE b = Module(0x7B000);
  HINSTANCE previous = nullptr;
};

// A library takes its pictures out from a static destructor, which exit may run after the
// tables' own destructor would have run: the removal must still find the tables alive.
TEST(ResourcesAtExit, RemovalFromALateStaticDestructorFindsTheTables) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct LateRemoval {
          ~LateRemoval() { UiRemoveModuleResources(Module(0x7C000)); }
        };
        // Made before the tables, so destroyed after them at exit.
        static LateRemoval removal;
        UiAddIconResource(Module(0x7C000), 3, {Filled(4, 4, kRed)});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Resources, IconsLoadAtTheSizeAskedFromTheBestPictureOfTheGroup) {
  struct Case {
    HINSTANCE module;
    UINT id;
    int cx, cy;
    int width, height;  // 0: no icon
    uint32_t pixel;
  };
  const Case cases[] = {
      {a, 7, 0, 0, 32, 32, kGreen},    // the default size
      {a, 7, 16, 16, 16, 16, kRed},    // the picture of that size
      {a, 7, 24, 12, 24, 12, kGreen},  // the largest, scaled
      {b, 7, 0, 0, 32, 32, kBlue},
      {b, 8, 0, 0, 32, 32, kBlue},
      {a, 8, 0, 0, 0, 0, 0},  // not in that module
      {Module(0x7C000), 7, 0, 0, 0, 0, 0},
      {a, 9, 0, 0, 0, 0, 0},  // a bitmap is no icon
      {a, 7, 1024, 16, 1024, 16, kGreen},
      {a, 7, 1025, 16, 0, 0, 0},  // a mistyped size asks for no memory
      {a, 7, 16, 1 << 20, 0, 0, 0},
  };
  for (const Case& c : cases) {
    HICON icon = static_cast<HICON>(
        LoadImage(c.module, MAKEINTRESOURCE(c.id), IMAGE_ICON, c.cx, c.cy, LR_DEFAULTCOLOR));
    if (c.width == 0) {
      EXPECT_EQ(icon, nullptr) << c.id;
      continue;
    }
    ASSERT_NE(icon, nullptr) << c.id;
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_EQ(2 * static_cast<int>(info.xHotspot), c.width) << c.id;
    EXPECT_EQ(2 * static_cast<int>(info.yHotspot), c.height) << c.id;
    const UiImage* picture = UiIconImage(icon);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->At(c.width - 1, c.height - 1), c.pixel) << c.id;
    EXPECT_TRUE(DestroyIcon(icon));
  }
  EXPECT_EQ(LoadImage(a, MAKEINTRESOURCE(9), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), nullptr);
  EXPECT_FALSE(DestroyIcon(nullptr));
  EXPECT_FALSE(GetIconInfo(nullptr, nullptr));
}

TEST_F(Resources, SharedIconsAreTheSameHandleAndOutliveDestroy) {
  HICON first = LoadIcon(a, MAKEINTRESOURCE(7));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadIcon(a, MAKEINTRESOURCE(7)), first);
  EXPECT_NE(LoadIcon(b, MAKEINTRESOURCE(7)), first);
  EXPECT_TRUE(DestroyIcon(first));
  ASSERT_NE(UiIconImage(first), nullptr);
  EXPECT_EQ(UiIconImage(first)->width, UI_DEFAULT_ICON_SIZE);
  EXPECT_EQ(LoadIcon(a, MAKEINTRESOURCE(99)), nullptr);
}

TEST_F(Resources, TheSearchTriesTheResourceHandleFirstThenEveryModule) {
  struct Case {
    HINSTANCE handle;
    UINT id;
    LPCTSTR type;
    HINSTANCE found;
  };
  const Case cases[] = {
      {b, 7, RT_GROUP_ICON, b},                            // both hold it: the resource handle wins
      {a, 7, RT_GROUP_ICON, a}, {a, 8, RT_GROUP_ICON, b},  // only B holds it
      {b, 9, RT_BITMAP, a},     {b, 9, RT_GROUP_ICON, b},  // nobody: the resource handle
      {a, 77, RT_BITMAP, a},
  };
  for (const Case& c : cases) {
    AfxSetResourceHandle(c.handle);
    EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(c.id), c.type), c.found) << c.id;
  }
  // A bitmap loads from wherever the search finds it.
  AfxSetResourceHandle(b);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(9));
  const UiImage read = bitmap.ToImage();
  ASSERT_EQ(read.width, 2);
  EXPECT_EQ(read.At(0, 0), kRed);
  EXPECT_EQ(read.At(1, 0), kBlue);
  EXPECT_FALSE(bitmap.LoadBitmap(9));  // made already
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(10));
}

TEST_F(Resources, PicturesWithoutPixelsAreRefused) {
  UiImage wrong = Filled(3, 3, kRed);
  wrong.pixels.pop_back();
  EXPECT_FALSE(UiAddBitmapResource(a, 20, wrong));
  EXPECT_FALSE(UiAddBitmapResource(a, 20, UiImage()));
  EXPECT_FALSE(UiAddIconResource(a, 20, {}));
  EXPECT_FALSE(UiAddIconResource(a, 20, {Filled(4, 4, kRed), UiImage()}));
  EXPECT_EQ(LoadImage(a, MAKEINTRESOURCE(20), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR), nullptr);
  CBitmap bitmap;
  EXPECT_FALSE(bitmap.LoadBitmap(20));
}

TEST(ImageList, CutsBitmapsIntoImagesWithTheMaskColourTransparent) {
  // 6 x 2: three images of 2 x 2, the magenta pixels transparent.
  UiImage strip = Filled(6, 2, kRed);
  strip.pixels[1] = 0xFFFF00FFu;
  strip.pixels[4] = kGreen;
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateFromImage(strip));
  CImageList list;
  EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), -1);  // not made yet
  ASSERT_TRUE(list.Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1));
  EXPECT_FALSE(list.Create(2, 2, ILC_COLOR32, 1, 1));
  EXPECT_EQ(list.Add(&bitmap, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.GetImageCount(), 3);
  IMAGEINFO info;
  ASSERT_TRUE(list.GetImageInfo(2, &info));
  EXPECT_EQ(info.rcImage.right, 2);
  EXPECT_EQ(info.rcImage.bottom, 2);
  EXPECT_FALSE(list.GetImageInfo(3, &info));
  EXPECT_EQ(list.ExtractIcon(3), nullptr);
  HICON first = list.ExtractIcon(0);
  HICON third = list.ExtractIcon(2);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(UiIconImage(first)->At(0, 0), kRed);
  EXPECT_EQ(UiIconImage(first)->At(1, 0), kClear);
  EXPECT_EQ(UiIconImage(third)->At(0, 0), kGreen);
  DestroyIcon(first);
  DestroyIcon(third);
  // Without the mask flag the colour stays.
  CImageList plain;
  ASSERT_TRUE(plain.Create(2, 2, ILC_COLOR32, 1, 1));
  plain.Add(&bitmap, RGB(255, 0, 255));
  HICON kept = plain.ExtractIcon(0);
  EXPECT_EQ(UiIconImage(kept)->At(1, 0), 0xFFFF00FFu);
  DestroyIcon(kept);
  // A bitmap lower than the list's images gives none.
  CBitmap low;
  ASSERT_TRUE(low.CreateFromImage(Filled(4, 1, kRed)));
  EXPECT_EQ(plain.Add(&low, 0), -1);
}

// A picture added again gives new indexes of the same images; another mask, other pixels or a
// list made anew cut afresh. The shared images are the ones the indexes give out.
TEST(ImageList, APictureAddedAgainGivesTheSameImagesUnderNewIndexes) {
  UiImage strip = Filled(4, 2, kRed);
  strip.pixels[1] = 0xFFFF00FFu;
  CImageList list;
  ASSERT_TRUE(list.Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1));
  EXPECT_EQ(list.UiSharedImage(0), nullptr);
  EXPECT_EQ(list.Add(strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.Add(strip, RGB(255, 0, 255)), 2);
  ASSERT_EQ(list.GetImageCount(), 4);
  EXPECT_EQ(list.UiSharedImage(2), list.UiSharedImage(0));
  EXPECT_EQ(list.UiSharedImage(3), list.UiSharedImage(1));
  EXPECT_EQ(list.UiSharedImage(0)->At(1, 0), kClear);
  EXPECT_EQ(list.UiSharedImage(4), nullptr);
  // Another mask colour keeps the magenta pixel.
  EXPECT_EQ(list.Add(strip, RGB(0, 0, 255)), 4);
  EXPECT_EQ(list.UiSharedImage(4)->At(1, 0), 0xFFFF00FFu);
  // Other pixels of the same size are other images.
  UiImage other = strip;
  other.pixels[0] = kGreen;
  EXPECT_EQ(list.Add(other, RGB(255, 0, 255)), 6);
  EXPECT_EQ(list.UiSharedImage(6)->At(0, 0), kGreen);
  EXPECT_EQ(list.UiSharedImage(0)->At(0, 0), kRed);
  HICON icon = list.ExtractIcon(2);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(UiIconImage(icon)->pixels, list.UiSharedImage(0)->pixels);
  DestroyIcon(icon);
  // Pictures beyond those remembered still come out right, and the list made anew starts
  // again from nothing.
  for (uint32_t i = 0; i < 20; ++i) list.Add(Filled(2, 2, 0xFF000000u | i), 0);
  EXPECT_EQ(list.Add(strip, RGB(255, 0, 255)), 28);
  EXPECT_EQ(list.UiSharedImage(28)->At(1, 0), kClear);
  EXPECT_EQ(list.UiSharedImage(28)->At(0, 0), kRed);
  const std::shared_ptr<const UiImage> kept = list.UiSharedImage(0);
  ASSERT_TRUE(list.DeleteImageList());
  ASSERT_TRUE(list.Create(2, 2, ILC_COLOR32, 1, 1));
  EXPECT_EQ(list.Add(strip, RGB(255, 0, 255)), 0);
  EXPECT_EQ(list.UiSharedImage(0)->At(1, 0), 0xFFFF00FFu);
  EXPECT_EQ(kept->At(1, 0), kClear);
}

TEST(ImageList, AnIconIsAppendedScaledToTheListsSizeWithItsTransparency) {
  UiImage picture = Filled(4, 4, kRed);
  picture.pixels[0] = kClear;  // the corner the 2 x 2 image takes its first pixel from
  HICON icon = UiCreateIcon(picture);
  ASSERT_NE(icon, nullptr);
  CImageList list;
  EXPECT_EQ(list.Add(icon), -1);  // not made yet
  ASSERT_TRUE(list.Create(2, 2, ILC_COLOR32 | ILC_MASK, 1, 1));
  EXPECT_EQ(list.Add(static_cast<HICON>(nullptr)), -1);
  EXPECT_EQ(list.Add(icon), 0);
  EXPECT_EQ(list.Add(icon), 1);
  EXPECT_EQ(list.GetImageCount(), 2);
  HICON back = list.ExtractIcon(1);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(UiIconImage(back)->width, 2);
  ASSERT_EQ(UiIconImage(back)->height, 2);
  EXPECT_EQ(UiIconImage(back)->At(0, 0), kClear);
  EXPECT_EQ(UiIconImage(back)->At(1, 1), kRed);
  DestroyIcon(back);
  DestroyIcon(icon);
}

// A white 8 x 8 picture to draw on.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(picture.CreateCompatibleBitmap(nullptr, 8, 8));
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&picture);
    dc.FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
    dc.Clear();
  }
  CBitmap picture;
  CRecordingDC dc;
};

TEST_F(Canvas, IconsBlendOverThePictureAtTheirOwnOrAGivenSize) {
  UiImage face = Filled(2, 2, kRed);
  face.pixels[3] = kClear;
  HICON icon = UiCreateIcon(face);
  ASSERT_TRUE(dc.DrawState(CPoint(1, 1), CSize(0, 0), icon, DST_ICON));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 255, 255));  // transparent: the picture shows
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));  // outside
  ASSERT_TRUE(dc.DrawState(CPoint(4, 4), CSize(4, 4), icon, DST_ICON));
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 255, 255));
  EXPECT_FALSE(dc.DrawState(CPoint(0, 0), CSize(0, 0), nullptr, DST_ICON));
  EXPECT_FALSE(dc.DrawState(CPoint(0, 0), CSize(0, 0), icon, 0x0004));
  const auto images = dc.RecordsOf(UiDrawRecord::kImage);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ((std::vector<int>{images[0].x, images[0].y, images[0].x2, images[0].y2}),
            (std::vector<int>{1, 1, 3, 3}));
  EXPECT_EQ((std::vector<int>{images[1].x, images[1].y, images[1].x2, images[1].y2}),
            (std::vector<int>{4, 4, 8, 8}));
  DestroyIcon(icon);
}

TEST_F(Canvas, CopiesAreOneToOneOrStretchedToTheNearestPixel) {
  UiImage two = Filled(2, 1, kRed);
  two.pixels[1] = kBlue;
  CBitmap source;
  ASSERT_TRUE(source.CreateFromImage(two));
  CDC from;
  from.CreateCompatibleDC(nullptr);
  from.SelectObject(&source);
  ASSERT_TRUE(dc.BitBlt(0, 0, 2, 1, &from, 0, 0, SRCCOPY));
  EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 255));
  ASSERT_TRUE(dc.StretchBlt(0, 2, 4, 2, &from, 0, 0, 2, 1, SRCCOPY));
  const COLORREF row[] = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255)};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(dc.GetPixel(x, 2), row[x]) << x;
    EXPECT_EQ(dc.GetPixel(x, 3), row[x]) << x;
  }
  EXPECT_EQ(dc.GetPixel(4, 2), RGB(255, 255, 255));
  EXPECT_FALSE(dc.StretchBlt(0, 0, 4, 4, &from, 0, 0, 0, 1, SRCCOPY));
  const auto images = dc.RecordsOf(UiDrawRecord::kImage);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[1].x2, 4);
  EXPECT_EQ(images[1].y2, 4);
}

}  // namespace
