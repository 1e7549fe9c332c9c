#include "platform/ui/CDC.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing/TempFolder.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A memory DC over a fresh white bitmap.
class ImageDC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 40, 30));
    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr);
    dc.FillSolidRect(0, 0, 40, 30, kWhite);
  }

  int CountColor(COLORREF color) const {
    int count = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) count += dc.GetPixel(x, y) == color ? 1 : 0;
    return count;
  }

  CDC dc;
  CBitmap bitmap;
};

TEST(CBitmapTest, NewBitmapIsBlackAndSizesAreChecked) {
  CDC dc;
  CBitmap bitmap;
  EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 0, 5));
  EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 5, -1));
  EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 40000, 5));
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
  EXPECT_FALSE(bitmap.CreateCompatibleBitmap(&dc, 3, 2));
  dc.SelectObject(&bitmap);
  EXPECT_EQ(dc.GetPixel(2, 1), kBlack);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 3);
  EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 2);
}

TEST(CDCTest, WithoutBitmapNothingIsDrawnOrRead) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  dc.MoveTo(0, 0);
  EXPECT_FALSE(dc.LineTo(5, 5));
  EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
  EXPECT_EQ(dc.SetPixel(0, 0, kRed), CLR_INVALID);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 0);
}

TEST_F(ImageDC, PixelsReadBackWhatWasSetAndOutsideIsInvalid) {
  EXPECT_EQ(dc.SetPixel(3, 4, RGB(12, 34, 56)), RGB(12, 34, 56));
  EXPECT_EQ(dc.GetPixel(3, 4), RGB(12, 34, 56));
  EXPECT_EQ(dc.GetPixel(4, 3), kWhite);
  EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
  EXPECT_EQ(dc.GetPixel(40, 0), CLR_INVALID);
  EXPECT_EQ(dc.GetPixel(0, 30), CLR_INVALID);
  EXPECT_EQ(dc.SetPixel(40, 0, kRed), CLR_INVALID);
}

// Thin lines step from the first point and leave out the last one, in every direction.
TEST_F(ImageDC, ThinLinesCoverTheirPixelsWithoutTheLast) {
  struct Case {
    POINT from, to;
    POINT inside[3];
    POINT leftOut;
    int pixels;
  };
  const Case cases[] = {
      {{2, 5}, {12, 5}, {{2, 5}, {7, 5}, {11, 5}}, {12, 5}, 10},
      {{12, 5}, {2, 5}, {{12, 5}, {7, 5}, {3, 5}}, {2, 5}, 10},
      {{4, 2}, {4, 20}, {{4, 2}, {4, 10}, {4, 19}}, {4, 20}, 18},
      {{4, 20}, {4, 2}, {{4, 20}, {4, 10}, {4, 3}}, {4, 2}, 18},
      {{1, 1}, {9, 9}, {{1, 1}, {5, 5}, {8, 8}}, {9, 9}, 8},
      {{9, 1}, {1, 9}, {{9, 1}, {5, 5}, {2, 8}}, {1, 9}, 8},
      {{0, 0}, {20, 10}, {{0, 0}, {10, 5}, {18, 9}}, {20, 10}, 20},
  };
  CPen pen(PS_SOLID, 1, kRed);
  dc.SelectObject(&pen);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")");
    dc.FillSolidRect(0, 0, 40, 30, kWhite);
    dc.MoveTo(c.from.x, c.from.y);
    EXPECT_TRUE(dc.LineTo(c.to.x, c.to.y));
    for (const POINT& p : c.inside) EXPECT_EQ(dc.GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
    EXPECT_EQ(dc.GetPixel(c.leftOut.x, c.leftOut.y), kWhite);
    EXPECT_EQ(CountColor(kRed), c.pixels);
  }
}

