// The double line: explode into the polyline's copy and its offset on the side the first
// segment chooses; filing of vertices and bulges, a vertex count beyond what the data holds and
// data cut short stopping the read; a transform moving it; and the function that makes one of a
// polyline of the drawing.
#include <cmath>
#include <memory>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/sampleapp/CMyDoubleLine.h"
#include "plugins/sampleapp/tests/LineTextFixture.h"

namespace {

using sampleapp::CMyDoubleLine;
using DoubleLine = LineTextDrawing;

QyDbPolyline* Polyline(std::initializer_list<QyGePoint2d> points, bool closed = false) {
  auto* polyline = new QyDbPolyline();
  for (const QyGePoint2d& at : points) polyline->addVertexAt(at, 0.0, -1.0, -1.0);
  polyline->setClosed(closed);
  return polyline;
}

std::unique_ptr<CMyDoubleLine> Made(QyDbPolyline* base, double distance) {
  auto made = std::make_unique<CMyDoubleLine>();
  made->SetBasePolyline(base);
  made->offsetDistance = distance;
  return made;
}

std::vector<QyGePoint2d> Vertices(const QyDbEntity* entity) {
  std::vector<QyGePoint2d> points;
  const auto* polyline = QyDbPolyline::cast(entity);
  if (polyline == nullptr) return points;
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    QyGePoint2d at;
    polyline->getPointAt(i, at);
    points.push_back(at);
  }
  return points;
}

