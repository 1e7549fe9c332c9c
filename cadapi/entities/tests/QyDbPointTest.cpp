// The point entity: its figures by display mode and size through the world draw road, the
// "Defpoints" layer, the size taken from the view, grips, snaps, extents, transform and filing.
#include "cadapi/entities/QyDbPoint.h"

#include <cmath>
#include <numbers>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "cadapi/runtime/KvDabebaseSystemVariable.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

// A sink over the fixture's writer that records the lines and circles a point hands it.
class PointRecorder : public QyGiWorldGeometryImp {
 public:
  explicit PointRecorder(GraphUnitOpt* writer) : QyGiWorldGeometryImp(writer) {}
  // Neither override calls the base class, so nothing reaches the writer from here. The numbers
  // are kept in the order the expected rows use: both ends for a line; centre, radius and normal
  // for a circle, as in {1, 1, 0, c, 0, 0, 1}.
  bool line(const QyGePoint3d& p1, const QyGePoint3d& p2) override {
    drawn.push_back({"line", {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z}});
    return true;
  }
  bool circle(const QyGePoint3d& c, double radius, const QyGeVector3d& n) override {
    drawn.push_back({"circle", {c.x, c.y, c.z, radius, n.x, n.y, n.z}});
    return true;
  }
  std::vector<DrawnPrimitive> drawn;
};

class Point : public DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    // One view unit (pixel) shows half a drawing unit: 512 logic units at 1024 per unit.
    KvViewData* view = KvDisplay::ViewData(handle);
    view->SetLToW(QyGeMatrix3d::scaling(1.0 / 512.0));
    // The 13.5 expected further down for a size of 0 rests on this half unit per pixel.
    ASSERT_NEAR(view->getPointSize(), 0.5, 1e-12);
  }

  // The primitives of the point drawn with the display mode and size set in the drawing (and
  // the layer, when given), through the world draw road.
  std::vector<DrawnPrimitive> DrawWith(QyDbPoint& point, int mode, double size,
                                       const QyDbObjectId& layer = QyDbObjectId()) {
    // The mode and size are stored in the drawing and stay there after the call, so later draws in
    // the same test see them unless they set their own. The recorder, in contrast, is new each
    // time and holds this draw's primitives alone.
    KvDabebaseSystemVariable& vars = db->imp()->SysVar();
    EXPECT_TRUE(vars.SetSysVar(KvDabebaseSystemVariable::kPDMODE, mode));
    EXPECT_TRUE(vars.SetSysVar(KvDabebaseSystemVariable::kPDSIZE, size));
    PointRecorder recorder(writer.get());
    QyGiSubEntityTraitsImp pointTraits(db.get(), handle, 1.0);
    if (!layer.isNull()) pointTraits.setLayer(layer);
    QyGiWorldDrawImp pointDraw(&recorder, &pointTraits, false, kQyGiStandardDisplay);
    EXPECT_TRUE(point.worldDraw(&pointDraw));
    return recorder.drawn;
  }
};

std::vector<double> Line(double x1, double y1, double x2, double y2, double z = 0) {
  return {x1, y1, z, x2, y2, z};
}

