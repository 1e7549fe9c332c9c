// Units built into a display's space data, drawn into a device context over a bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/IKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiplusGraphics.h"

namespace {

class Host : public IKernel {
 public:
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = green = blue = 0;
  }
};

class KernelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { Kv::InitKernel(new Host()); }
  void TearDown() override { Kv::UnInitKernel(); }
};

const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new KernelEnvironment());

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr COLORREF kWhite = RGB(255, 255, 255);

KvPixel Pixel(uint8_t r, uint8_t g, uint8_t b) {
  KvPixel p;
  p.bytes[0] = r;
  p.bytes[1] = g;
  p.bytes[2] = b;
  p.bytes[3] = 255;
  return p;
}

// The square (70, 30)-(95, 50) as a fill loop.
GraphUnitOpt::stuLoop FillSquare() {
  GraphUnitOpt::stuLoop loop;
  loop.points = QyArray<QyGePoint2d>();
  for (const QyGePoint2d& p :
       {QyGePoint2d(70, 30), QyGePoint2d(95, 30), QyGePoint2d(95, 50), QyGePoint2d(70, 50)})
    loop.points.append(p);
  loop.minPoint = QyGePoint2d(70, 30);
  loop.maxPoint = QyGePoint2d(95, 50);
  return loop;
}

// A display whose view shows the document window (0, 0)-(100, 80) on 100 x 80 pixels, so that
// document (x, y) is drawn on the pixel nearest (x, 80 - y), and a white bitmap of the same
// size.
class DrawingOnBitmap : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = KvDisplay::InitDisplay(nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    KvViewData* view = KvDisplay::ViewData(handle);
    ASSERT_TRUE(view->setViewSize(kWidth, kHeight));
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed);
    ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
  }
  void TearDown() override { KvDisplay::Release(handle); }

  // Every unit of the whole logic square, drawn into the DC (mixed in by XOR when asked).
  bool DrawAll(bool mixed = false) {
    SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
    std::vector<SpaceData::stuGraphUnit*> chains;
    SpaceData::stuGraphUnit* virtualChain = nullptr;
    space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong, chains,
                                   virtualChain);
    GraphUnitDraw draw(chains, *KvDisplay::ViewData(handle), space);
    return mixed ? draw.XorDraw(&dc, false, 0) : draw.NormalCDCDraw(&dc);
  }

  void* handle = nullptr;
  CDC dc;
  CBitmap bitmap;
};

TEST_F(DrawingOnBitmap, LinesAndFillsLandWhereTheViewPutsThem) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam red;
  red.color = Pixel(255, 0, 0);
  Kv::stuDisplayParam blue;
  blue.color = Pixel(0, 0, 255);
  Kv::stuDisplayParam green;
  green.color = Pixel(0, 160, 0);

  builder.ReInitOpt(1);
  builder.SetDisplayParam(&red);
  builder.Line(QyGePoint2d(10, 11), QyGePoint2d(90, 11));
  builder.ReInitOpt(2);
  builder.SetDisplayParam(&blue);
  builder.Lines({QyGePoint2d(20, 31), QyGePoint2d(20, 71), QyGePoint2d(60, 71)}, false, false);
  builder.ReInitOpt(3);
  builder.SetDisplayParam(&green);
  builder.SolidFill({FillSquare()}, 70, 30, 95, 50, false);

  ASSERT_TRUE(DrawAll());
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {
      {10, 69, RGB(255, 0, 0)}, {50, 69, RGB(255, 0, 0)}, {90, 69, RGB(255, 0, 0)},
      {50, 68, kWhite},         {50, 70, kWhite},         {20, 49, RGB(0, 0, 255)},
      {20, 30, RGB(0, 0, 255)}, {40, 9, RGB(0, 0, 255)},  {40, 40, kWhite},
      {80, 40, RGB(0, 160, 0)}, {72, 48, RGB(0, 160, 0)}, {93, 32, RGB(0, 160, 0)},
      {65, 40, kWhite},         {80, 25, kWhite},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
}