TEST_F(ImageDC, LinesFarOutsideAreClippedAndNullPenDrawsNothing) {
  CPen pen(PS_SOLID, 0, kBlue);
  dc.SelectObject(&pen);
  dc.MoveTo(-2000000000, 7);
  dc.LineTo(2000000000, 7);
  EXPECT_EQ(CountColor(kBlue), 40);
  dc.MoveTo(-5, -100);
  dc.LineTo(-5, 100);
  EXPECT_EQ(CountColor(kBlue), 40);
  // A diagonal between the ends of the coordinate range crosses the picture on its diagonal.
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  dc.MoveTo(-2000000000, -2000000000);
  dc.LineTo(2000000000, 2000000000);
  EXPECT_EQ(dc.GetPixel(0, 0), kBlue);
  EXPECT_EQ(dc.GetPixel(29, 29), kBlue);
  EXPECT_EQ(dc.GetPixel(1, 0), kWhite);
  EXPECT_EQ(CountColor(kBlue), 30);
  CPen none(PS_NULL, 1, kRed);
  dc.SelectObject(&none);
  dc.MoveTo(0, 0);
  dc.LineTo(30, 20);
  EXPECT_EQ(CountColor(kRed), 0);
}

TEST_F(ImageDC, SelectAnswersThePreviousObject) {
  CPen a(PS_SOLID, 1, kRed);
  CPen b(PS_SOLID, 1, kGreen);
  CPen* stock = dc.SelectObject(&a);
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->m_color, kBlack);
  EXPECT_EQ(dc.SelectObject(&b), &a);
  EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
  EXPECT_EQ(dc.SelectObject(stock), &b);
  CBitmap other;
  ASSERT_TRUE(other.CreateCompatibleBitmap(&dc, 2, 2));
  EXPECT_EQ(dc.SelectObject(&other), &bitmap);
  EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2);
}

TEST_F(ImageDC, PolygonFillsWithBrushAndOutlinesWithPen) {
  CPen pen(PS_SOLID, 1, kRed);
  CBrush brush(kGreen);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  const POINT square[] = {{5, 5}, {25, 5}, {25, 20}, {5, 20}};
  EXPECT_TRUE(dc.Polygon(square, 4));
  EXPECT_EQ(dc.GetPixel(15, 12), kGreen);
  EXPECT_EQ(dc.GetPixel(5, 12), kRed);
  EXPECT_EQ(dc.GetPixel(15, 5), kRed);
  EXPECT_EQ(dc.GetPixel(25, 12), kRed);
  EXPECT_EQ(dc.GetPixel(15, 20), kRed);
  EXPECT_EQ(dc.GetPixel(30, 12), kWhite);
  EXPECT_EQ(dc.GetPixel(15, 25), kWhite);
  EXPECT_EQ(CountColor(kGreen), 19 * 14);
  EXPECT_FALSE(dc.Polygon(square, 1));
}

// A polygon far larger than the picture (a zoomed-in fill) covers it: only its part near the
// picture reaches the rasteriser, whose coordinates hold about 2^23.
TEST_F(ImageDC, HugePolygonsFillThePictureTheyCover) {
  CPen none(PS_NULL, 1, kRed);
  CBrush brush(kGreen);
  dc.SelectObject(&none);
  dc.SelectObject(&brush);
  const POINT triangle[] = {
      {-1000000000, -1000000000}, {2000000000, -1000000000}, {-1000000000, 2000000000}};
  EXPECT_TRUE(dc.Polygon(triangle, 3));
  EXPECT_EQ(CountColor(kGreen), 40 * 30);
  // The half below the diagonal x + y = 30 of a huge square's corner cut.
  dc.FillSolidRect(0, 0, 40, 30, kWhite);
  const POINT cut[] = {
      {30 - 500000000, 500000000}, {30 + 500000000, -500000000}, {30 + 500000000, 500000000}};
  EXPECT_TRUE(dc.Polygon(cut, 3));
  EXPECT_EQ(dc.GetPixel(0, 0), kWhite);
  EXPECT_EQ(dc.GetPixel(39, 29), kGreen);
  EXPECT_EQ(dc.GetPixel(10, 10), kWhite);
  EXPECT_EQ(dc.GetPixel(25, 10), kGreen);
}

