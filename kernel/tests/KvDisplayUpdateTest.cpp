// A display repainted through a device context: into a given one over what it holds, or into
// the picture of its document's view on the view's ground.
#include <gtest/gtest.h>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "kernel/desktop/KvTempDisplayObject.h"
#include "platform/ui/CDC.h"

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 80;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGround = RGB(30, 40, 50);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);

// A white picture of the view's size.
struct Picture {
  Picture() {
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight);
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
  }
  CDC dc;
  CBitmap bitmap;
};

// A document whose view keeps its picture in a device context.
class PictureDocument : public KvDocBase {
 public:
  PictureDocument() : KvDocBase(nullptr) {}
  CDC* GetViewDC() override { return &picture.dc; }
  uint32_t GetViewGroundColor() const override { return kGround; }
  Picture picture;
};

// A green pixel drawn over the picture.
class Marker : public KvTempDisplayObjectNoBuffer {
 public:
  using KvTempDisplayObjectNoBuffer::KvTempDisplayObjectNoBuffer;
  void Draw(CDC* dc) override { dc->SetPixel(5, 5, kGreen); }
};

// A display whose view puts document (x, y) on pixel (x, 80 - y), holding one red line at
// document y = 40.5 and a marker.
class DisplayRepaint : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = KvDisplay::InitDisplay(nullptr, nullptr);
    ASSERT_NE(handle, nullptr);
    KvViewData* view = KvDisplay::ViewData(handle);
    ASSERT_TRUE(view->setViewSize(kWidth, kHeight));
    bool recomputed = false;
    view->ZoomW(QyGePoint3d(0, 0, 0), QyGePoint3d(kWidth, kHeight, 0), recomputed);
    ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
    GraphUnitOptForSearchSpace builder(handle);
    Kv::stuDisplayParam red;
    red.color.bytes[0] = 255;
    red.color.bytes[1] = red.color.bytes[2] = 0;
    builder.ReInitOpt(1);
    builder.SetDisplayParam(&red);
    builder.Line(QyGePoint2d(0.5, 40.5), QyGePoint2d(99.5, 40.5));
    line = builder.GetLastGraphUnitData();
    marker = new Marker(handle);
    KvTempDisplayObjectControlNoBuffer::Append(marker);
  }
  void TearDown() override {
    delete marker;
    KvDisplay::Release(handle);
  }

  void* handle = nullptr;
  SpaceData::stuGraphUnit* line = nullptr;
  Marker* marker = nullptr;
};

TEST_F(DisplayRepaint, IntoAGivenDeviceContextOverWhatItHolds) {
  Picture given;
  KvDisplay::UpdateDisplay(nullptr, handle, &given.dc, 0, 0, nullptr, 0, true, false);
  EXPECT_EQ(given.dc.GetPixel(50, 39), kRed);
  EXPECT_EQ(given.dc.GetPixel(5, 5), kGreen);
  EXPECT_EQ(given.dc.GetPixel(50, 20), kWhite);
}

TEST_F(DisplayRepaint, IntoTheDocumentsViewOnItsGround) {
  PictureDocument document;
  CDC& view = document.picture.dc;
  KvDisplay::UpdateDisplay(&document, handle, nullptr, 0, 0, nullptr, 0, true, false);
  EXPECT_EQ(view.GetPixel(50, 39), kRed);
  EXPECT_EQ(view.GetPixel(5, 5), kGreen);
  EXPECT_EQ(view.GetPixel(50, 20), kGround);

  // Emptied and repainted, as a regeneration starts: the old line goes.
  ASSERT_TRUE(KvDisplay::ReSetSpaceData(handle));
  KvDisplay::UpdateDisplay(&document, handle, nullptr, 1, 0, nullptr, 0, true, false);
  EXPECT_EQ(view.GetPixel(50, 39), kGround);

  // Without a handle only the ground.
  view.SetPixel(7, 7, kRed);
  KvDisplay::UpdateDisplay(&document, nullptr, nullptr, 0, 0, nullptr, 0, true, false);
  EXPECT_EQ(view.GetPixel(7, 7), kGround);
}

// A highlighted entity's units carry the virtual mark; the view and another window of it still
// draw them, and they stay drawn when the mark goes.
TEST_F(DisplayRepaint, AHighlightedEntityIsDrawnAsUsual) {
  ASSERT_NE(line, nullptr);
  for (const bool highlighted : {true, false}) {
    SCOPED_TRACE(highlighted ? "highlighted" : "unhighlighted");
    KvDisplay::SetEntityDisplayDataVirtualFalg(line, highlighted);
    Picture given;
    KvDisplay::UpdateDisplay(nullptr, handle, &given.dc, 0, 0, nullptr, 0, true, false);
    EXPECT_EQ(given.dc.GetPixel(50, 39), kRed);
    EXPECT_EQ(given.dc.GetPixel(50, 20), kWhite);
    Picture window;
    ASSERT_TRUE(KvDisplay::CoustomViewParamForDisplay(handle, kWidth, kHeight, 0.25, 20.25, 50.25,
                                                      60.25, &window.dc, nullptr, true, true,
                                                      nullptr, nullptr));
    EXPECT_EQ(window.dc.GetPixel(50, 39), kRed);
  }
}