// A vertex maps to the pixel nearest it (halves go up): on the picture, left of it, below it
// and far beyond the integer range alike. Mixed in by XOR, the lines cover what
// lines between those pixels cover, and mixing them again leaves the picture as it was.
TEST_F(DrawingOnBitmap, MixedLinesRunBetweenThePixelsTheirVerticesFallOn) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam red;
  red.color = Pixel(255, 0, 0);
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&red);
  const std::vector<QyGePoint2d> vertices = {QyGePoint2d(10.25, 20.25), QyGePoint2d(30.75, 20.25),
                                             QyGePoint2d(30.75, 59.75), QyGePoint2d(-0.75, 60.25),
                                             QyGePoint2d(45.25, 79.75), QyGePoint2d(45.25, -3.75),
                                             QyGePoint2d(1e12, 40.25)};
  builder.Lines(vertices, false, false);
  const POINT pixels[] = {{10, 60}, {31, 60}, {31, 20},       {-1, 20},
                          {45, 0},  {45, 84}, {INT32_MAX, 40}};

  CDC expected;
  CBitmap expectedBitmap;
  ASSERT_TRUE(expected.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(expectedBitmap.CreateCompatibleBitmap(&expected, kWidth, kHeight));
  expected.SelectObject(&expectedBitmap);
  expected.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
  expected.SetROP2(R2_XORPEN);
  CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
  expected.SelectObject(&pen);
  expected.MoveTo(pixels[0].x, pixels[0].y);
  for (size_t i = 1; i < std::size(pixels); ++i) expected.LineTo(pixels[i].x, pixels[i].y);

  ASSERT_TRUE(DrawAll(true));
  int changed = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(dc.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
      changed += dc.GetPixel(x, y) != kWhite ? 1 : 0;
    }
  EXPECT_GT(changed, 150);
  ASSERT_TRUE(DrawAll(true));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << "," << y;
}

// The units a builder makes, kept in a list of their own as a drag's graph data keeps them.
class UnitList : public GraphUnitOpt {
 public:
  explicit UnitList(void* handle) : GraphUnitOpt(handle, false) { SetBuildBuffers(true); }
  ~UnitList() override {
    for (SpaceData::stuGraphUnit* unit : units) FreeGraphUnitNoPrvGraph(unit);
  }
  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override {
    unit->resultNext = nullptr;
    units.push_back(unit);
  }
  std::vector<SpaceData::stuGraphUnit*> units;
};

// A red run of three segments and a blue segment, moved by (dx, dy) drawing units, with the
// change a case asks for.
struct Figure {
  double dx = 0, dy = 0;
  double bend = 0;      // moves one inner vertex further to the right
  bool green = false;   // the segment green instead of blue
  bool longer = false;  // the run one vertex longer
  bool fill = false;    // a filled square besides
};

void BuildFigure(UnitList& list, const Figure& f) {
  static Kv::stuDisplayParam red, blue, green;
  red.color = Pixel(255, 0, 0);
  blue.color = Pixel(0, 0, 255);
  green.color = Pixel(0, 160, 0);
  std::vector<QyGePoint2d> run = {
      QyGePoint2d(10.25 + f.dx, 10.25 + f.dy), QyGePoint2d(30.25 + f.dx + f.bend, 20.25 + f.dy),
      QyGePoint2d(50.25 + f.dx, 12.25 + f.dy), QyGePoint2d(52.25 + f.dx, 40.25 + f.dy)};
  if (f.longer) run.push_back(QyGePoint2d(20.25 + f.dx, 45.25 + f.dy));
  list.ReInitOpt(1);
  list.SetDisplayParam(&red);
  list.Lines(run, false, false);
  list.ReInitOpt(2);
  list.SetDisplayParam(f.green ? &green : &blue);
  list.Line(QyGePoint2d(60.25 + f.dx, 40.25 + f.dy), QyGePoint2d(62.25 + f.dx, 70.25 + f.dy));
  if (f.fill) {
    list.ReInitOpt(3);
    list.SetDisplayParam(&green);
    list.SolidFill({FillSquare()}, 70, 30, 95, 50, false);
  }
}