TEST_F(ImageDC, EllipseStaysInItsRectangleAndAHollowBrushFillsNothing) {
  CPen pen(PS_SOLID, 1, kRed);
  dc.SelectObject(&pen);
  CBrush hollow;
  hollow.m_hollow = true;
  dc.SelectObject(&hollow);
  ASSERT_TRUE(dc.Ellipse(5, 5, 16, 16));
  // The outline passes through the middle of each side; the right and bottom edges are left
  // out, and the inside keeps the picture.
  EXPECT_EQ(dc.GetPixel(5, 10), kRed);
  EXPECT_EQ(dc.GetPixel(15, 10), kRed);
  EXPECT_EQ(dc.GetPixel(10, 5), kRed);
  EXPECT_EQ(dc.GetPixel(10, 15), kRed);
  EXPECT_EQ(dc.GetPixel(10, 10), kWhite);
  for (int i = 0; i < 30; ++i) {
    EXPECT_NE(dc.GetPixel(16, i), kRed);
    EXPECT_NE(dc.GetPixel(i, 16), kRed);
    EXPECT_NE(dc.GetPixel(4, i), kRed);
  }
  CBrush blue(kBlue);
  dc.SelectObject(&blue);
  ASSERT_TRUE(dc.Ellipse(20, 5, 31, 16));
  EXPECT_EQ(dc.GetPixel(25, 10), kBlue);
  EXPECT_EQ(dc.GetPixel(20, 10), kRed);
  EXPECT_FALSE(dc.Ellipse(0, 0, 1, 1));
}

TEST_F(ImageDC, PolylineKeepsCurrentPositionAndWidePensStroke) {
  CPen pen(PS_SOLID, 1, kBlue);
  dc.SelectObject(&pen);
  dc.MoveTo(1, 1);
  const POINT path[] = {{10, 10}, {30, 10}, {30, 25}};
  EXPECT_TRUE(dc.Polyline(path, 3));
  EXPECT_EQ(dc.GetPixel(20, 10), kBlue);
  EXPECT_EQ(dc.GetPixel(30, 18), kBlue);
  EXPECT_EQ(dc.MoveTo(0, 0).x, 1);
  CPen wide(PS_SOLID, 5, kRed);
  dc.SelectObject(&wide);
  dc.MoveTo(2, 25);
  dc.LineTo(20, 25);
  for (int y = 23; y <= 27; ++y) EXPECT_EQ(dc.GetPixel(10, y), kRed) << y;
  EXPECT_EQ(dc.GetPixel(10, 21), kWhite);
  // A wide line far beyond the picture on both sides still crosses it.
  dc.MoveTo(-2000000000, 5);
  dc.LineTo(2000000000, 5);
  for (int x = 0; x < 40; x += 13) EXPECT_EQ(dc.GetPixel(x, 5), kRed) << x;
  EXPECT_EQ(dc.GetPixel(20, 9), kWhite);
}

TEST_F(ImageDC, FillSolidRectLeavesBackgroundColourAndWritesPng) {
  dc.FillSolidRect(nullptr, kRed);
  const RECT r{10, 10, 20, 15};
  dc.FillSolidRect(&r, kBlue);
  EXPECT_EQ(dc.GetBkColor(), kBlue);
  EXPECT_EQ(CountColor(kBlue), 50);
  EXPECT_EQ(dc.GetPixel(19, 14), kBlue);
  EXPECT_EQ(dc.GetPixel(20, 14), kWhite);
  kvtest::TempFolder folder("uigdi");
  const std::string path = folder / "picture.png";
  ASSERT_TRUE(bitmap.WritePng(path.c_str()));
  const std::string bytes = kvtest::ReadFile(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

// A picture with a different colour at every pixel, so that a mix mode that lost or changed a
// channel anywhere shows.
void PaintPattern(CDC& dc) {
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) dc.SetPixel(x, y, RGB(x * 6, y * 8, (x * 7 + y * 3) & 0xFF));
}

std::vector<COLORREF> Pixels(const CDC& dc) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) pixels.push_back(dc.GetPixel(x, y));
  return pixels;
}

