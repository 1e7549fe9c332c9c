// The boundary search on small drawings: the crossing selection is scripted (it answers every
// entity the test drew, or a chosen list), so the search sees exactly what the case says.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbEllipse.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/boundary/KvBoundaryBuilder.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"
#include "geometry/api/QyGeEllipArc2d.h"
#include "platform/win/MessageBox.h"

namespace {

// What the scripted crossing selection answers, and the filters it was asked with.
std::vector<QyDbObjectId> g_selection;
int g_calls = 0;
CString g_mode;
std::vector<std::pair<int, CString>> g_filter;

class Scripted : public KvSelectionEngine {
 public:
  int Select(const TCHAR* mode, const void*, const void*, const resbuf* filter, int32_t name[2],
             QyGePoint3d&, QyGePoint3d&, KvSSGetSubEntity*, int, bool) override {
    ++g_calls;
    g_mode = mode;
    g_filter.clear();
    for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext)
      g_filter.emplace_back(rb->restype, CString(rb->resval.rstring));
    if (g_selection.empty()) return -5001;
    auto* members = new QyDbObjectIdArray();
    for (const QyDbObjectId& id : g_selection) members->append(id);
    KvSelectionSet::Create(name, members);
    return 5100;
  }
};

class BoundarySearch : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Editor();
    db = std::make_unique<QyDbDatabase>();
    m_engine.emplace(&m_scripted);
    g_selection.clear();
    g_calls = 0;
    savedLimit = ArxData::Get().maxBoundaryCurveNum;
  }
  void TearDown() override {
    ArxData::Get().maxBoundaryCurveNum = savedLimit;
    m_engine.reset();
    g_selection.clear();
    db.reset();
  }

  // Appends the entity to model space, closes it and lets the selection answer it.
  QyDbObjectId Add(QyDbEntity* entity) {
    QyDbObjectPointer<QyDbBlockTableRecord> space(db->modelSpace(), QyDb::kForWrite);
    QyDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Qycore::eOk);
    entity->close();
    g_selection.push_back(id);
    return id;
  }
  void AddRect(double x0, double y0, double x1, double y1) {
    Add(new QyDbLine(QyGePoint3d(x0, y0, 0), QyGePoint3d(x1, y0, 0)));
    Add(new QyDbLine(QyGePoint3d(x1, y0, 0), QyGePoint3d(x1, y1, 0)));
    Add(new QyDbLine(QyGePoint3d(x1, y1, 0), QyGePoint3d(x0, y1, 0)));
    Add(new QyDbLine(QyGePoint3d(x0, y1, 0), QyGePoint3d(x0, y0, 0)));
  }
  QyDbObjectId AddCircle(double x, double y, double r) {
    return Add(new QyDbCircle(QyGePoint3d(x, y, 0), QyGeVector3d(0, 0, 1), r));
  }

  std::unique_ptr<QyDbHatch> Search(double x, double y, Kv::IslandOption option,
                                    const QyArray<QyDbObjectId>* ids = nullptr) {
    QyDbExtents window(QyGePoint3d(-50, -50, 0), QyGePoint3d(50, 50, 0));
    return std::unique_ptr<QyDbHatch>(
        Kv::BuilderHatchFromPoint(QyGePoint3d(x, y, 0), option, &window, ids, nullptr));
  }

  // The loop types of the hatch, and the area each polyline loop encloses.
  static std::vector<int32_t> Types(const QyDbHatch& hatch) {
    std::vector<int32_t> types;
    for (int i = 0; i < hatch.numLoops(); ++i) types.push_back(hatch.loopTypeAt(i));
    return types;
  }
  static double PolylineArea(const QyDbHatch& hatch, int index) {
    int32_t type = 0;
    QyArray<QyGePoint2d> vertices;
    QyArray<double> bulges;
    EXPECT_EQ(hatch.getLoopAt(index, type, vertices, bulges), Qycore::eOk);
    double area = 0;
    const int n = vertices.length();
    for (int i = 0; i < n; ++i) {
      const QyGePoint2d& a = vertices[i];
      const QyGePoint2d& b = vertices[(i + 1) % n];
      area += 0.5 * (a.x * b.y - a.y * b.x);
      // The circular segment the bulge adds.
      const double chord = std::hypot(b.x - a.x, b.y - a.y);
      const double angle = 4 * std::atan(bulges[i]);
      if (angle != 0) {
        const double r = chord / (2 * std::sin(angle / 2));
        area += 0.5 * r * r * (angle - std::sin(angle));
      }
    }
    return std::fabs(area);
  }

  std::unique_ptr<QyDbDatabase> db;
  Scripted m_scripted;
  std::optional<KvScopedSelectionEngine> m_engine;
  int savedLimit = 0;
};