// Where the second line lies: every point of every offset piece on the expected side, at the
// distance from the base segment. Along an axis the side vector's leftover of the quarter turn
// decides the side, so there only the distance is checked.
TEST_F(DoubleLine, ExplodeGivesTheCopyThenTheOffsetOnTheFirstSegmentsSide) {
  const struct {
    const char* what;
    std::initializer_list<QyGePoint2d> points;
    // A unit normal of the first segment pointing to the side.
    QyGePoint2d side;
    bool eitherSide;
    size_t pieces;
  } cases[] = {
      {"one vertex", {{5, 5}}, {0, 0}, false, 1},
      {"no vertex", {}, {0, 0}, false, 1},
      {"upper left to lower right", {{0, 100}, {100, 0}}, {-M_SQRT1_2, -M_SQRT1_2}, false, 2},
      {"lower right to upper left", {{100, 0}, {0, 100}}, {-M_SQRT1_2, -M_SQRT1_2}, false, 2},
      {"lower left to upper right", {{0, 0}, {100, 100}}, {M_SQRT1_2, -M_SQRT1_2}, false, 2},
      {"straight up", {{0, 0}, {0, 100}}, {1, 0}, true, 2},
      {"straight down", {{0, 100}, {0, 0}}, {1, 0}, true, 2},
      {"along X", {{0, 0}, {100, 0}}, {0, 1}, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto line = Made(Polyline(c.points), 4.0);
    const Pieces pieces = Explode(*line);
    ASSERT_EQ(pieces.size(), c.pieces);
    EXPECT_EQ(Vertices(pieces[0].get()).size(), c.points.size()) << "the copy comes first";
    if (c.pieces < 2) continue;
    const QyGePoint2d a = *c.points.begin();
    const std::vector<QyGePoint2d> offset = Vertices(pieces[1].get());
    EXPECT_EQ(offset.size(), 2u);
    for (const QyGePoint2d& at : offset) {
      const double across = (at.x - a.x) * c.side.x + (at.y - a.y) * c.side.y;
      EXPECT_NEAR(c.eitherSide ? std::abs(across) : across, 4.0, 1e-6) << at.x << " " << at.y;
    }
  }
}

TEST_F(DoubleLine, DrawingShowsBothLines) {
  auto line = Made(Polyline({{0, 0}, {100, 100}, {200, 100}}), 10.0);
  const LineTextRecorder drawn = Draw(*line);
  ASSERT_EQ(drawn.plines.size(), 2u);
  EXPECT_EQ(drawn.plines[0].vertices.size(), 3u);
  const double step = 10 * M_SQRT1_2;
  EXPECT_TRUE(drawn.plines[1].vertices[0].isEqualTo(QyGePoint2d(step, -step), QyGeTol(1e-6)));
}

TEST_F(DoubleLine, FilingKeepsVerticesAndBulgesAndAClosedOneComesBackOpen) {
  for (QyDb::FilerType type : {QyDb::kCopyFiler, QyDb::kCustomEntityFiler}) {
    QyDbPolyline* base = Polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    base->setBulgeAt(1, 0.5);
    auto written = Made(base, 2.5);
    QyDbDwgFiler filer(type, QyDb::kCurrentEntityVersion);
    ASSERT_EQ(written->dwgOutFields(&filer), Qycore::eOk);
    filer.seek(0, 0);
    CMyDoubleLine read;
    ASSERT_EQ(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(read.offsetDistance, 2.5);
    const QyDbPolyline* back = read.BasePolyline();
    ASSERT_EQ(back->numVerts(), 3u);
    double bulge = 0.0;
    back->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.5);
    QyGePoint2d last;
    back->getPointAt(2, last);
    EXPECT_TRUE(last.isEqualTo(QyGePoint2d(10, 10)));
    EXPECT_FALSE(back->isClosed());
  }
}

// A count is checked against what the data still holds before any vertex is made, and a read
// that runs past the data's end stops with the filer's status.
TEST_F(DoubleLine, AFiledVertexCountBeyondTheDataOrDataCutShortStopsTheRead) {
  const struct {
    const char* what;
    int count;
    int filed;
  } chains[] = {{"a billion vertices", 1000000000, 2},
                {"a negative count", -5, 2},
                {"one more than filed", 3, 2}};
  for (const auto& c : chains) {
    SCOPED_TRACE(c.what);
    QyDbDwgFiler filer(QyDb::kCustomEntityFiler, QyDb::kCurrentEntityVersion);
    filer.writeInt(1);
    filer.writeDouble(1.0);
    filer.writeInt(c.count);
    for (int i = 0; i < c.filed; ++i) {
      filer.writePoint3d(QyGePoint3d(i, i, 0));
      filer.writeDouble(0.0);
    }
    filer.seek(0, 0);
    CMyDoubleLine read;
    EXPECT_NE(read.dwgInFields(&filer), Qycore::eOk);
    EXPECT_EQ(read.BasePolyline()->numVerts(), 0u);
  }
  // A byte archive ending in the middle of the third vertex: the two whole ones are kept.
  CKvDataMemBlockArchive written;
  written.SetUpForWriting();
  {
    KvDataArchiveFiler out(&written);
    auto line = Made(Polyline({{0, 0}, {10, 0}, {10, 10}}), 1.0);
    ASSERT_EQ(line->dwgOutFields(&out), Qycore::eOk);
  }
  CKvDataMemBlockArchive cut;
  cut.SetUpForReading(written.data(), written.usedLength() - 12);
  KvDataArchiveFiler in(&cut);
  CMyDoubleLine read;
  EXPECT_NE(read.dwgInFields(&in), Qycore::eOk);
  EXPECT_EQ(read.BasePolyline()->numVerts(), 2u);
}

// Moving, turning or scaling the drawing takes the double line along.
TEST_F(DoubleLine, ATransformMovesThePolylineAndScalesTheDistance) {
  auto line = Made(Polyline({{0, 0}, {10, 0}}), 3.0);
  ASSERT_EQ(line->transformBy(QyGeMatrix3d::translation(QyGeVector3d(5, 7, 0))), Qycore::eOk);
  EXPECT_EQ(Vertices(line->BasePolyline())[1].x, 15.0);
  ASSERT_EQ(line->transformBy(QyGeMatrix3d::scaling(2.0)), Qycore::eOk);
  EXPECT_TRUE(Vertices(line->BasePolyline())[1].isEqualTo(QyGePoint2d(30, 14)));
  EXPECT_DOUBLE_EQ(line->offsetDistance, 6.0);
}

TEST_F(DoubleLine, TheFunctionMakesOneOfAPolylineAndLeavesThePolyline) {
  const QyDbObjectId source = Add(Polyline({{0, 0}, {100, 0}, {100, 50}}));
  const QyDbObjectId line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 5, 0)));
  const struct {
    const char* what;
    int64_t id;
    double distance;  // 0: no item 1
    bool made;
    double expected;
  } cases[] = {{"no distance", source.asOldId(), 0, true, 1.0},
               {"a distance", source.asOldId(), 7.5, true, 7.5},
               {"a line", line.asOldId(), 0, false, 0},
               {"no object", 0, 0, false, 0},
               {"a number no object has", source.asOldId() + 8, 0, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KvResbuf input, output;
    input.AddObjectId(c.id);
    if (c.distance != 0) input.AddDouble(c.distance);
    const size_t before = Of<CMyDoubleLine>().size();
    ASSERT_EQ(Call(_T("sampleapp_MakeDoubleLine"), input, output), c.made);
    ASSERT_EQ(Of<CMyDoubleLine>().size(), before + (c.made ? 1 : 0));
    if (!c.made) {
      EXPECT_EQ(output.GetCount(), 0);
      continue;
    }
    ASSERT_EQ(output.GetCount(), 1);
    EXPECT_EQ(output.AtObjectId(0), Of<CMyDoubleLine>().back().asOldId());
    QyDbObjectPointer<CMyDoubleLine> made(Of<CMyDoubleLine>().back(), QyDb::kForRead);
    ASSERT_EQ(made.openStatus(), Qycore::eOk);
    EXPECT_EQ(made->offsetDistance, c.expected);
    EXPECT_EQ(made->BasePolyline()->numVerts(), 3u);
  }
  QyDbObjectPointer<QyDbPolyline> kept(source, QyDb::kForRead);
  ASSERT_EQ(kept.openStatus(), Qycore::eOk);
  EXPECT_EQ(kept->numVerts(), 3u);
}

}  // namespace