// The places (y * 40 + x) a thin line from a up to b left out covers on the 40 x 30 picture, in
// the order it steps: step i moves the minor coordinate by (2 i |minor| + major) / (2 major)
// pixels, rounded down.
std::vector<uint32_t> NearestPixelsOfLine(POINT a, POINT b) {
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  std::vector<uint32_t> places;
  for (int64_t i = 0; i < major; ++i) {
    const int64_t along = i, across = (2 * i * minor + major) / (2 * major);
    const int64_t x = a.x + (xMajor ? along : across) * (dx < 0 ? -1 : 1);
    const int64_t y = a.y + (xMajor ? across : along) * (dy < 0 ? -1 : 1);
    if (x >= 0 && y >= 0 && x < 40 && y < 30) places.push_back(static_cast<uint32_t>(y * 40 + x));
  }
  return places;
}

// Lines between points on the picture, on its edges and off it, in every direction: by XOR
// they mix exactly the nearest pixels of their steps and log them in that order, and painted
// they set the same pixels, whether drawn a line at a time or as a run.
TEST_F(ImageDC, ThinLinesSetTheNearestPixelsOfTheirSteps) {
  const POINT points[] = {{0, 0},     {39, 0},   {0, 29},     {39, 29}, {20, 14}, {21, 15},
                          {3, 26},    {37, 5},   {11, 2},     {30, 27}, {19, 0},  {0, 17},
                          {-7, 12},   {45, 3},   {20, -9},    {52, 41}, {-3, 33}, {38, 16},
                          {-500, 20}, {20, 700}, {1000, -800}};
  const COLORREF penColor = RGB(0x5A, 0xC3, 0x0F);
  CPen pen(PS_SOLID, 1, penColor);
  dc.SelectObject(&pen);
  std::vector<CDC::MixedPixel> log;
  for (const POINT& a : points)
    for (const POINT& b : points) {
      SCOPED_TRACE(testing::Message()
                   << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")");
      const std::vector<uint32_t> places = NearestPixelsOfLine(a, b);
      PaintPattern(dc);
      const std::vector<COLORREF> before = Pixels(dc);
      std::vector<COLORREF> mixed = before, painted = before;
      for (uint32_t place : places) {
        mixed[place] = (mixed[place] ^ penColor) & 0xFFFFFF;
        painted[place] = penColor;
      }
      log.clear();
      dc.SetMixLog(&log);
      dc.SetROP2(R2_XORPEN);
      dc.MoveTo(a.x, a.y);
      dc.LineTo(b.x, b.y);
      dc.SetMixLog(nullptr);
      ASSERT_EQ(log.size(), places.size());
      for (size_t i = 0; i < places.size(); ++i) ASSERT_EQ(log[i].place, places[i]) << i;
      ASSERT_EQ(Pixels(dc), mixed);
      dc.SetROP2(R2_COPYPEN);
      PaintPattern(dc);
      dc.MoveTo(a.x, a.y);
      dc.PolylineTo(&b, 1);
      ASSERT_EQ(Pixels(dc), painted);
    }
}

struct MixCase {
  const char* name;
  int mode;
  int penStyle;
  int penWidth;
  bool polygon;
};

