#include "cadapi/global/KvRegenExtents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#ifndef KV_SERVER_FAMILY
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/global/tests/ViewDocumentTest.h"
#include "kernel/core/CInformationFace.h"

namespace {

// A drawing of a long line and a small circle, at a place and of a size: (name, x, y, length).
struct PlacedDrawing {
  const char* name;
  double x, y, length;
};
constexpr PlacedDrawing kPlacedDrawings[] = {{"near the origin", 0, 0, 1000},
                                             {"a million units away", 1e6, 1e6, 1000},
                                             {"a thousandth of a unit long", 0, 0, 1e-3}};

// The largest rounding, in drawing units, of a single-precision logic coordinate at the corners
// of the box (half the step to its neighbour): how precisely graph units keep the box's points.
double FloatStepAt(const KvViewData& view, double x1, double y1, double x2, double y2) {
  double step = 0.0;
  for (const QyGePoint3d& corner : {QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)}) {
    const QyGePoint3d logic = view.DToL(corner);
    for (const double value : {logic.x, logic.y}) {
      const float f = static_cast<float>(value);
      step = std::max(step, double(std::nextafter(f, 2.0f * std::fabs(f) + 1.0f)) - double(f));
    }
  }
  return 0.5 * step / view.DlongToLlong(1.0);
}

using RegenExtents = ViewDocumentTest;

TEST_F(RegenExtents, AVerticalLineIsWidenedThenZoomedWithTheMargin) {
  AddLine(5, 0, 5, 10);
  bool changed = true;
  ASSERT_TRUE(Kv::ZoomE(nullptr, changed));
  EXPECT_FALSE(changed);
  // Width 5 ± 1e-4; the height, which the view's shape leaves short, grows by a tenth.
  Window w = Stored();
  EXPECT_DOUBLE_EQ(w.centreX, 5);
  EXPECT_DOUBLE_EQ(w.centreY, 5);
  EXPECT_NEAR(w.width, 2e-4, 1e-12);
  EXPECT_DOUBLE_EQ(w.height, 11);

  // Shown on the display: the whole line with half the margin above and below it.
  Tie(true);
  Store({500, 400, 1000, 800});
  ASSERT_TRUE(Kv::ZoomE(nullptr));
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  EXPECT_NEAR(minY, -0.5, 1e-6);
  EXPECT_NEAR(maxY, 10.5, 1e-6);
  EXPECT_NEAR((minX + maxX) / 2, 5, 1e-6);
  EXPECT_LT(minX, 5 - 1e-4);
  EXPECT_GT(maxX, 5 + 1e-4);
  w = Stored();
  EXPECT_NEAR(w.height, 11, 1e-6);
}

TEST_F(RegenExtents, OnlyHiddenEntitiesGiveNoExtentsAndNoZoom) {
  AddLayer(_T("Frozen"), true, false);
  AddLayer(_T("Off"), false, true);
  AddLine(0, 0, 10, 10, _T("Frozen"));
  AddLine(20, 20, 30, 30, _T("Off"));
  const QyDbObjectId hidden = AddLine(-5, -5, 40, 40);
  {
    QyDbObjectPointer<QyDbEntity> line(hidden, QyDb::kForWrite);
    line->setVisibility(QyDb::kInvisible);
  }
  double minX = 1, minY = 1, maxX = 1, maxY = 1;
  EXPECT_FALSE(Kv::GetQyDbDatabaseBound(db.get(), minX, minY, maxX, maxY, db->modelSpace()));
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxX, 0);
  EXPECT_EQ(maxY, 0);
  bool changed = true;
  EXPECT_FALSE(Kv::ZoomE(nullptr, changed));
  EXPECT_FALSE(changed);
  const Window w = Stored();
  EXPECT_EQ(w.width, 1000);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.centreX, 500);
}