// An XOR drawing of lines is made from where their ends fall: units that are others moved by
// whole pixels are told apart from any other change, and draw the others' pixels moved.
TEST_F(DrawingOnBitmap, LinesMovedByWholePixelsAreToldFromTheirOutline) {
  KvViewData& view = *KvDisplay::ViewData(handle);
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  UnitList kept(handle);
  BuildFigure(kept, Figure{});
  GraphUnitDraw keptDraw(kept.units, view, space);
  GraphUnitDraw::LineOutline outline;
  ASSERT_TRUE(keptDraw.GetLineOutline(outline));
  ASSERT_EQ(outline.runs, (std::vector<uint32_t>{3, 1}));
  ASSERT_EQ(outline.ends.size(), 16u);
  ASSERT_EQ(outline.colors.size(), 4u);
  // The box of the ends' pixels is that of the pixels a normal drawing sets.
  ASSERT_TRUE(keptDraw.NormalCDCDraw(&dc));
  int left = kWidth, top = kHeight, right = -1, bottom = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (dc.GetPixel(x, y) != kWhite) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_EQ(outline.left, left);
  EXPECT_EQ(outline.top, top);
  EXPECT_EQ(outline.right, right);
  EXPECT_EQ(outline.bottom, bottom);
  std::vector<CDC::MixedPixel> log;
  dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
  dc.SetMixLog(&log);
  ASSERT_TRUE(keptDraw.XorDraw(&dc, false, 0));
  dc.SetMixLog(nullptr);

  struct Case {
    const char* name;
    Figure figure;
    bool moved;
    int dx, dy;  // pixels, y down
  };
  const Case cases[] = {
      {"the same units", Figure{}, true, 0, 0},
      {"moved by whole pixels", Figure{3, -2}, true, 3, 2},
      {"moved far", Figure{-9, 9}, true, -9, -9},
      {"moved by half a pixel", Figure{0.5, 0}, false, 0, 0},
      {"moved by a quarter of a pixel", Figure{2, 0.25}, false, 0, 0},
      {"one vertex moved apart", Figure{3, 0, 1}, false, 0, 0},
      {"a colour changed", Figure{3, 0, 0, true}, false, 0, 0},
      {"a vertex more", Figure{3, 0, 0, false, true}, false, 0, 0},
      {"a fill besides", Figure{3, 0, 0, false, false, true}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UnitList other(handle);
    BuildFigure(other, c.figure);
    GraphUnitDraw draw(other.units, view, space);
    int dx = 99, dy = 99;
    ASSERT_EQ(draw.IsLineOutlineMoved(outline, 1.0 / 32, dx, dy), c.moved);
    GraphUnitDraw::LineOutline own;
    EXPECT_EQ(draw.GetLineOutline(own), !c.figure.fill);
    if (!c.moved) continue;
    EXPECT_EQ(dx, c.dx);
    EXPECT_EQ(dy, c.dy);
    // The kept pixels mixed moved are the moved units' drawing.
    dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
    dc.SetROP2(R2_XORPEN);
    ASSERT_TRUE(dc.MixLogged(log, dx, dy));
    ASSERT_TRUE(draw.XorDraw(&dc, false, 0));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << "," << y;
  }
}

// A point is drawn on the pixel whose click comes back within half a pixel of it: the pixel
// P a point's line starts on, taken as the view point (P.x, view height - P.y) as a click on P
// is, lies within half a pixel of the point along each axis, whatever the view's scale and
// where it looks. (A pixel chosen by rounding down lies up to a whole pixel away.)
TEST_F(DrawingOnBitmap, APixelAPointIsDrawnOnClicksBackWithinHalfAPixelOfIt) {
  struct Case {
    const char* name;
    double unitsPerPixel, left, bottom;
  };
  const Case cases[] = {
      {"one unit a pixel", 1.0, 0.0, 0.0},
      {"zoomed in, off the origin", 0.037, -12.34, 5.678},
      {"zoomed out, far off", 25.0, 123456.7, -98765.4},
      {"a fraction of a unit, negative corner", 0.3, -40.1, -33.3},
  };
  KvViewData& view = *KvDisplay::ViewData(handle);
  Kv::stuDisplayParam red;
  red.color = Pixel(255, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double u = c.unitsPerPixel;
    bool recomputed = false;
    ASSERT_TRUE(view.ZoomW(QyGePoint3d(c.left, c.bottom, 0),
                           QyGePoint3d(c.left + kWidth * u, c.bottom + kHeight * u, 0),
                           recomputed));
    // The logic square around the view, as a zoom that regenerates makes it, so that the units'
    // single-precision logic coordinates hold the points to far less than a pixel.
    ASSERT_TRUE(view.ReCalcData(-1.0));
    ASSERT_NEAR(view.getPointSize(), u, u * 1e-6);
    for (int i = 1; i < 40; ++i) {
      // Points spread over the view at every fraction of a pixel.
      const double fx = std::fmod(i * 0.6180339887, 1.0) * 0.7 + 0.1;
      const double fy = std::fmod(i * 0.4142135623, 1.0) * 0.8 + 0.1;
      const QyGePoint2d p(c.left + fx * kWidth * u, c.bottom + fy * kHeight * u);
      UnitList list(handle);
      list.ReInitOpt(1);
      list.SetDisplayParam(&red);
      list.Line(p, QyGePoint2d(p.x + 12 * u, p.y));
      ASSERT_EQ(list.units.size(), 1u);
      GraphUnitDraw draw(list.units, view, KvDisplay::TraitsSearchSpace(handle));
      GraphUnitDraw::LineOutline outline;
      ASSERT_TRUE(draw.GetLineOutline(outline));
      const int px = outline.left, py = outline.top;
      // The line is drawn from that pixel.
      dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
      ASSERT_TRUE(draw.NormalCDCDraw(&dc));
      EXPECT_EQ(dc.GetPixel(px, py), RGB(255, 0, 0)) << i;
      const QyGePoint2d back = view.VToD(QyGePoint2d(px, view.GetVylong() - py));
      EXPECT_LE(std::fabs(back.x - p.x), 0.5 * u * (1 + 1e-6)) << i;
      EXPECT_LE(std::fabs(back.y - p.y), 0.5 * u * (1 + 1e-6)) << i;
    }
  }
}

TEST_F(DrawingOnBitmap, InvisibleAndTaggedUnitsAreNotDrawnAndNullDCFails) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam hidden;
  hidden.color = Pixel(255, 0, 0);
  hidden.visible = 0;
  Kv::stuDisplayParam tagged;
  tagged.color = Pixel(0, 0, 255);
  tagged.userValue = 7;
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&hidden);
  builder.Line(QyGePoint2d(0.5, 40.5), QyGePoint2d(99.5, 40.5));
  builder.ReInitOpt(2);
  builder.SetDisplayParam(&tagged);
  builder.Line(QyGePoint2d(50.5, 0.5), QyGePoint2d(50.5, 79.5));
  ASSERT_TRUE(DrawAll());
  for (int x = 0; x < kWidth; ++x) EXPECT_EQ(dc.GetPixel(x, 39), kWhite) << x;
  for (int y = 0; y < kHeight; ++y) EXPECT_EQ(dc.GetPixel(50, y), kWhite) << y;
  std::vector<SpaceData::stuGraphUnit*> none;
  GraphUnitDraw draw(none, *KvDisplay::ViewData(handle), nullptr);
  EXPECT_FALSE(draw.NormalCDCDraw(nullptr));
  EXPECT_TRUE(draw.NormalCDCDraw(&dc));
}