TEST_F(ImageDC, MixedDrawingsMadeTwiceLeaveThePictureAsItWas) {
  const MixCase cases[] = {
      {"xor thin line", R2_XORPEN, PS_SOLID, 1, false},
      {"xor dashed line", R2_XORPEN, PS_DASH, 0, false},
      {"xor wide line", R2_XORPEN, PS_SOLID, 5, false},
      {"xor polygon", R2_XORPEN, PS_SOLID, 1, true},
      {"not-xor thin line", R2_NOTXORPEN, PS_SOLID, 1, false},
      {"not-xor wide line", R2_NOTXORPEN, PS_SOLID, 4, false},
      {"not-xor polygon", R2_NOTXORPEN, PS_DASH, 1, true},
  };
  const COLORREF penColor = RGB(0x5A, 0xC3, 0x0F);
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.name);
    PaintPattern(dc);
    const std::vector<COLORREF> before = Pixels(dc);
    CPen pen(c.penStyle, c.penWidth, penColor);
    CBrush brush(RGB(0x11, 0x22, 0x33));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    EXPECT_EQ(dc.SetROP2(c.mode), R2_COPYPEN);
    const POINT shape[] = {{3, 2}, {35, 6}, {28, 27}, {6, 20}};
    auto draw = [&] {
      if (c.polygon) {
        dc.Polygon(shape, 4);
      } else {
        dc.MoveTo(-5, 3);
        dc.LineTo(38, 26);
        dc.LineTo(2, 28);
      }
    };
    draw();
    // Once: the pixels inside are mixed with the brush, not painted over.
    if (c.polygon) {
      const COLORREF under = before[size_t(14) * 40 + 18];
      const COLORREF fill = RGB(0x11, 0x22, 0x33);
      const COLORREF expected =
          c.mode == R2_XORPEN ? ((under ^ fill) & 0xFFFFFF) : (~(under ^ fill) & 0xFFFFFF);
      EXPECT_EQ(dc.GetPixel(18, 14), expected);
    }
    EXPECT_NE(Pixels(dc), before);
    draw();
    EXPECT_EQ(Pixels(dc), before);
    dc.SetROP2(R2_COPYPEN);
  }
}

TEST_F(ImageDC, MixModesAreCheckedAndCopyPaintsOver) {
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.SetROP2(12345), 0);
  EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
  EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
  // Pixels set directly and solid fills are never mixed.
  dc.SetPixel(1, 1, kRed);
  EXPECT_EQ(dc.GetPixel(1, 1), kRed);
  dc.FillSolidRect(0, 0, 3, 3, kBlue);
  EXPECT_EQ(dc.GetPixel(1, 1), kBlue);
  // White under a white XOR pen turns black; not-XOR keeps it white.
  CPen white(PS_SOLID, 1, kWhite);
  dc.SelectObject(&white);
  dc.MoveTo(5, 10);
  dc.LineTo(15, 10);
  EXPECT_EQ(dc.GetPixel(10, 10), kBlack);
  dc.SetROP2(R2_NOTXORPEN);
  dc.MoveTo(5, 12);
  dc.LineTo(15, 12);
  EXPECT_EQ(dc.GetPixel(10, 12), kWhite);
}

TEST_F(ImageDC, ThinDashedPenDashesAcrossJoinedLines) {
  CPen dash(PS_DASH, 1, kRed);
  dc.SelectObject(&dash);
  // 18 pixels drawn, 6 left out; the second line goes on with the pattern of the first.
  dc.MoveTo(0, 5);
  dc.LineTo(10, 5);
  dc.LineTo(39, 5);
  for (int x = 0; x < 39; ++x) EXPECT_EQ(dc.GetPixel(x, 5), x % 24 < 18 ? kRed : kWhite) << x;
  // A move elsewhere starts the pattern again.
  dc.MoveTo(20, 8);
  dc.LineTo(39, 8);
  for (int x = 20; x < 38; ++x) EXPECT_EQ(dc.GetPixel(x, 8), kRed) << x;
  EXPECT_EQ(dc.GetPixel(38, 8), kWhite);
  // A wide pen is never dashed.
  CPen wideDash(PS_DASH, 3, kBlue);
  dc.SelectObject(&wideDash);
  dc.MoveTo(0, 20);
  dc.LineTo(39, 20);
  for (int x = 0; x < 39; ++x) EXPECT_EQ(dc.GetPixel(x, 20), kBlue) << x;
}