TEST_F(RegenExtents, ZoomWindowAddsNoMargin) {
  bool changed = true;
  ASSERT_TRUE(Kv::ZoomW(0, 0, 200, 40, nullptr, changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(Stored().width, 200);
  EXPECT_EQ(Stored().height, 40);
  EXPECT_FALSE(Kv::ZoomW(3, 0, 3, 40, nullptr));
  EXPECT_EQ(Stored().width, 200);
}

TEST_F(RegenExtents, PixelsAreDrawingPointsOfTheActiveView) {
  struct Row {
    POINT pixel;
    double x, y;
  };
  // Rows count downwards from the top of the view.
  const Row rows[] = {{{0, 0}, 0, 800}, {{50, 40}, 500, 400}, {{100, 80}, 1000, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.pixel.x << "," << row.pixel.y);
    double world[3] = {7, 7, 7};
    Kv::qyedCoordFromPixelToWorld(row.pixel, world);
    EXPECT_NEAR(world[0], row.x, 1e-9);
    EXPECT_NEAR(world[1], row.y, 1e-9);
    EXPECT_EQ(world[2], 0);
  }
  Kv::SetActiveDoc(nullptr);
  double world[3] = {7, 7, 7};
  Kv::qyedCoordFromPixelToWorld(POINT{50, 40}, world);
  EXPECT_EQ(world[0], 0);
  EXPECT_EQ(world[1], 0);
  EXPECT_EQ(world[2], 0);
}

TEST_F(RegenExtents, ProgressMeterKeepsItsPlaceForTheSameRange) {
  CInformationFace* face = doc->GetInformationFace();
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 0);
  EXPECT_EQ(face->GetTipInfo(), "Reading");
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeterPos(40), 0);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressStep(), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 41u);
  // The same range again keeps the position; another one starts again at 0.
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 41u);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Writing", 50), 0);
  EXPECT_EQ(face->GetProgressBarPos(), 0u);
  EXPECT_EQ(face->GetProgressBarRange(), 50u);
  EXPECT_EQ(face->GetTipInfo(), "Writing");
  Kv::qyedRestoreStatusBar();
  EXPECT_EQ(face->IsShowProgressBar(), 0);
  EXPECT_EQ(face->GetTipInfo(), "");
  // Without a document nothing is done.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeter(L"Reading", 100), 1);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressMeterPos(1), 1);
  EXPECT_EQ(Kv::qyedSetStatusBarProgressStep(), 1);
}

TEST_F(RegenExtents, RegenerationOfALayoutThatDoesNotOpenChangesNothing) {
  AddLine(0, 0, 10, 10);
  Kv::Regen(nullptr, db->modelSpace());  // a block record is no layout
  Kv::BulidSpaceData(nullptr, db->modelSpace(), -1);
  EXPECT_EQ(Stored().width, 1000);
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  Shown(minX, minY, maxX, maxY);
  EXPECT_NEAR(maxX, 1000, 1e-6);
  Kv::SetActiveDoc(nullptr);
  Kv::Regen(nullptr, QyDbObjectId());
  EXPECT_FALSE(Kv::ZoomE(nullptr));
}

// Zoomed to its extents and regenerated, a drawing of any size and place is kept by the graph
// units to a millionth of its extent.
TEST_F(RegenExtents, ADrawingShownWholeKeepsAMillionthOfItsExtent) {
  for (const PlacedDrawing& row : kPlacedDrawings) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Tie(true);
    const double n = row.length;
    AddLine(row.x, row.y, row.x + n, row.y);
    AddLine(row.x + 0.5 * n, row.y + 0.01 * n, row.x + 0.5 * n + 1e-4 * n, row.y + 0.01 * n);
    ASSERT_TRUE(Kv::ZoomE(nullptr));
    Kv::Regen(nullptr, QyDbObjectId());
    EXPECT_LE(FloatStepAt(*view, row.x, row.y, row.x + n, row.y + 0.01 * n), 1e-6 * n);
  }
}

}  // namespace
#else
#include <algorithm>
#include <memory>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceData.h"
#include "kernel/view/KvViewData.h"
#include "platform/server/KvTypes.h"