TEST_F(DisplayRepaint, NothingWithoutADeviceContext) {
  KvDocBase plain(nullptr);
  KvDisplay::UpdateDisplay(&plain, handle, nullptr, 0, 0, nullptr, 0, true, false);
  KvDisplay::UpdateDisplay(nullptr, handle, nullptr, 0, 0, nullptr, 0, true, false);
  Picture given;
  KvDisplay::UpdateDisplay(nullptr, nullptr, &given.dc, 0, 0, nullptr, 0, true, false);
  EXPECT_EQ(given.dc.GetPixel(50, 39), kWhite);
}

// A temporary object of the display's own list: a blue pixel over the marker's.
class OwnedMarker : public KvTempDisplayObject {
 public:
  using KvTempDisplayObject::KvTempDisplayObject;
  void Draw(CDC* dc) override {
    if (dc->GetPixel(5, 5) == kGreen) dc->SetPixel(5, 5, RGB(0, 0, 255));
  }
};

TEST_F(DisplayRepaint, TheDisplaysOwnTemporaryObjectsAreDrawnLast) {
  ASSERT_TRUE(KvTempDisplayObjectControl::Append(new OwnedMarker(handle)));
  Picture given;
  KvDisplay::UpdateDisplay(nullptr, handle, &given.dc, 0, 0, nullptr, 0, true, false);
  EXPECT_EQ(given.dc.GetPixel(5, 5), RGB(0, 0, 255));
  EXPECT_TRUE(KvDisplay::InvalidateTempObjectBufer(handle));
  EXPECT_FALSE(KvDisplay::InvalidateTempObjectBufer(nullptr));
}

// Another window of the same drawing at another scale: the line at document y = 40.5 across
// x 0.5 to 99.5, in a window of x 0.25 to 50.25 and y 20.25 to 60.25 drawn at 100 x 80 (two
// pixels a unit), lies in the middle of row 39 from the left edge to the right one; the
// display's own view is left as it was.
TEST_F(DisplayRepaint, AnotherWindowIsDrawnAtTheSizeAskedAndTheViewStays) {
  KvViewData* view = KvDisplay::ViewData(handle);
  const QyGeMatrix3d before = view->GetMatLToW();
  Picture given;
  const uint32_t ground = kGround;
  ASSERT_TRUE(KvDisplay::CoustomViewParamForDisplay(handle, kWidth, kHeight, 0.25, 20.25, 50.25,
                                                    60.25, &given.dc, &ground, true, true, nullptr,
                                                    nullptr));
  EXPECT_EQ(given.dc.GetPixel(2, 39), kRed);
  EXPECT_EQ(given.dc.GetPixel(97, 39), kRed);
  EXPECT_EQ(given.dc.GetPixel(50, 60), kGround);
  EXPECT_EQ(view->GetMatLToW(), before);

  // Without a background what the DC holds stays around the drawing.
  Picture plain;
  ASSERT_TRUE(KvDisplay::CoustomViewParamForDisplay(handle, kWidth, kHeight, 0.25, 20.25, 50.25,
                                                    60.25, &plain.dc, nullptr, true, true, nullptr,
                                                    nullptr));
  EXPECT_EQ(plain.dc.GetPixel(50, 60), kWhite);
  struct Refused {
    void* handle;
    int width, height;
    CDC* dc;
  };
  for (const Refused& r :
       {Refused{nullptr, kWidth, kHeight, &plain.dc}, Refused{handle, 0, kHeight, &plain.dc},
        Refused{handle, kWidth, -1, &plain.dc}, Refused{handle, kWidth, kHeight, nullptr}})
    EXPECT_FALSE(KvDisplay::CoustomViewParamForDisplay(r.handle, r.width, r.height, 0.25, 20.25,
                                                       50.25, 60.25, r.dc, nullptr, true, true,
                                                       nullptr, nullptr));
}

TEST_F(DisplayRepaint, LineWeightSettingsAndTheGroundAreTheDisplays) {
  EXPECT_FALSE(KvDisplay::IsShowWidth(handle));
  EXPECT_EQ(KvDisplay::GetShowWidthScale(handle), 1.0);
  EXPECT_FALSE(KvDisplay::SetIsShowWidth(handle, true));  // the state before
  EXPECT_TRUE(KvDisplay::SetIsShowWidth(handle, true));
  EXPECT_TRUE(KvDisplay::IsShowWidth(handle));
  KvDisplay::SetShowWidthScale(handle, 2.5);
  EXPECT_EQ(KvDisplay::GetShowWidthScale(handle), 2.5);
  KvDisplay::ViewData(handle)->SetBkColor(kGround);
  EXPECT_EQ(KvDisplay::GetBkColor(handle), kGround);
  EXPECT_EQ(KvDisplay::SetBkColor(handle, 0x00123456u), kGround);
  EXPECT_EQ(KvDisplay::ViewData(handle)->GetBkColor(), 0x00123456u);
  EXPECT_EQ(KvDisplay::SetBkColor(handle, kGround), 0x00123456u);
  // Another display keeps its own; no display answers the defaults.
  void* other = KvDisplay::InitDisplay(nullptr, nullptr);
  EXPECT_FALSE(KvDisplay::IsShowWidth(other));
  EXPECT_EQ(KvDisplay::GetShowWidthScale(other), 1.0);
  KvDisplay::Release(other);
  EXPECT_FALSE(KvDisplay::SetIsShowWidth(nullptr, true));
  EXPECT_FALSE(KvDisplay::IsShowWidth(nullptr));
  EXPECT_EQ(KvDisplay::GetBkColor(nullptr), 0u);
  EXPECT_EQ(KvDisplay::SetBkColor(nullptr, kGround), 0u);
}

}  // namespace