// A run of lines handed over at once draws what one LineTo a point draws, for every pen and
// mix mode, and leaves the pen where that would.
TEST_F(ImageDC, PolylineToDrawsWhatALineToAPointDraws) {
  struct Case {
    const char* name;
    int style;
    int width;
    int mode;
  };
  const Case cases[] = {
      {"thin", PS_SOLID, 1, R2_COPYPEN},    {"thin xor", PS_SOLID, 0, R2_XORPEN},
      {"dashed", PS_DASH, 1, R2_COPYPEN},   {"dashed xor", PS_DASH, 1, R2_XORPEN},
      {"wide xor", PS_SOLID, 3, R2_XORPEN}, {"null", PS_NULL, 1, R2_COPYPEN},
  };
  // Steep, flat, backwards, crossing itself, through a point twice and far off the picture.
  const std::vector<POINT> run = {{37, 2},          {3, 27},  {3, 27},          {39, 28}, {20, 0},
                                  {2000000000, 15}, {-9, 15}, {5, -2000000000}, {25, 20}, {24, 3}};
  CDC other;
  CBitmap otherBitmap;
  ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(otherBitmap.CreateCompatibleBitmap(&other, 40, 30));
  other.SelectObject(&otherBitmap);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CPen pen(c.style, c.width, kRed);
    for (CDC* d : {&dc, &other}) {
      d->FillSolidRect(0, 0, 40, 30, RGB(10, 200, 30));
      d->SelectObject(&pen);
      d->SetROP2(c.mode);
      d->MoveTo(1, 1);
    }
    ASSERT_TRUE(dc.PolylineTo(run.data(), static_cast<int>(run.size())));
    for (const POINT& p : run) other.LineTo(p.x, p.y);
    // The dash pattern goes on from where the run ended.
    dc.LineTo(39, 29);
    other.LineTo(39, 29);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(dc.GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(CountColor(RGB(10, 200, 30)) < 40 * 30, c.style != PS_NULL);
  }
  EXPECT_FALSE(dc.PolylineTo(run.data(), 0));
  EXPECT_FALSE(dc.PolylineTo(nullptr, 3));
  CDC bare;
  bare.MoveTo(0, 0);
  EXPECT_FALSE(bare.PolylineTo(run.data(), 2));
  EXPECT_EQ(bare.MoveTo(0, 0).x, run[1].x);  // the pen moved all the same
}

