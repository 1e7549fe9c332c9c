#include "cadapi/global/KvRegenExtents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/KvVboDrawInterface.h"
#include "kernel/view/KvViewData.h"

namespace {

// A drawing of a line 1000 units long and a circle of 0.1 beside it, shrunk or grown by a
// factor and moved: (name, x, y, factor).
struct PlacedDrawing {
  const char* name;
  double x, y, factor;
};
constexpr PlacedDrawing kPlacedDrawings[] = {{"near the origin", 0, 0, 1},
                                             {"a million units away", 1e6, 1e6, 1},
                                             {"a thousandth of a unit long", 0, 0, 1e-6}};

// The points of the lines a display hands to a drawer, in its logic coordinates.
class DrawnPoints : public KvVboDrawInterface {
 public:
  template <class V>
  void Take(const V* vertices, const uint16_t* indices, uint16_t count, const QyGeMatrix3d* m) {
    for (uint16_t k = 0; k < count; ++k) {
      QyGePoint3d p(vertices[indices[k]].x, vertices[indices[k]].y, 0.0);
      if (m != nullptr) p.transformBy(*m);
      points.push_back(p);
    }
  }
  void DrawLines3d(const KvVBO::_kvV3F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    Take(v, i, n, m);
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* v, const uint16_t* i, uint16_t n, uint64_t,
                   const QyGeMatrix3d* m) override {
    Take(v, i, n, m);
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}
  std::vector<QyGePoint3d> points;
};

// How far, as a share of the drawing's extent, the farthest point the display draws lies from
// the line or the circle of the drawing; the count of points on the circle goes to `onCircle`.
double FarthestPoint(void* display, const PlacedDrawing& row, size_t& onCircle) {
  DrawnPoints drawer;
  KvDisplay::GetDisplayWebData(nullptr, display, &drawer, 0, nullptr);
  const KvViewData& view = *KvDisplay::ViewData(display);
  const double n = row.factor;
  const QyGePoint3d centre(row.x + 500 * n, row.y + 10 * n, 0);
  double farthest = drawer.points.empty() ? 1e300 : 0.0;
  onCircle = 0;
  for (const QyGePoint3d& logic : drawer.points) {
    const QyGePoint3d p = view.LToD(logic);
    const double fromLine = p.x < row.x ? p.distanceTo(QyGePoint3d(row.x, row.y, 0))
                            : p.x > row.x + 1000 * n
                                ? p.distanceTo(QyGePoint3d(row.x + 1000 * n, row.y, 0))
                                : std::fabs(p.y - row.y);
    const double fromCircle = std::fabs(p.distanceTo(centre) - 0.05 * n);
    if (fromCircle < fromLine) ++onCircle;
    farthest = std::max(farthest, std::min(fromLine, fromCircle) / (1000 * n));
  }
  return farthest;
}

template <class Add>
void AddPlacedDrawing(const PlacedDrawing& row, QyDbDatabase* db, Add add) {
  const double n = row.factor;
  add(db, new QyDbLine(QyGePoint3d(row.x, row.y, 0), QyGePoint3d(row.x + 1000 * n, row.y, 0)));
  add(db, new QyDbCircle(QyGePoint3d(row.x + 500 * n, row.y + 10 * n, 0), QyGeVector3d(0, 0, 1),
                         0.05 * n));
}

void AddToModelSpace(QyDbDatabase* db, QyDbEntity* entity) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
  QyDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
  entity->close();
}

}  // namespace

#ifndef KV_SERVER_FAMILY
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/global/tests/ViewDocumentTest.h"
#include "kernel/core/CInformationFace.h"

namespace {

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

// Zoomed to its extents and regenerated, a drawing of any size and place is drawn to a
// millionth of its extent.
TEST_F(RegenExtents, ADrawingShownWholeIsDrawnToAMillionthOfItsExtent) {
  for (const PlacedDrawing& row : kPlacedDrawings) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Tie(true);
    AddPlacedDrawing(row, db.get(), AddToModelSpace);
    ASSERT_TRUE(Kv::ZoomE(nullptr));
    // The regeneration fits the view's logic square; the display is built as it builds the
    // display of the layout it shows (this document has no window of its own to show one in).
    Kv::Regen(nullptr, QyDbObjectId());
    QyDbObjectId space = db->modelSpace();
    QyArray<QyDbObjectId> extra;
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(display, space, &extra, false, true, -1.0));
    size_t onCircle = 0;
    EXPECT_LE(FarthestPoint(display, row, onCircle), 1e-6);
    EXPECT_GE(onCircle, 8u);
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
// is drawn to a millionth of its extent, and the changed map asks for the display data to be
// built anew.
TEST_F(ServerRegenExtents, ADrawingZoomedToItsExtentsIsDrawnToAMillionthOfItsExtent) {
  for (const PlacedDrawing& row : kPlacedDrawings) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    AddPlacedDrawing(row, db, AddToModelSpace);
    bool changed = false;
    ASSERT_TRUE(Kv::ZoomE(doc->QyApDoc(), changed));
    EXPECT_TRUE(changed);
    Kv::Regen(doc.get(), -1.0, 0, QyDbObjectId(), true, false);
    size_t onCircle = 0;
    EXPECT_LE(FarthestPoint(doc->DisplayHandle(), row, onCircle), 1e-6);
    EXPECT_GE(onCircle, 8u);
    // Asked again, the square already fits.
    ASSERT_TRUE(Kv::ZoomE(doc->QyApDoc(), changed));
    EXPECT_FALSE(changed);
  }
}

}  // namespace
#endif