TEST_F(BoundarySearch, ARectangleOfLinesIsOneExternalPolylineLoop) {
  AddRect(0, 0, 10, 5);
  auto hatch = Search(3, 2, Kv::kNested);
  ASSERT_NE(hatch, nullptr);
  EXPECT_EQ(Types(*hatch), (std::vector<int32_t>{7}));
  EXPECT_NEAR(PolylineArea(*hatch, 0), 50, 1e-9);
  EXPECT_EQ(g_calls, 1);
}

TEST_F(BoundarySearch, TheIslandOptionChoosesTheRingsLoops) {
  const double pi = std::numbers::pi;
  struct Case {
    Kv::IslandOption option;
    std::vector<int32_t> types;
  };
  const Case cases[] = {
      {Kv::kOuterOnly, {7}}, {Kv::kAllOutermost, {7, 22}}, {Kv::kNested, {7, 22}}};
  AddCircle(0, 0, 10);
  AddCircle(0, 0, 4);
  for (const Case& c : cases) {
    auto hatch = Search(7, 0, c.option);
    ASSERT_NE(hatch, nullptr) << c.option;
    EXPECT_EQ(Types(*hatch), c.types) << c.option;
    EXPECT_NEAR(PolylineArea(*hatch, 0), 100 * pi, 1e-6) << c.option;
    if (hatch->numLoops() > 1) {
      EXPECT_NEAR(PolylineArea(*hatch, 1), 16 * pi, 1e-6);
    }
  }
  // Inside the inner circle: the disc lies in a hole of the ring, so its loop is not external.
  auto inner = Search(1, 1, Kv::kNested);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(Types(*inner), (std::vector<int32_t>{6}));
  EXPECT_NEAR(PolylineArea(*inner, 0), 16 * pi, 1e-6);
}

TEST_F(BoundarySearch, AnEllipseIsOneEdgeLoop) {
  Add(new QyDbEllipse(QyGePoint3d(2, 1, 0), QyGeVector3d(0, 0, 1), QyGeVector3d(6, 0, 0), 0.5));
  auto hatch = Search(2, 1, Kv::kNested);
  ASSERT_NE(hatch, nullptr);
  ASSERT_EQ(Types(*hatch), (std::vector<int32_t>{5}));
  int32_t type = 0;
  QyArray<void*> edges;
  QyArray<int> edgeTypes;
  ASSERT_EQ(hatch->getLoopAt(0, type, edges, edgeTypes), Qycore::eOk);
  ASSERT_EQ(edges.length(), 1);
  EXPECT_EQ(edgeTypes[0], 3);
  const auto* arc = static_cast<const QyGeEllipArc2d*>(edges[0]);
  EXPECT_NEAR(arc->majorRadius(), 6, 1e-9);
  EXPECT_NEAR(arc->minorRadius(), 3, 1e-9);
}