// Under XOR, mixing the logged pixels again does what drawing the same again does, on any
// picture; copied pixels are not logged.
TEST_F(ImageDC, LoggedMixedPixelsMixedAgainActAsTheDrawingDid) {
  auto paint = [](CDC& d) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) d.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
  };
  const POINT triangle[3] = {{3, 3}, {30, 8}, {12, 26}};
  auto draw = [&](CDC& d) {
    CPen thin(PS_SOLID, 1, kRed), dashed(PS_DASH, 1, kGreen), wide(PS_SOLID, 3, kBlue);
    CPen none(PS_NULL, 1, kBlack);
    CBrush brush(RGB(200, 100, 50));
    d.SelectObject(&thin);
    d.MoveTo(0, 0);
    d.LineTo(39, 29);
    d.SelectObject(&dashed);
    d.MoveTo(39, 0);
    d.LineTo(-20, 50);
    d.SelectObject(&wide);
    d.MoveTo(2, 20);
    d.LineTo(38, 22);
    d.SelectObject(&none);
    d.SelectObject(&brush);
    d.Polygon(triangle, 3);
    d.SelectObject(&thin);
  };
  std::vector<CDC::MixedPixel> log;
  dc.SetMixLog(&log);
  dc.SetROP2(R2_COPYPEN);
  draw(dc);
  EXPECT_TRUE(log.empty());
  dc.SetROP2(R2_XORPEN);
  draw(dc);
  dc.SetMixLog(nullptr);
  const size_t logged = log.size();
  EXPECT_GT(logged, 100u);
  draw(dc);  // not logged any more
  EXPECT_EQ(log.size(), logged);

  CDC other;
  CBitmap otherBitmap;
  ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(otherBitmap.CreateCompatibleBitmap(&other, 40, 30));
  other.SelectObject(&otherBitmap);
  for (CDC* d : {&dc, &other}) {
    paint(*d);
    d->SetROP2(R2_XORPEN);
  }
  ASSERT_TRUE(dc.MixLogged(log));
  draw(other);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(dc.GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
  // Twice takes it off again; a place past the bitmap is left out.
  log.push_back(CDC::MixedPixel{40 * 30 * 4, 0xFFFFFFu});
  ASSERT_TRUE(dc.MixLogged(log));
  paint(other);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(dc.GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
  CDC bare;
  EXPECT_FALSE(bare.MixLogged(log));
}

// Thin solid lines set the same pixels wherever they lie on the bitmap: their logged pixels
// mixed moved by whole pixels act as the lines drawn moved.
TEST_F(ImageDC, LoggedPixelsMixedMovedActAsTheLinesDrawnMoved) {
  auto paint = [](CDC& d) {
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) d.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
  };
  const POINT run[4] = {{5, 5}, {20, 9}, {22, 20}, {8, 14}};
  auto draw = [&](CDC& d, int dx, int dy) {
    CPen red(PS_SOLID, 1, kRed), blue(PS_SOLID, 1, kBlue);
    d.SelectObject(&red);
    d.MoveTo(run[0].x + dx, run[0].y + dy);
    for (int i = 1; i < 4; ++i) d.LineTo(run[i].x + dx, run[i].y + dy);
    d.SelectObject(&blue);
    d.MoveTo(12 + dx, 2 + dy);
    d.LineTo(13 + dx, 22 + dy);
  };
  struct Move {
    int dx, dy;
  };
  for (const Move move : {Move{0, 0}, Move{3, 2}, Move{-4, 5}, Move{15, -2}}) {
    SCOPED_TRACE(::testing::Message() << move.dx << "," << move.dy);
    std::vector<CDC::MixedPixel> log;
    paint(dc);
    dc.SetROP2(R2_XORPEN);
    dc.SetMixLog(&log);
    draw(dc, 0, 0);
    dc.SetMixLog(nullptr);
    paint(dc);
    ASSERT_TRUE(dc.MixLogged(log, move.dx, move.dy));
    CDC other;
    CBitmap otherBitmap;
    ASSERT_TRUE(other.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(otherBitmap.CreateCompatibleBitmap(&other, 40, 30));
    other.SelectObject(&otherBitmap);
    paint(other);
    other.SetROP2(R2_XORPEN);
    draw(other, move.dx, move.dy);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(dc.GetPixel(x, y), other.GetPixel(x, y)) << x << "," << y;
  }
  // Places moved before the bitmap's start or past its end are left out.
  paint(dc);
  auto painted = [](int x, int y) { return RGB(x * 6, y * 8, (x * y) & 0xFF); };
  auto inverted = [](int x, int y) {
    return RGB(255 - x * 6, 255 - y * 8, 255 - ((x * y) & 0xFF));
  };
  const std::vector<CDC::MixedPixel> corners = {CDC::MixedPixel{0, 0xFFFFFFu},
                                                CDC::MixedPixel{40 * 30 - 1, 0xFFFFFFu}};
  ASSERT_TRUE(dc.MixLogged(corners, 0, -1));  // the first corner goes before the start
  ASSERT_TRUE(dc.MixLogged(corners, 1, 0));   // the last one past the end
  EXPECT_EQ(dc.GetPixel(0, 0), painted(0, 0));
  EXPECT_EQ(dc.GetPixel(39, 29), painted(39, 29));
  EXPECT_EQ(dc.GetPixel(39, 28), inverted(39, 28));
  EXPECT_EQ(dc.GetPixel(1, 0), inverted(1, 0));
}

TEST_F(ImageDC, FramesAndBlocksCopiedBetweenBitmaps) {
  CBrush frame(kGreen);
  const RECT r{1, 1, 6, 5};
  dc.SetBkColor(kBlue);
  dc.FrameRect(&r, &frame);
  EXPECT_EQ(CountColor(kGreen), 2 * 5 + 2 * 2);
  EXPECT_EQ(dc.GetPixel(3, 3), kWhite);
  EXPECT_EQ(dc.GetBkColor(), kBlue);
  CDC copy;
  CBitmap target;
  copy.CreateCompatibleDC(&dc);
  target.CreateCompatibleBitmap(&copy, 10, 10);
  copy.SelectObject(&target);
  EXPECT_FALSE(copy.BitBlt(0, 0, 10, 10, nullptr, 0, 0, SRCCOPY));
  ASSERT_TRUE(copy.BitBlt(2, 2, 4, 3, &dc, 1, 1, SRCCOPY));
  EXPECT_EQ(copy.GetPixel(2, 2), kGreen);  // the frame's corner
  EXPECT_EQ(copy.GetPixel(4, 3), kWhite);  // inside the frame
  EXPECT_EQ(copy.GetPixel(6, 2), kBlack);  // beyond the block: untouched
  EXPECT_EQ(copy.GetPixel(1, 1), kBlack);
}

}  // namespace

