// Units built into a display's space data, drawn into a device context over a bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/IKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/startup/KvKernelStart.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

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

// A display whose view shows the document window (0, 0)-(100, 80) on 100 x 80 pixels, so that
// document (x, y) falls on pixel (x, 80 - y), and a white bitmap of the same size.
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

  // Every unit of the whole logic square, drawn into the DC.
  bool DrawAll() {
    SpaceData* space = KvDisplay::TraitsSearchSpace(handle);
    std::vector<SpaceData::stuGraphUnit*> chains;
    SpaceData::stuGraphUnit* virtualChain = nullptr;
    space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong, chains,
                                   virtualChain);
    GraphUnitDraw draw(chains, *KvDisplay::ViewData(handle), space);
    return draw.NormalCDCDraw(&dc);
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
  builder.Line(QyGePoint2d(10.5, 10.5), QyGePoint2d(90.5, 10.5));
  builder.ReInitOpt(2);
  builder.SetDisplayParam(&blue);
  builder.Lines({QyGePoint2d(20.5, 30.5), QyGePoint2d(20.5, 70.5), QyGePoint2d(60.5, 70.5)}, false,
                false);
  builder.ReInitOpt(3);
  builder.SetDisplayParam(&green);
  GraphUnitOpt::stuLoop loop;
  loop.points = QyArray<QyGePoint2d>();
  for (const QyGePoint2d& p :
       {QyGePoint2d(70, 30), QyGePoint2d(95, 30), QyGePoint2d(95, 50), QyGePoint2d(70, 50)})
    loop.points.append(p);
  loop.minPoint = QyGePoint2d(70, 30);
  loop.maxPoint = QyGePoint2d(95, 50);
  builder.SolidFill({loop}, 70, 30, 95, 50, false);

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

}  // namespace