TEST_F(BoundarySearch, SelectsCurveEntitiesCrossingTheWindowOnTheLayerAsked) {
  AddRect(0, 0, 10, 5);
  QyDbExtents window(QyGePoint3d(-50, -50, 0), QyGePoint3d(50, 50, 0));
  std::unique_ptr<QyDbHatch> hatch(
      Kv::BuilderHatchFromPoint(QyGePoint3d(3, 2, 0), Kv::kNested, &window, nullptr, L"Walls"));
  EXPECT_NE(hatch, nullptr);
  EXPECT_EQ(g_mode, CString(_T("_C")));
  ASSERT_EQ(g_filter.size(), 2u);
  EXPECT_EQ(g_filter[0].first, 5020);
  EXPECT_EQ(g_filter[0].second, CString(_T("LINE,LWPOLYLINE,CIRCLE,ARC,ELLIPSE,SPLINE")));
  EXPECT_EQ(g_filter[1].first, 8);
  EXPECT_EQ(g_filter[1].second, CString(_T("Walls")));
}

TEST_F(BoundarySearch, NothingAroundThePointOrNothingSelectedGivesNull) {
  AddRect(0, 0, 10, 5);
  EXPECT_EQ(Search(20, 20, Kv::kNested), nullptr);
  g_selection.clear();
  EXPECT_EQ(Search(3, 2, Kv::kNested), nullptr);
}

TEST_F(BoundarySearch, OnlyTheGivenCandidatesBoundTheArea) {
  AddRect(0, 0, 10, 10);
  const QyDbObjectId inner = AddCircle(5, 5, 2);
  QyArray<QyDbObjectId> ids;
  ids.append(inner);
  ids.append(QyDbObjectId());  // never selected: ignored
  auto hatch = Search(1, 1, Kv::kNested, &ids);
  EXPECT_EQ(hatch, nullptr);  // the square is no candidate, so nothing holds the point
  auto disc = Search(5, 5, Kv::kNested, &ids);
  ASSERT_NE(disc, nullptr);
  EXPECT_EQ(Types(*disc), (std::vector<int32_t>{7}));
}

TEST_F(BoundarySearch, TooManyBoundaryObjectsWithoutAWindowGiveTheMessageAndNull) {
  const ActiveDrawing document(db.get());
  // A new drawing's active view is 100 x 100 about the origin: its window holds the rectangle.
  AddRect(40, 40, 60, 50);
  for (int i = 0; i < 7997; ++i)
    Add(new QyDbLine(QyGePoint3d(i % 100, 90 + i / 1000, 0),
                     QyGePoint3d(i % 100 + 0.5, 90 + i / 1000, 0)));
  ASSERT_EQ(g_selection.size(), 8001u);
  {
    WinMessageBoxScript script;
    script.Answer(IDOK);
    EXPECT_EQ(
        Kv::BuilderHatchFromPoint(QyGePoint3d(45, 45, 0), Kv::kNested, nullptr, nullptr, nullptr),
        nullptr);
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NE(script.Shown()[0].text.find("300"), std::string::npos);
  }
  {
    // With a window the limit does not apply.
    WinMessageBoxScript script;
    QyDbExtents window(QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0));
    std::unique_ptr<QyDbHatch> hatch(
        Kv::BuilderHatchFromPoint(QyGePoint3d(45, 45, 0), Kv::kNested, &window, nullptr, nullptr));
    EXPECT_NE(hatch, nullptr);
    EXPECT_TRUE(script.Shown().empty());
  }
  g_selection.pop_back();
  {
    WinMessageBoxScript script;
    std::unique_ptr<QyDbHatch> hatch(
        Kv::BuilderHatchFromPoint(QyGePoint3d(45, 45, 0), Kv::kNested, nullptr, nullptr, nullptr));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(Types(*hatch), (std::vector<int32_t>{7}));
    EXPECT_TRUE(script.Shown().empty());
  }
}

TEST_F(BoundarySearch, WithoutAWindowOrAnActiveDocumentNothingIsSearched) {
  AddRect(0, 0, 10, 5);
  EXPECT_EQ(Kv::BuilderHatchFromPoint(QyGePoint3d(3, 2, 0), Kv::kNested, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(g_calls, 0);
}

}  // namespace