namespace {

// The black pixels of a text drawn in a face, as a picture of the image.
std::vector<bool> TextPicture(const TCHAR* face, const TCHAR* text) {
  CDC dc;
  CBitmap bitmap;
  EXPECT_TRUE(dc.CreateCompatibleDC(nullptr));
  EXPECT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 60, 30));
  dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, 60, 30, kWhite);
  LOGFONT description = {};
  description.lfHeight = -20;
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) description.lfFaceName[i] = face[i];
  CFont font;
  EXPECT_TRUE(font.CreateFontIndirect(&description));
  dc.SelectObject(&font);
  dc.SetTextColor(kBlack);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(2, 2, text, static_cast<int>(std::char_traits<TCHAR>::length(text)));
  std::vector<bool> picture;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) picture.push_back(dc.GetPixel(x, y) != kWhite);
  return picture;
}

// Faces of other systems that this one does not have draw Chinese in the face that holds it, not
// as the boxes of a face without those letters; an installed face stays itself.
TEST(CDCTextFaceTest, AMissingFaceDrawsChineseAndAnInstalledFaceStays) {
  const std::vector<bool> chinese = TextPicture(_T("WenQuanYi Micro Hei"), _T("中文"));
  const std::vector<bool> fallbackLatin = TextPicture(_T("WenQuanYi Micro Hei"), _T("Ab"));
  if (chinese == TextPicture(_T("DejaVu Sans"), _T("中文")))
    GTEST_SKIP() << "no face with Chinese letters is installed";
  const TCHAR* const missing[] = {_T("宋体"), _T("SimSun"), _T("Microsoft YaHei"),
                                  _T("NoSuchFaceAnywhere")};
  for (const TCHAR* face : missing) {
    SCOPED_TRACE(testing::Message() << "face " << (&face - &missing[0]));
    EXPECT_EQ(TextPicture(face, _T("中文")), chinese);
  }
  EXPECT_NE(TextPicture(_T("DejaVu Sans"), _T("Ab")), fallbackLatin);
  EXPECT_EQ(TextPicture(_T("DejaVu Sans"), _T("Ab")), TextPicture(_T("sans-serif"), _T("Ab")));
}

}  // namespace
