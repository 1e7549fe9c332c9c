// Grips that a plug-in's entity asks to keep shown become grip markers of its display data,
// painted the same size at any zoom.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/draw/EntityWorldDrawOption.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"

namespace {

// Runs a model-space regeneration over one entity with two grips, then checks the result twice: in
// the display data as grip units, and in the painted bitmap as pixels. The entity hands out a
// KeptGrip for a grip index, and that object's answer decides whether the grip stays. Each case
// varies the entity's class and the global switch, and a marker is expected only for the plug-in
// class with the switch on. This counter ties the two halves together: it must be back at zero
// after regeneration.
int g_gripDataAlive = 0;

// Grip data that keeps its grip shown or not.
class KeptGrip : public QyDbGridPointData {
 public:
  explicit KeptGrip(bool kept) : m_kept(kept) { ++g_gripDataAlive; }
  ~KeptGrip() override { --g_gripDataAlive; }
  bool IsPermanentGrid() const override { return m_kept; }

 private:
  bool m_kept;
};

}  // namespace

// A plug-in's entity: a line, with grips at (20.5, 40.5) and (60.5, 40.5) of which only the
// second asks to stay shown.
class PermanentGripEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(PermanentGripEntity)
 public:
  bool worldDraw(QyGiWorldDraw* draw) override {
    assertReadEnabled();
    draw->geometry().line(QyGePoint2d(10.5, 10.5), QyGePoint2d(90.5, 10.5));
    return true;
  }
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                    QyArray<int>&) const override {
    points.append(QyGePoint3d(20.5, 40.5, 0));
    points.append(QyGePoint3d(60.5, 40.5, 0));
    return Qycore::eOk;
  }
  // The index follows the order of the points appended in getGripPoints, so 1 is the grip at
  // (60.5, 40.5). The object is allocated for the caller, which has to delete it.
  QyDbGridPointData* getGripPointData(int index) override { return new KeptGrip(index == 1); }
};

// Registered below as a plug-in's class.
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(PermanentGripEntity)

// The same drawing in a class of the library itself.
class BuiltInGripEntity : public PermanentGripEntity {
  // Adds no behaviour, so a different outcome can come only from how the class is registered.
  QYRX_DECLARE_MEMBERS(BuiltInGripEntity)
};

QYRX_DEFINE_MEMBERS(BuiltInGripEntity, PermanentGripEntity, nullptr)

namespace {

constexpr COLORREF kGrip = RGB(0xD2, 0x3C, 0x00);  // 15570 as 0x00BBGGRR

struct GripCase {
  const char* name;
  bool builtIn;  // the entity's class is one of the library's own
  bool on;       // permanent grips switched on
};

// WithParamInterface is mixed in, not TestWithParam, because RegenTest already brings the gtest
// Test base.
class PermanentGrips : public RegenTest, public ::testing::WithParamInterface<GripCase> {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    ASSERT_NE(Kv::newQyRxClass(_T("PermanentGripEntity"), _T("QyDbEntity"), nullptr,
                               _T("PERMANENTGRIPENTITY"), nullptr),
              nullptr);
    BuiltInGripEntity::rxInit(_T("BUILTINGRIPENTITY"), -2, nullptr);
    doc->SetCursorRectWidth(10.0f);  // grips of 10 / 2 + 1 pixels either side
    Kv::SetEnablePermanentGrid(GetParam().on);
  }
  void TearDown() override {
    // The switch is not part of the fixture, so it would stay on for later tests if it were not
    // reset here.
    Kv::SetEnablePermanentGrid(false);
    RegenTest::TearDown();
  }
};

TEST_P(PermanentGrips, AKeptGripIsASquareMarkerOfTheEntityWhenSwitchedOn) {
  const bool on = GetParam().on && !GetParam().builtIn;
  const QyDbObjectId id =
      Add(GetParam().builtIn ? new BuiltInGripEntity() : new PermanentGripEntity());
  ASSERT_TRUE(RegenModelSpace());
  // Regeneration must have deleted all the grip data it was given, including that of the grip that
  // is not kept.
  EXPECT_EQ(g_gripDataAlive, 0);
  std::vector<const SpaceData::stuHostDrawPropery*> grips;
  // The entity's line gives units too; the kind has to match before data may be cast to the grip
  // type.
  for (const SpaceData::stuGraphUnit* unit : UnitsOf(id))
    if (SpaceData::KindOf(unit->flags) == SpaceData::kKindPermanentGrip)
      grips.push_back(static_cast<const SpaceData::stuHostDrawPropery*>(unit->data));
  ASSERT_EQ(grips.size(), on ? 1u : 0u);
  if (on) {
    EXPECT_EQ(grips[0]->color, 15570u);
    EXPECT_EQ(grips[0]->size, 6);
    // The stored corner is in the kernel's coordinates, so the drawing point is converted first;
    // the tolerance of 1 allows for rounding.
    const QyGePoint3d at = KvDisplay::ViewData(display)->DToL(QyGePoint3d(60.5, 40.5, 0));
    EXPECT_NEAR(grips[0]->corners[0][0], at.x, 1);
    EXPECT_NEAR(grips[0]->corners[0][1], at.y, 1);
  }

  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, kWidth, kHeight));
  dc.SelectObject(&bitmap);
  SpaceData* space = KvDisplay::TraitsSearchSpace(display);
  std::vector<SpaceData::stuGraphUnit*> chains;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  ASSERT_TRUE(space->GetForDisplayAndVirtual(0, 0, KvViewData::c_uiLlong, KvViewData::c_uiLlong,
                                             chains, virtualChain));
  GraphUnitDraw draw(chains, *KvDisplay::ViewData(display), space);
  ASSERT_TRUE(draw.NormalCDCDraw(&dc));
  int painted = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) painted += dc.GetPixel(x, y) == kGrip;
  // Six pixels either side of the centre pixel give 2 * 6 + 1 = 13 a side. Counting over the whole
  // bitmap also catches a second marker or a wrong size.
  EXPECT_EQ(painted, on ? 13 * 13 : 0);
  // Column 60, row 39 is the centre of the kept grip, and (20, 39) below that of the other one.
  EXPECT_EQ(dc.GetPixel(60, 39), on ? kGrip : RGB(0, 0, 0));
  EXPECT_NE(dc.GetPixel(20, 39), kGrip);
}

// The name becomes part of the test's name, so it may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, PermanentGrips,
                         ::testing::Values(GripCase{"PlugInOn", false, true},
                                           GripCase{"PlugInOff", false, false},
                                           GripCase{"BuiltInOn", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