void ExpectValues(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

TEST_F(Point, ModesDrawTheirFiguresSquaresAndCircles) {
  // c is twice the sine of 45 degrees, about 1.414. The plus of mode 2 reaches the full size of 2
  // from the point, while the slanted cross, the tick, the square and the circle reach only c, so
  // round (1, 1) the square runs from about -0.414 to 2.414.
  const double c = std::sin(std::numbers::pi / 4) * 2;
  struct Row {
    int mode;
    double size;
    std::vector<DrawnPrimitive> want;
  };
  const std::vector<DrawnPrimitive> square = {{"line", Line(1 - c, 1 - c, 1 - c, 1 + c)},
                                              {"line", Line(1 - c, 1 + c, 1 + c, 1 + c)},
                                              {"line", Line(1 + c, 1 + c, 1 + c, 1 - c)},
                                              {"line", Line(1 + c, 1 - c, 1 - c, 1 - c)}};
  const DrawnPrimitive circle = {"circle", {1, 1, 0, c, 0, 0, 1}};
  // In these rows 32 adds the circle and 64 the square to the figure of the low part: 33 and 65
  // are mode 1, which draws nothing itself, with one frame, and 96 is the dot with both. A low
  // part of 5 gives a lone dot and drops the frames, as 101 = 96 + 5 shows.
  std::vector<Row> rows = {
      {0, 2, {{"line", Line(1, 1, 1, 1)}}},
      {1, 2, {}},
      // A negative size counts as its magnitude.
      {2, -2, {{"line", Line(3, 1, -1, 1)}, {"line", Line(1, 3, 1, -1)}}},
      {3,
       2,
       {{"line", Line(1 + c, 1 + c, 1 - c, 1 - c)}, {"line", Line(1 - c, 1 + c, 1 + c, 1 - c)}}},
      {4, 2, {{"line", Line(1, 1 + c, 1, 1)}}},
      {5, 2, {{"line", Line(1, 1, 1, 1)}}},
      {33, 2, {circle}},
      {65, 2, square},
      {96, 2, {{"line", Line(1, 1, 1, 1)}}},
      {101, 2, {{"line", Line(1, 1, 1, 1)}}},
      {-1, 2, {{"line", Line(1, 1, 1, 1)}}},
  };
  // Index 8 is the row of mode 96, so a row added above it means changing the index. The order is
  // part of the check: dot, four sides, circle.
  rows[8].want.insert(rows[8].want.end(), square.begin(), square.end());
  rows[8].want.push_back(circle);
  QyDbPoint point(QyGePoint3d(1, 1, 0));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const std::vector<DrawnPrimitive> drawn = DrawWith(point, row.mode, row.size);
    ASSERT_EQ(drawn.size(), row.want.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].kind, row.want[i].kind);
      ExpectValues(drawn[i].values, row.want[i].values);
    }
  }
}

TEST_F(Point, SizeZeroIsTwentySevenPixelsOfTheView) {
  QyDbPoint point(QyGePoint3d(0, 0, 5));
  const std::vector<DrawnPrimitive> drawn = DrawWith(point, 2, 0.0);
  ASSERT_EQ(drawn.size(), 2u);
  // 27 pixels of 0.5 units make 13.5 each way from the point, and the z of 5 is kept.
  ExpectValues(drawn[0].values, Line(13.5, 0, -13.5, 0, 5));
  // Without a view behind the writer a size of 0 is one unit.
  RecordingGeometry noWriter;
  QyGiSubEntityTraitsImp noViewTraits(db.get(), handle, 1.0);
  QyGiWorldDrawImp noViewDraw(&noWriter, &noViewTraits, false, kQyGiStandardDisplay);
  EXPECT_FALSE(point.worldDraw(&noViewDraw));  // the sink writes nothing without a writer
  const QyDbPointImp* imp = point.imp();
  // The mode 2 and size 0 that DrawWith set are still in db. Calling DrawPoint directly checks the
  // figure itself, and the two lines found make up one plus, so worldDraw above left none behind.
  ASSERT_TRUE(imp->DrawPoint(&noViewDraw, nullptr));
  ASSERT_EQ(noWriter.drawn.size(), 2u);
  ExpectValues(noWriter.drawn[0].values, Line(1, 0, -1, 0, 5));
}

TEST_F(Point, OnlyTheDefpointsLayerSpelledSoForcesADot) {
  const QyDbObjectId layer = AddLayer(_T("Defpoints"), 3);
  QyDbPoint point(QyGePoint3d(2, 3, 0));
  // Mode 35 is 3 + 32, a slanted cross with a circle, which makes three primitives on an ordinary
  // layer. On this one a single line of no length is drawn at the point.
  std::vector<DrawnPrimitive> drawn = DrawWith(point, 35, 4.0, layer);
  ASSERT_EQ(drawn.size(), 1u);
  ExpectValues(drawn[0].values, Line(2, 3, 2, 3));
  // The same layer id is used again after the rename, so only the spelling differs: the comparison
  // is case-sensitive, and the full figure returns.
  ChangeLayer(layer, [](QyDbLayerTableRecord* record) { record->setName(_T("defpoints")); });
  drawn = DrawWith(point, 35, 4.0, layer);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[2].kind, "circle");
}

TEST_F(Point, RegeneratesIntoGraphUnitsThroughTheSink) {
  QyDbPoint point(QyGePoint3d(2, 3, 0));
  Regen(&point, 7);
  EXPECT_EQ(UnitsOf(7).size(), 1u);
}