// --- Units the host paints ---

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

int g_picturesFreed = 0;

bool FreePicture(void* picture) {
  ++g_picturesFreed;
  delete static_cast<Gdiplus::Image*>(picture);
  return true;
}

// A 20 x 10 picture whose left half is red and right half blue.
Gdiplus::Image* TwoHalves() {
  auto* picture = new Gdiplus::Bitmap(20, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x)
      picture->SetPixel(x, y, x < 10 ? Gdiplus::Color(255, 0, 0) : Gdiplus::Color(0, 0, 255));
  return picture;
}

struct PictureCase {
  const char* name;
  QyGePoint2d corners[4];  // document: lower-left, upper-left, upper-right, lower-right
  std::vector<QyGePoint2d> clip;
  struct Probe {
    int x, y;
    COLORREF color;
  } probes[4];
};

class PictureUnit : public DrawingOnBitmap, public ::testing::WithParamInterface<PictureCase> {};

// Document (x, y) falls on pixel (x, 80 - y): the probes tell which half of the picture went
// where, and that nothing was painted outside its parallelogram or its clip.
TEST_P(PictureUnit, PaintsThePictureOnItsCornersAndFreesItWithTheUnit) {
  const PictureCase& c = GetParam();
  g_picturesFreed = 0;
  {
    GraphUnitOptForSearchSpace builder(handle);
    Kv::stuDisplayParam param;
    builder.ReInitOpt(1);
    builder.SetDisplayParam(&param);
    Gdiplus::Image* picture = TwoHalves();
    builder.Image(c.corners[0], c.corners[1], c.corners[2], c.corners[3], picture, c.clip,
                  &FreePicture);
    EXPECT_EQ(picture, nullptr);
  }
  ASSERT_TRUE(DrawAll());
  for (const auto& probe : c.probes)
    EXPECT_EQ(dc.GetPixel(probe.x, probe.y), probe.color) << probe.x << ", " << probe.y;
  // Drawing again paints the same picture: the unit still holds it.
  ASSERT_TRUE(DrawAll());
  EXPECT_EQ(g_picturesFreed, 0);
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
  EXPECT_EQ(g_picturesFreed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PictureUnit,
    ::testing::Values(
        PictureCase{
            "Upright",
            {QyGePoint2d(10, 10), QyGePoint2d(10, 30), QyGePoint2d(50, 30), QyGePoint2d(50, 10)},
            {},
            {{15, 60, kRed}, {45, 60, kBlue}, {55, 60, kWhite}, {30, 45, kWhite}}},
        // Turned a quarter anticlockwise: the picture's bottom edge runs up the drawing, so its
        // left (red) half is the lower one.
        PictureCase{
            "QuarterTurn",
            {QyGePoint2d(70, 10), QyGePoint2d(50, 10), QyGePoint2d(50, 50), QyGePoint2d(70, 50)},
            {},
            {{60, 65, kRed}, {60, 35, kBlue}, {60, 25, kWhite}, {75, 50, kWhite}}},
        // Clipped to the triangle under the picture's falling diagonal.
        PictureCase{
            "Clipped",
            {QyGePoint2d(10, 10), QyGePoint2d(10, 30), QyGePoint2d(50, 30), QyGePoint2d(50, 10)},
            {QyGePoint2d(10, 10), QyGePoint2d(50, 10), QyGePoint2d(10, 30)},
            {{12, 68, kRed}, {40, 68, kBlue}, {45, 52, kWhite}, {15, 60, kRed}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct OwnerCall {
  int calls = 0;
  int x = 0, y = 0, width = 0, height = 0, paintKind = 0;
  bool first = false, second = false;
  int freed = 0;
};

int PaintOwner(CDC* dc, int x, int y, int width, int height, int, int, int paintKind,
               Gdiplus::TextureBrush*, bool first, bool second, double, void* record) {
  auto* call = static_cast<OwnerCall*>(record);
  ++call->calls;
  call->x = x;
  call->y = y;
  call->width = width;
  call->height = height;
  call->paintKind = paintKind;
  call->first = first;
  call->second = second;
  dc->SetPixel(x, y, kRed);
  return -1;
}

bool FreeOwner(void* record) {
  ++static_cast<OwnerCall*>(record)->freed;
  return true;
}

TEST_F(DrawingOnBitmap, OwnerDrawnUnitIsPaintedByItsFunctionOverItsBoxInPixels) {
  OwnerCall call;
  {
    GraphUnitOptForSearchSpace builder(handle);
    Kv::stuDisplayParam param;
    builder.ReInitOpt(1);
    builder.SetDisplayParam(&param);
    builder.OwnerDraw(QyGePoint2d(20, 20), QyGePoint2d(60, 40), &call, &PaintOwner, &FreeOwner,
                      true, false);
  }
  ASSERT_TRUE(DrawAll());
  EXPECT_EQ(call.calls, 1);
  EXPECT_NEAR(call.x, 40, 1);
  EXPECT_NEAR(call.y, 50, 1);
  EXPECT_NEAR(call.width, 40, 1);
  EXPECT_NEAR(call.height, 20, 1);
  EXPECT_EQ(call.paintKind, 1);
  EXPECT_TRUE(call.first);
  EXPECT_FALSE(call.second);
  EXPECT_EQ(dc.GetPixel(call.x, call.y), kRed);
  EXPECT_EQ(call.freed, 0);
  // A mixed drawing leaves the record's painting out: a second one could not take it off.
  ASSERT_TRUE(DrawAll(true));
  EXPECT_EQ(call.calls, 1);
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
  EXPECT_EQ(call.freed, 1);
}

// Paints the whole box of its unit red.
int FillOwnerBox(CDC* dc, int x, int y, int width, int height, int, int, int,
                 Gdiplus::TextureBrush*, bool, bool, double, void*) {
  dc->FillSolidRect(x - width / 2, y - height / 2, width, height, kRed);
  return -1;
}

// An owner-drawn unit of a viewport's model is painted where the viewport shows it and held to
// the viewport's frame, or to its clip outline, as the model's lines are.
TEST_F(DrawingOnBitmap, OwnerDrawnUnitsOfAViewportAreHeldToItsOutline) {
  struct Case {
    const char* name;
    std::vector<QyGePoint3d> clip;
    // Document points on the sheet and whether the owner's red shows there.
    std::vector<std::pair<QyGePoint2d, bool>> probes;
  };
  const Case cases[] = {
      {"frame", {}, {{{40, 20}, true}, {{58, 20}, true}, {{62, 20}, false}, {{80, 20}, false}}},
      // A triangle over the frame's lower edge, its apex at (35, 35).
      {"outline",
       {{10, 10, 0}, {60, 10, 0}, {35, 35, 0}},
       {{{38, 14}, true}, {{40, 27}, false}, {{56, 20}, false}, {{62, 12}, false}}},
  };
  int painted = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
    ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
    // The model: a view of 1000 x 500 units over the window (0, 0)-(2000, 1000), and an owner
    // from (1000, 100) to (3000, 600), half of it beyond the window's right.
    void* model = KvDisplay::InitDisplay(nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    KvViewData* view = KvDisplay::ViewData(model);
    ASSERT_TRUE(view->setViewSize(1000, 500));
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(2000, 1000, 0), recomputed);
    Kv::stuDisplayParam param;
    {
      GraphUnitOptForSearchSpace builder(model);
      builder.ReInitOpt(1);
      builder.SetDisplayParam(&param);
      builder.OwnerDraw(QyGePoint2d(1000, 100), QyGePoint2d(3000, 600), &painted, &FillOwnerBox,
                        nullptr, true, false);
    }
    // The sheet's viewport over (10, 10)-(60, 35): the model at a fortieth, so the owner
    // covers (35, 12.5)-(85, 25) of the sheet.
    GraphUnitOptForSearchSpace sheet(handle);
    Kv::stuDisplayParam frame;
    frame.color = Pixel(0, 0, 255);
    sheet.ReInitOpt(2);
    sheet.SetDisplayParam(&frame);
    sheet.ViewPort(QyGePoint3d(10, 10, 0), QyGePoint3d(60, 35, 0), c.clip, model, 1.0);
    ASSERT_TRUE(DrawAll());
    for (const auto& [at, red] : c.probes) {
      const int x = int(at.x), y = kHeight - int(at.y);
      EXPECT_EQ(dc.GetPixel(x, y) == kRed, red) << at.x << ", " << at.y;
    }
  }
}

TEST_F(DrawingOnBitmap, RecordsAreFreedAtOnceWhenNoUnitCanBeMade) {
  g_picturesFreed = 0;
  OwnerCall call;
  GraphUnitOptForSearchSpace builder(handle);
  builder.ReInitOpt(1);
  // No display parameters: no unit.
  Gdiplus::Image* picture = TwoHalves();
  builder.Image(QyGePoint2d(10, 10), QyGePoint2d(10, 30), QyGePoint2d(50, 30), QyGePoint2d(50, 10),
                picture, {}, &FreePicture);
  EXPECT_EQ(picture, nullptr);
  EXPECT_EQ(g_picturesFreed, 1);
  builder.OwnerDraw(QyGePoint2d(20, 20), QyGePoint2d(60, 40), &call, &PaintOwner, &FreeOwner, true,
                    false);
  EXPECT_EQ(call.freed, 1);
  // Wholly outside the logic space.
  Kv::stuDisplayParam param;
  builder.SetDisplayParam(&param);
  builder.OwnerDraw(QyGePoint2d(-1e300, -1e300), QyGePoint2d(-1e299, -1e299), &call, &PaintOwner,
                    &FreeOwner, true, false);
  EXPECT_EQ(call.freed, 2);
  ASSERT_TRUE(DrawAll());
  EXPECT_EQ(call.calls, 0);
}

TEST_F(DrawingOnBitmap, SelectLinesAreNeverDrawnButPickTheirEntity) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam param;
  param.color = Pixel(255, 0, 0);
  param.unitFlags = 0x20000;  // a display order, which selection asks for
  builder.ReInitOpt(5);
  builder.SetDisplayParam(&param);
  builder.SelectLine(QyGePoint2d(10, 10), QyGePoint2d(90, 70));
  builder.ReInitOpt(6);
  builder.SetDisplayParam(&param);
  builder.SelectLine(QyGePoint2d(10, 70), QyGePoint2d(90, 10));
  ASSERT_TRUE(DrawAll());
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(dc.GetPixel(x, y), kWhite) << x << ", " << y;

  struct Pick {
    double x1, y1, x2, y2;
    std::set<long long> ids;
  };
  const Pick picks[] = {
      {49, 39, 51, 41, {5, 6}},                        // where both lines cross
      {19, 16, 21, 18, {5}},                           // on the rising line only
      {19, 62, 21, 64, {6}},                           // on the falling line only
      {69, 24, 71, 26, {6}},    {20, 40, 22, 42, {}},  // inside both boxes, off both lines
  };
  for (const Pick& pick : picks) {
    std::set<long long> ids;
    KvDisplay::GetSSGetEntity(pick.x1, pick.y1, pick.x2, pick.y2, handle, SpaceData::kGetCross,
                              false, ids, true, false);
    EXPECT_EQ(ids, pick.ids) << pick.x1 << ", " << pick.y1;
  }
}

TEST_F(DrawingOnBitmap, PermanentGripIsASquareOfItsPixelSizeAtAnyZoom) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam param;
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&param);
  builder.PermanentGrid(QyGePoint3d(30.5, 40.5, 0), 3, RGB(0, 128, 255));
  ASSERT_TRUE(DrawAll());
  int painted = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (dc.GetPixel(x, y) != kWhite) {
        ++painted;
        EXPECT_EQ(dc.GetPixel(x, y), RGB(0, 128, 255));
      }
  EXPECT_EQ(painted, 7 * 7);
  EXPECT_EQ(dc.GetPixel(30, 39), RGB(0, 128, 255));
  EXPECT_EQ(dc.GetPixel(27, 36), RGB(0, 128, 255));
  EXPECT_EQ(dc.GetPixel(33, 42), RGB(0, 128, 255));

  // Zoomed in twice as far: the same square, now around the point's new pixel.
  dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
  bool recomputed = false;
  KvDisplay::ViewData(handle)->ZoomW(QyGePoint3d(10, 20, 0), QyGePoint3d(60, 60, 0), recomputed);
  ASSERT_TRUE(DrawAll());
  painted = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) painted += dc.GetPixel(x, y) != kWhite;
  EXPECT_EQ(painted, 7 * 7);
  EXPECT_EQ(dc.GetPixel(41, 39), RGB(0, 128, 255));
}

}  // namespace

