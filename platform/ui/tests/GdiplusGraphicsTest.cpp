#include "platform/ui/GdiplusGraphics.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Gdiplus;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr int kSide = 80;

// A picture whose left half is red and right half blue.
std::unique_ptr<Bitmap> TwoHalves(int width, int height) {
  auto picture = std::make_unique<Bitmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture->SetPixel(x, y, x < width / 2 ? Color(255, 0, 0) : Color(0, 0, 255));
  return picture;
}

struct Box {
  int left = kSide, top = kSide, right = -1, bottom = -1;  // right and bottom included
  int count = 0;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// A memory DC over a white bitmap.
class GraphicsDC : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kSide, kSide));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
  }

  // The pixels that are no longer white.
  Box Painted() const {
    Box box;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        if (dc.GetPixel(x, y) == kWhite) continue;
        ++box.count;
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
    return box;
  }

  CDC dc;
  CBitmap bitmap;
};

struct PlaceCase {
  const char* name;
  RectF dest;
  int srcx, srcy, srcw, srch;  // of a 20 x 10 picture
  COLORREF left, right;        // what lands at the destination's left and right ends
};

class GraphicsPlace : public GraphicsDC, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(GraphicsPlace, PictureFillsExactlyTheDestination) {
  const PlaceCase& c = GetParam();
  auto picture = TwoHalves(20, 10);
  ImageAttributes none;
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  ASSERT_EQ(graphics.SetPageUnit(UnitPixel), Ok);
  ASSERT_EQ(
      graphics.DrawImage(picture.get(), c.dest, c.srcx, c.srcy, c.srcw, c.srch, UnitPixel, &none),
      Ok);
  const Box box = Painted();
  const int x = static_cast<int>(c.dest.X), y = static_cast<int>(c.dest.Y);
  const int w = static_cast<int>(c.dest.Width), h = static_cast<int>(c.dest.Height);
  EXPECT_EQ(box.left, x);
  EXPECT_EQ(box.top, y);
  EXPECT_EQ(box.Width(), w);
  EXPECT_EQ(box.Height(), h);
  EXPECT_EQ(box.count, w * h);
  EXPECT_EQ(dc.GetPixel(x, y + h / 2), c.left);
  EXPECT_EQ(dc.GetPixel(x + w - 1, y + h / 2), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, GraphicsPlace,
    ::testing::Values(PlaceCase{"AsItIs", RectF(3, 4, 20, 10), 0, 0, 20, 10, kRed, kBlue},
                      PlaceCase{"Doubled", RectF(10, 5, 40, 20), 0, 0, 20, 10, kRed, kBlue},
                      PlaceCase{"Halved", RectF(7, 9, 10, 5), 0, 0, 20, 10, kRed, kBlue},
                      PlaceCase{"RightHalfOnly", RectF(0, 0, 30, 30), 10, 0, 10, 10, kBlue, kBlue},
                      PlaceCase{"LeftHalfOnly", RectF(50, 50, 5, 5), 0, 0, 10, 10, kRed, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
  const char* name;
  REAL degrees;
  int width, height;     // of the painted box
  COLORREF top, bottom;  // at the middle column's ends (or left and right for flat results)
  bool upright;
};

class GraphicsTurn : public GraphicsDC, public ::testing::WithParamInterface<TurnCase> {};

// A 30 x 6 bar centred on (40, 40), turned about its centre; a positive angle turns clockwise
// on the screen, so the bar's left (red) end goes up.
TEST_P(GraphicsTurn, PictureTurnsAboutTheCentre) {
  const TurnCase& c = GetParam();
  auto picture = TwoHalves(30, 6);
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  const GraphicsState state = graphics.Save();
  graphics.TranslateTransform(40, 40);
  graphics.RotateTransform(c.degrees);
  graphics.TranslateTransform(-40, -40);
  ASSERT_EQ(graphics.DrawImage(picture.get(), RectF(25, 37, 30, 6)), Ok);
  const Box box = Painted();
  EXPECT_EQ(box.Width(), c.width);
  EXPECT_EQ(box.Height(), c.height);
  EXPECT_NEAR((box.left + box.right) / 2.0, 39.5, 1.0);
  EXPECT_NEAR((box.top + box.bottom) / 2.0, 39.5, 1.0);
  if (c.upright) {
    EXPECT_EQ(dc.GetPixel(40, box.top + 1), c.top);
    EXPECT_EQ(dc.GetPixel(40, box.bottom - 1), c.bottom);
  } else {
    EXPECT_EQ(dc.GetPixel(box.left + 1, 40), c.top);
    EXPECT_EQ(dc.GetPixel(box.right - 1, 40), c.bottom);
  }
  // Back to the saved transform: the next picture is not turned.
  ASSERT_EQ(graphics.Restore(state), Ok);
  EXPECT_EQ(graphics.Restore(state), InvalidParameter);
  dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
  ASSERT_EQ(graphics.DrawImage(picture.get(), RectF(25, 37, 30, 6)), Ok);
  EXPECT_EQ(Painted().Width(), 30);
  EXPECT_EQ(Painted().Height(), 6);
}

INSTANTIATE_TEST_SUITE_P(Angles, GraphicsTurn,
                         ::testing::Values(TurnCase{"None", 0, 30, 6, kRed, kBlue, false},
                                           TurnCase{"Clockwise", 90, 6, 30, kRed, kBlue, true},
                                           TurnCase{"Anticlockwise", -90, 6, 30, kBlue, kRed, true},
                                           TurnCase{"HalfTurn", 180, 30, 6, kBlue, kRed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Opaque red through a matrix that scales alpha, over a black and over a white ground.
TEST_F(GraphicsDC, ColourMatrixScalesAlpha) {
  Bitmap red(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) red.SetPixel(x, y, Color(255, 0, 0));
  dc.FillSolidRect(0, 0, kSide, 20, RGB(0, 0, 0));
  Graphics graphics(&dc);
  for (int percent : {100, 40, 0}) {
    ColorMatrix matrix{};
    for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
    matrix.m[3][3] = percent / 100.0f;
    ImageAttributes attributes;
    ASSERT_EQ(attributes.SetColorMatrix(&matrix), Ok);
    const int x = percent / 5;  // 20, 8, 0
    ASSERT_EQ(graphics.DrawImage(&red, Rect(x, 5, 10, 10), 0, 0, 10, 10, UnitPixel, &attributes),
              Ok);
    ASSERT_EQ(graphics.DrawImage(&red, Rect(x, 40, 10, 10), 0, 0, 10, 10, UnitPixel, &attributes),
              Ok);
    const COLORREF overBlack = dc.GetPixel(x + 5, 10);
    const COLORREF overWhite = dc.GetPixel(x + 5, 45);
    const int a = static_cast<int>(255 * percent / 100.0 + 0.5);
    EXPECT_NEAR(GetRValue(overBlack), a, 1) << percent;
    EXPECT_EQ(GetGValue(overBlack), 0) << percent;
    EXPECT_EQ(GetRValue(overWhite), 255) << percent;
    EXPECT_NEAR(GetGValue(overWhite), 255 - a, 1) << percent;
    dc.FillSolidRect(0, 0, kSide, 20, RGB(0, 0, 0));
    dc.FillSolidRect(0, 20, kSide, 60, kWhite);
  }
}

// A pen of width 3 made from a texture of green and blue columns: the frame is three pixels
// wide, centred on the outline, and its pixels follow the texture laid from the world origin.
TEST_F(GraphicsDC, TexturePenPaintsAFrameOfItsWidth) {
  Bitmap texture(2, 1);
  texture.SetPixel(0, 0, Color(0, 255, 0));
  texture.SetPixel(1, 0, Color(0, 0, 255));
  TextureBrush brush(&texture);
  ASSERT_EQ(brush.GetLastStatus(), Ok);
  Pen pen(&brush, 3);
  ASSERT_EQ(pen.GetLastStatus(), Ok);
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  ASSERT_EQ(graphics.DrawRectangle(&pen, 20, 20, 30, 20), Ok);
  for (int x : {19, 20, 21}) EXPECT_NE(dc.GetPixel(x, 30), kWhite) << x;
  EXPECT_EQ(dc.GetPixel(18, 30), kWhite);
  EXPECT_EQ(dc.GetPixel(22, 30), kWhite);
  for (int y : {39, 40, 41}) EXPECT_NE(dc.GetPixel(35, y), kWhite) << y;
  EXPECT_EQ(dc.GetPixel(35, 42), kWhite);
  EXPECT_EQ(dc.GetPixel(35, 30), kWhite);  // inside stays as it was
  for (int x = 24; x < 46; ++x) EXPECT_EQ(dc.GetPixel(x, 20), x % 2 == 0 ? kGreen : kBlue) << x;
  const Box box = Painted();
  EXPECT_EQ(box.Width(), 33);
  EXPECT_EQ(box.Height(), 23);
  // A texture pen needs a picture.
  TextureBrush empty(nullptr);
  EXPECT_EQ(empty.GetLastStatus(), InvalidParameter);
  Pen broken(&empty, 3);
  EXPECT_EQ(broken.GetLastStatus(), InvalidParameter);
}

// The family fontconfig answers for a name.
std::string MatchedFamily(const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  std::string family;
  FcChar8* value = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
    family = reinterpret_cast<const char*>(value);
  if (match != nullptr) FcPatternDestroy(match);
  return family;
}

// UTF-8 to wide characters.
std::wstring Wide(const std::string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out += static_cast<wchar_t>(c);
    i += extra + 1;
  }
  return out;
}

// The label font of the system's marks: drawn centred on x below the origin, in exactly the
// pixels of the face fontconfig chooses for that name.
TEST_F(GraphicsDC, StringInTheFaceFontconfigChooses) {
  SolidBrush black(Color(0, 0, 0));
  StringFormat format;
  format.SetAlignment(StringAlignmentCenter);
  format.SetFormatFlags(StringFormatFlagsNoClip);
  Font song(L"宋体", 16, FontStyleRegular, UnitPixel);
  ASSERT_EQ(song.GetLastStatus(), Ok);
  FontFamily family(L"");
  ASSERT_EQ(song.GetFamily(&family), Ok);
  WCHAR name[32];
  family.GetFamilyName(name);
  EXPECT_EQ(std::wstring(name), L"宋体");
  {
    Graphics graphics(&dc);
    ASSERT_EQ(graphics.DrawString(L"Mark 12", -1, &song, PointF(40, 30), &format, &black), Ok);
  }
  const Box box = Painted();
  ASSERT_GT(box.count, 20);
  EXPECT_NEAR((box.left + box.right) / 2.0, 40, 2.0);
  EXPECT_GE(box.top, 30);
  EXPECT_LE(box.bottom, 30 + 20);
  std::vector<COLORREF> first;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) first.push_back(dc.GetPixel(x, y));

  const std::string chosen = MatchedFamily("宋体");
  ASSERT_FALSE(chosen.empty());
  const std::wstring wideChosen = Wide(chosen);
  Font same(wideChosen.c_str(), 16, FontStyleRegular, UnitPixel);
  dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
  {
    Graphics graphics(&dc);
    ASSERT_EQ(graphics.DrawString(L"Mark 12", -1, &same, PointF(40, 30), &format, &black), Ok);
  }
  std::vector<COLORREF> second;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) second.push_back(dc.GetPixel(x, y));
  EXPECT_EQ(first, second) << chosen;
}

struct ParallelogramCase {
  const char* name;
  PointF points[3];  // where a 20 x 10 picture's upper-left, upper-right and lower-left go
  struct Probe {
    int x, y;
    COLORREF colour;
  } probes[4];
  int painted;  // pixels painted, within a pixel's width along the edges
};

class GraphicsParallelogram : public GraphicsDC,
                              public ::testing::WithParamInterface<ParallelogramCase> {};

// The picture is red on its left half and blue on its right: the probes tell where each half
// went and that nothing spilled outside the parallelogram.
TEST_P(GraphicsParallelogram, PictureLandsOnTheThreePoints) {
  const ParallelogramCase& c = GetParam();
  auto picture = TwoHalves(20, 10);
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  ASSERT_EQ(graphics.DrawImage(picture.get(), c.points, 3), Ok);
  for (const auto& probe : c.probes)
    EXPECT_EQ(dc.GetPixel(probe.x, probe.y), probe.colour) << probe.x << ", " << probe.y;
  EXPECT_NEAR(Painted().count, c.painted, 30);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, GraphicsParallelogram,
    ::testing::Values(
        ParallelogramCase{"Upright",
                          {PointF(10, 10), PointF(30, 10), PointF(10, 20)},
                          {{12, 15, kRed}, {27, 15, kBlue}, {31, 15, kWhite}, {20, 21, kWhite}},
                          200},
        ParallelogramCase{"Mirrored",
                          {PointF(30, 10), PointF(10, 10), PointF(30, 20)},
                          {{12, 15, kBlue}, {27, 15, kRed}, {8, 15, kWhite}, {20, 8, kWhite}},
                          200},
        // A quarter turn clockwise on the screen: the left half ends on top.
        ParallelogramCase{"QuarterTurn",
                          {PointF(40, 10), PointF(40, 30), PointF(30, 10)},
                          {{35, 12, kRed}, {35, 27, kBlue}, {35, 31, kWhite}, {28, 20, kWhite}},
                          200},
        // Sheared: the lower edge moved ten pixels right of the upper one.
        ParallelogramCase{"Sheared",
                          {PointF(10, 10), PointF(30, 10), PointF(20, 30)},
                          {{35, 28, kBlue}, {12, 12, kRed}, {12, 28, kWhite}, {38, 12, kWhite}},
                          400},
        // Twice as large and upside down.
        ParallelogramCase{"HalfTurnDoubled",
                          {PointF(60, 40), PointF(20, 40), PointF(60, 20)},
                          {{24, 30, kBlue}, {56, 30, kRed}, {40, 42, kWhite}, {62, 30, kWhite}},
                          800}),
    [](const auto& info) { return std::string(info.param.name); });

// A red square over the whole bitmap, drawn under a clip.
class GraphicsClip : public GraphicsDC {
 protected:
  void PaintRed(Graphics& graphics) {
    Bitmap red(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) red.SetPixel(x, y, Color(255, 0, 0));
    ASSERT_EQ(graphics.DrawImage(&red, RectF(0, 0, kSide, kSide)), Ok);
  }
};

TEST_F(GraphicsClip, PolygonHoldsDrawingInsideItThroughLaterTransforms) {
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  // A triangle, set under a shift of ten pixels to the right.
  graphics.TranslateTransform(10, 0);
  const PointF triangle[3] = {PointF(0, 0), PointF(40, 0), PointF(0, 40)};
  GraphicsPath path;
  ASSERT_EQ(path.AddPolygon(triangle, 3), Ok);
  ASSERT_EQ(graphics.SetClip(&path), Ok);
  // A transform set later does not move the clip.
  graphics.ResetTransform();
  PaintRed(graphics);
  EXPECT_EQ(dc.GetPixel(12, 2), kRed);
  EXPECT_EQ(dc.GetPixel(8, 2), kWhite);  // left of the shifted triangle
  EXPECT_EQ(dc.GetPixel(40, 30), kWhite);
  EXPECT_NEAR(Painted().count, 800, 40);
}

TEST_F(GraphicsClip, IntersectReplaceResetAndRestore) {
  Graphics graphics(&dc);
  graphics.SetSmoothingMode(SmoothingModeHighSpeed);
  ASSERT_EQ(graphics.SetClip(RectF(0, 0, 40, 40)), Ok);
  const GraphicsState open = graphics.Save();
  ASSERT_EQ(graphics.SetClip(RectF(20, 20, 40, 40), CombineModeIntersect), Ok);
  PaintRed(graphics);
  EXPECT_EQ(Painted().count, 400);  // 20 x 20 where both rectangles meet
  EXPECT_EQ(dc.GetPixel(25, 25), kRed);

  // Back to the first rectangle alone.
  dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
  ASSERT_EQ(graphics.Restore(open), Ok);
  PaintRed(graphics);
  EXPECT_EQ(Painted().count, 1600);

  dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
  ASSERT_EQ(graphics.SetClip(RectF(70, 70, 5, 5)), Ok);  // replaces
  PaintRed(graphics);
  EXPECT_EQ(Painted().count, 25);

  ASSERT_EQ(graphics.ResetClip(), Ok);
  PaintRed(graphics);
  EXPECT_EQ(Painted().count, kSide * kSide);
}

TEST_F(GraphicsDC, RefusalsDrawNothing) {
  auto picture = TwoHalves(4, 4);
  SolidBrush black(Color(0, 0, 0));
  Font font(L"宋体", 12, FontStyleRegular, UnitPixel);
  Graphics graphics(&dc);
  EXPECT_EQ(graphics.DrawImage(nullptr, RectF(0, 0, 4, 4)), InvalidParameter);
  Bitmap failed(static_cast<const uint8_t*>(nullptr), 0);
  EXPECT_EQ(graphics.DrawImage(&failed, RectF(0, 0, 4, 4)), InvalidParameter);
  EXPECT_EQ(graphics.DrawImage(picture.get(), RectF(0, 0, 4, 4), 0, 0, 0, 4, UnitPixel),
            InvalidParameter);
  EXPECT_EQ(graphics.DrawImage(picture.get(), RectF(0, 0, 4, 4), 5, 5, 4, 4, UnitPixel),
            InvalidParameter);
  EXPECT_EQ(graphics.DrawString(L"x", -1, nullptr, PointF(5, 5), &black), InvalidParameter);
  EXPECT_EQ(graphics.DrawString(L"", -1, &font, PointF(5, 5), &black), Ok);
  EXPECT_EQ(graphics.SetPageUnit(UnitPoint), NotImplemented);
  const PointF corners[4] = {PointF(1, 1), PointF(9, 1), PointF(1, 9), PointF(9, 9)};
  EXPECT_EQ(graphics.DrawImage(picture.get(), corners, 4), NotImplemented);
  EXPECT_EQ(graphics.DrawImage(nullptr, corners, 3), InvalidParameter);
  const PointF flat[3] = {PointF(1, 1), PointF(9, 1), PointF(17, 1)};
  EXPECT_EQ(graphics.DrawImage(picture.get(), flat, 3), Ok);
  GraphicsPath line;
  EXPECT_EQ(line.AddPolygon(corners, 2), InvalidParameter);
  EXPECT_EQ(graphics.SetClip(static_cast<const GraphicsPath*>(nullptr)), InvalidParameter);
  EXPECT_EQ(Painted().count, 0);

  CDC bare;
  bare.CreateCompatibleDC(nullptr);
  Graphics nowhere(&bare);
  EXPECT_EQ(nowhere.GetLastStatus(), InvalidParameter);
  EXPECT_EQ(nowhere.DrawImage(picture.get(), RectF(0, 0, 4, 4)), WrongState);
}

}  // namespace