TEST_F(Point, GripsSnapsExtentsAndTransform) {
  QyDbPoint point(QyGePoint3d(2, 3, 4));
  point.setEcsRotation(0.25);
  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  ASSERT_EQ(point.getGripPoints(points, modes, ids), Qycore::eOk);
  ASSERT_EQ(points.length(), 1);
  ExpectPoint(points[0], 2, 3, 4, 0);
  QyArray<int> index;
  // The point has one grip, index 0. An index it does not have is ignored and still answers eOk,
  // so the status alone does not tell whether the point moved.
  index.append(1);
  EXPECT_EQ(point.moveGripPointsAt(index, QyGeVector3d(1, 1, 1)), Qycore::eOk);
  ExpectPoint(point.position(), 2, 3, 4, 0);
  index[0] = 0;
  EXPECT_EQ(point.moveGripPointsAt(index, QyGeVector3d(1, 1, 1)), Qycore::eOk);
  ExpectPoint(point.position(), 3, 4, 5, 0);

  for (int mode = 1; mode <= 10; ++mode) {
    SCOPED_TRACE(mode);
    QyArray<QyGePoint3d> snaps;
    EXPECT_EQ(point.getOsnapPoints(static_cast<QyDb::OsnapMode>(mode), 0, QyGePoint3d(),
                                   QyGePoint3d(), QyGeMatrix3d::kIdentity, snaps, ids),
              Qycore::eOk);
    EXPECT_EQ(snaps.length(), mode == QyDb::kOsModeNode ? 1 : 0);
  }
  QyDbExtents extents;
  ASSERT_EQ(point.getGeomExtents(extents), Qycore::eOk);
  EXPECT_TRUE(extents.IsValid());
  ExpectPointXY(extents.minPoint(), 3, 4);
  ExpectPointXY(extents.maxPoint(), 3, 4);

  // A quarter turn about the z axis takes (3, 4, 5) to (-4, 3, 5). The ECS rotation is a separate
  // number that this transform leaves at 0.25.
  ASSERT_EQ(point.transformBy(QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis,
                                                     QyGePoint3d::kOrigin)),
            Qycore::eOk);
  ExpectPoint(point.position(), -4, 3, 5);
  EXPECT_EQ(point.ecsRotation(), 0.25);
#ifndef KV_SERVER_FAMILY
  // The line of reflection is the y axis, which turns (-4, 3) into (4, 3). Two equal points give
  // no line and are refused.
  ASSERT_EQ(point.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  ExpectPointXY(point.position(), 4, 3);
  EXPECT_EQ(point.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
#endif
}

using PointFiling = CurveTest;

TEST_F(PointFiling, RoundTripsThroughEveryFilerAndFilesItsRotation) {
  QyDbPoint fresh;
  EXPECT_EQ(fresh.ecsRotation(), 0.0);
  QyDbDwgFiler filer(QyDb::kCopyFiler, QyDb::kCurrentEntityVersion);
  ASSERT_EQ(fresh.dwgOutFields(&filer), Qycore::eOk);
  // The last two items are the position and the ECS rotation.
  resbuf* last = filer.firstItem();
  while (last->rbnext != nullptr) last = last->rbnext;
  // The rotation is filed last even at its default of 0; leaving it out would make the position
  // the last item.
  EXPECT_EQ(last->resval.rreal, 0.0);

  QyDbPoint point(QyGePoint3d(1.5, -2, 7));
  point.setEcsRotation(0.75);
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(point, type);
    auto* copy = QyDbPoint::cast(back.get());
    ASSERT_NE(copy, nullptr);
    ExpectPoint(copy->position(), 1.5, -2, 7, 0);
    EXPECT_EQ(copy->ecsRotation(), 0.75);
  }
}

TEST_F(PointFiling, RegistersAsThePointClass) {
  const QyRxClass* cls = QyDbPoint::desc();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(CString(cls->DXF0()), CString(_T("POINT")));
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(CString(cls->App()), CString(_T("点")));
#endif
  std::unique_ptr<QyRxObject> made(const_cast<QyRxClass*>(cls)->create());
  auto* point = QyDbPoint::cast(made.get());
  ASSERT_NE(point, nullptr);
  ExpectPoint(point->position(), 0, 0, 0, 0);
  QyArray<void*> pieces;
  EXPECT_EQ(point->explode(pieces), Qycore::eInvalidInput);
}

}  // namespace