namespace {

// A drawing of a long line and a small circle, at a place and of a size: (name, x, y, length).
struct PlacedDrawing {
  const char* name;
  double x, y, length;
};
constexpr PlacedDrawing kPlacedDrawings[] = {{"near the origin", 0, 0, 1000},
                                             {"a million units away", 1e6, 1e6, 1000},
                                             {"a thousandth of a unit long", 0, 0, 1e-3}};

// The largest rounding, in drawing units, of a single-precision logic coordinate at the corners
// of the box (half the step to its neighbour): how precisely graph units keep the box's points.
double FloatStepAt(const KvViewData& view, double x1, double y1, double x2, double y2) {
  double step = 0.0;
  for (const QyGePoint3d& corner : {QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0)}) {
    const QyGePoint3d logic = view.DToL(corner);
    for (const double value : {logic.x, logic.y}) {
      const float f = static_cast<float>(value);
      step = std::max(step, double(std::nextafter(f, 2.0f * std::fabs(f) + 1.0f)) - double(f));
    }
  }
  return 0.5 * step / view.DlongToLlong(1.0);
}

// A server document with a 1000 x 1000 view showing its current layout, made the active one.
class ServerRegenExtents : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    doc = std::make_unique<KvDocArx>();
    KvRect frame{0, 0, 1000, 1000};
    ASSERT_EQ(doc->CreateView(nullptr, nullptr, false, &frame), 1);
    db = doc->DataBase();
    ASSERT_NE(doc->DisplayHandle(), nullptr);
    Kv::SetActiveDoc(doc.get());
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    doc.reset();
  }

  QyDbObjectId AddTo(const QyDbObjectId& block, QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(record->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    return id;
  }
  QyDbObjectId AddLine(double x1, double y1, double x2, double y2, LPCTSTR layer = nullptr) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    auto* line = new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x2, y2, 0));
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Qycore::eOk);
    if (layer != nullptr) {
      EXPECT_EQ(line->setLayer(layer), Qycore::eOk);
    }
    line->close();
    return id;
  }
  void AddFrozenLayer(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(name);
    layer->setIsFrozen(true);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Qycore::eOk);
    layer->close();
    table->close();
  }
  QyDbObjectId AddBlockOfTwoLines(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* block = new QyDbBlockTableRecord();
    block->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, block), Qycore::eOk);
    block->close();
    table->close();
    AddTo(id, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)));
    AddTo(id, new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
    return id;
  }

  // The units of the display's space data: (drawn one by one, block instances).
  static std::pair<size_t, size_t> Units(void* display) {
    std::vector<SpaceData::stuGraphUnit*> chains;
    KvDisplay::TraitsSearchSpace(display)->GetAll(chains);
    std::pair<size_t, size_t> n{0, 0};
    if (chains.empty()) return n;
    for (SpaceData::stuGraphUnit* u = chains.back(); u != nullptr; u = u->resultNext)
      ++(SpaceData::KindOf(u->flags) == SpaceData::kKindBlockReference ? n.second : n.first);
    return n;
  }

  // The drawing window the display shows.
  static void Shown(void* display, double& minX, double& minY, double& maxX, double& maxY) {
    QyGePoint3d low, high;
    KvDisplay::ViewData(display)->GetViewDocBound(low, high);
    minX = std::min(low.x, high.x);
    maxX = std::max(low.x, high.x);
    minY = std::min(low.y, high.y);
    maxY = std::max(low.y, high.y);
  }

  std::unique_ptr<KvDocArx> doc;
  QyDbDatabase* db = nullptr;
};

// A vertical line has no width: it is widened by 1e-4 on each side, and the height, which the
// square view leaves short, grows by two margins of ten view units.
TEST_F(ServerRegenExtents, ZoomToExtentsWidensAVerticalLineAndAddsTheMargin) {
  AddLine(5, 0, 5, 10);
  for (QyApDocument* given : {static_cast<QyApDocument*>(nullptr), doc->QyApDoc()}) {
    SCOPED_TRACE(given == nullptr ? "active document" : "given document");
    bool changed = true;
    ASSERT_TRUE(Kv::ZoomE(given, changed));
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    Shown(doc->DisplayHandle(), minX, minY, maxX, maxY);
    EXPECT_NEAR(minY, -0.1, 1e-6);
    EXPECT_NEAR(maxY, 10.1, 1e-6);
    EXPECT_NEAR((minX + maxX) / 2, 5, 1e-6);
    EXPECT_LT(minX, 5 - 1e-4);
  }
}