namespace {

// Printing puts the units where the page's matrix takes them, whatever the view shows: with
// page pixel (x / 2, 40 - y / 2) for document (x, y), the line at document y = 10.5 from x 10.5
// to 90.5 lies on page row 34 from column 5 to 45.
TEST_F(DrawingOnBitmap, PrintingPutsTheUnitsWhereThePagesMatrixTakesThem) {
  GraphUnitOptForSearchSpace builder(handle);
  Kv::stuDisplayParam red;
  red.color = Pixel(255, 0, 0);
  builder.ReInitOpt(1);
  builder.SetDisplayParam(&red);
  builder.Line(QyGePoint2d(10, 12), QyGePoint2d(90, 12));
  SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong, chains,
                                 virtualChain);
  KvViewData* view = KvDisplay::ViewData(handle);
  QyGeMatrix3d documentToPage;
  documentToPage.entry[0][0] = 0.5;
  documentToPage.entry[1][1] = -0.5;
  documentToPage.entry[1][3] = 40.0;
  const QyGeMatrix3d logicToPage = documentToPage * view->GetMatLToD();
  GraphUnitDraw draw(chains, *view, space);
  ASSERT_TRUE(draw.PrintDraw(0.2, logicToPage, 1.0, 1.0, &dc, -1, -1, true));
  struct Probe {
    int x, y;
    COLORREF color;
  };
  const Probe probes[] = {{5, 34, RGB(255, 0, 0)},  {25, 34, RGB(255, 0, 0)},
                          {45, 34, RGB(255, 0, 0)}, {25, 33, kWhite},
                          {25, 35, kWhite},         {50, 69, kWhite},  // not where the view puts it
                          {60, 34, kWhite}};
  for (const Probe& p : probes)
    EXPECT_EQ(dc.GetPixel(p.x, p.y), p.color) << "pixel " << p.x << "," << p.y;
  EXPECT_FALSE(draw.PrintDraw(0.2, logicToPage, 1.0, 1.0, nullptr, -1, -1, true));
}

}  // namespace