// Nothing shown, or no document: false, `changed` false and the view as it was.
TEST_F(ServerRegenExtents, ZoomToExtentsOfNothingShownLeavesTheView) {
  AddFrozenLayer(_T("Frozen"));
  AddLine(0, 0, 50, 50, _T("Frozen"));
  double before[4] = {};
  Shown(doc->DisplayHandle(), before[0], before[1], before[2], before[3]);
  bool changed = true;
  EXPECT_FALSE(Kv::ZoomE(doc->QyApDoc(), changed));
  EXPECT_FALSE(changed);
  Kv::SetActiveDoc(nullptr);
  AddLine(0, 0, 50, 50);
  changed = true;
  EXPECT_FALSE(Kv::ZoomE(nullptr, changed));
  EXPECT_FALSE(changed);
  double after[4] = {};
  Shown(doc->DisplayHandle(), after[0], after[1], after[2], after[3]);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], before[i]) << i;
}

// The rebuild of the current layout draws what is shown; with instances a block reference is
// one instance of its block's display data, without them its lines are drawn one by one.
TEST_F(ServerRegenExtents, RegenRebuildsTheCurrentLayoutWithOrWithoutInstances) {
  AddFrozenLayer(_T("Frozen"));
  AddLine(0, 0, 10, 10);
  AddLine(0, 0, 20, 0, _T("Frozen"));
  AddTo(db->modelSpace(),
        new QyDbBlockReference(QyGePoint3d(3, 3, 0), AddBlockOfTwoLines(_T("TWO"))));
  void* display = doc->DisplayHandle();
  struct Row {
    const char* name;
    bool byId;  // the current layout named, rather than the null id
    bool instances;
    size_t lines, placed;
  };
  const Row rows[] = {{"null id, one by one", false, false, 3, 0},
                      {"null id, instances", false, true, 1, 1},
                      {"named current layout, one by one", true, false, 3, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Kv::Regen(nullptr, 4.0, 0xFFFFFF, row.byId ? db->currentLayoutId() : QyDbObjectId(), true,
              row.instances);
    EXPECT_EQ(Units(display), std::make_pair(row.lines, row.placed));
  }
}

// Regeneration that finds no document, or a layout that does not open, changes nothing.
TEST_F(ServerRegenExtents, RegenWithoutDocumentOrLayoutChangesNothing) {
  AddLine(0, 0, 10, 10);
  AddLine(0, 0, 0, 10);
  void* display = doc->DisplayHandle();
  KvDisplay::ReSetSpaceData(display);
  ASSERT_EQ(Units(display), std::make_pair(size_t{0}, size_t{0}));
  Kv::Regen(nullptr, -1.0, 0, db->modelSpace(), true, false);  // a block record is no layout
  Kv::SetActiveDoc(nullptr);
  Kv::Regen(nullptr, -1.0, 0, QyDbObjectId(), true, false);
  EXPECT_EQ(Units(display), std::make_pair(size_t{0}, size_t{0}));
  // The document given is rebuilt without being the active one.
  Kv::Regen(doc.get(), -1.0, 0, QyDbObjectId(), true, false);
  EXPECT_EQ(Units(display), std::make_pair(size_t{2}, size_t{0}));
}

// The zoom to the extents fits the logic square to the drawing: a drawing of any size and place
// is kept by the graph units to a millionth of its extent, and the changed map asks for the
// display data to be built anew.
TEST_F(ServerRegenExtents, ZoomToExtentsKeepsAMillionthOfTheDrawingsExtent) {
  for (const PlacedDrawing& row : kPlacedDrawings) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    const double n = row.length;
    AddLine(row.x, row.y, row.x + n, row.y);
    AddLine(row.x + 0.5 * n, row.y + 0.01 * n, row.x + 0.5 * n + 1e-4 * n, row.y + 0.01 * n);
    bool changed = false;
    ASSERT_TRUE(Kv::ZoomE(doc->QyApDoc(), changed));
    EXPECT_TRUE(changed);
    const KvViewData& view = *KvDisplay::ViewData(doc->DisplayHandle());
    EXPECT_LE(FloatStepAt(view, row.x, row.y, row.x + n, row.y + 0.01 * n), 1e-6 * n);
    // Asked again, the square already fits.
    ASSERT_TRUE(Kv::ZoomE(doc->QyApDoc(), changed));
    EXPECT_FALSE(changed);
  }
}

}  // namespace
#endif
