// The coordinate-system sink: primitives mapped through its matrix before they reach the
// writer, nested sinks multiplying matrices and scales, and curves kept as kernel curves only
// when every sink allows it.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/view/KvViewData.h"

namespace {

using buildertest::L;
using buildertest::Seg;

struct Readers : buildertest::BuilderFixture {
  using buildertest::BuilderFixture::AllSegments;
};

class EcsSink : public DrawTest {
 protected:
  static QyGeMatrix3d Move(double x, double y) {
    return QyGeMatrix3d::translation(QyGeVector3d(x, y, 0));
  }
  // The reflection that negates x.
  static QyGeMatrix3d MirrorX() {
    QyGeMatrix3d m;
    m(0, 0) = -1.0;
    return m;
  }
  SpaceData::stuGraphUnit* Only(int64_t owner) {
    const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
    EXPECT_EQ(units.size(), 1u);
    return units.size() == 1 ? units[0] : nullptr;
  }
};

TEST_F(EcsSink, TakesTheWrappedSinksWriterTraitsAndWorldDraw) {
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(1, 2), true, -3.0);
  EXPECT_EQ(ecs.GetWriter(), writer.get());
  EXPECT_EQ(ecs.GetTraits(), traits.get());
  EXPECT_EQ(ecs.GetWorldDraw(), draw.get());
  EXPECT_EQ(ecs.GetScale(), 3.0);
  EXPECT_TRUE(ecs.IsTransformCurves());
  EXPECT_NE(QyGiWorldGeometryImpWithEcs::cast(&ecs), nullptr);
  EXPECT_EQ(QyGiWorldGeometryImpWithEcs::cast(sink.get()), nullptr);
}

TEST_F(EcsSink, LinesAndPolylinesAreMovedThroughTheMatrix) {
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(10, 20), true, 1.0);
  writer->ReInitOpt(1);
  EXPECT_TRUE(ecs.line(QyGePoint2d(0, 0), QyGePoint2d(1, 0)));
  const std::vector<Seg> segs = Readers::AllSegments(Only(1));
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].x1, static_cast<float>(L(10)));
  EXPECT_EQ(segs[0].y1, static_cast<float>(L(20)));
  EXPECT_EQ(segs[0].x2, static_cast<float>(L(11)));
  // A polyline reaches the sink's own lines and is moved too.
  writer->ReInitOpt(2);
  const QyGePoint3d points[] = {QyGePoint3d(0, 0, 0), QyGePoint3d(2, 0, 0), QyGePoint3d(2, 2, 0)};
  EXPECT_TRUE(ecs.polyline(3, points, nullptr, 0));
  SpaceData::stuGraphUnit* unit = Only(2);
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->x1, L(10), 2.0);
  EXPECT_NEAR(unit->x2, L(12), 2.0);
  EXPECT_NEAR(unit->y1, L(20), 2.0);
  EXPECT_NEAR(unit->y2, L(22), 2.0);
}

TEST_F(EcsSink, NestedSinksMultiplyMatricesAndScales) {
  QyGiWorldGeometryImpWithEcs outer(sink.get(), Move(10, 0), true, 1.0);
  QyGiWorldGeometryImpWithEcs inner(&outer, QyGeMatrix3d::scaling(2.0), true, 2.0);
  EXPECT_EQ(inner.GetScale(), 2.0);
  EXPECT_TRUE(inner.IsTransformCurves());
  writer->ReInitOpt(1);
  inner.line(QyGePoint3d(1, 0, 0), QyGePoint3d(2, 0, 0));
  const std::vector<Seg> segs = Readers::AllSegments(Only(1));
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].x1, static_cast<float>(L(12)));
  EXPECT_EQ(segs[0].x2, static_cast<float>(L(14)));
}

TEST_F(EcsSink, CirclesStayCirclesOnlyWhileEverySinkAllowsIt) {
  // Under a stretch along x a circle written as chords becomes an ellipse, while a kept circle
  // keeps its radius times the scale in both directions.
  QyGeMatrix3d stretch;
  stretch(0, 0) = 2.0;
  struct Row {
    const char* what;
    bool outerAllows;
    bool innerAllows;
    double halfHeight;
  };
  const Row rows[] = {
      {"both allow", true, true, 2.0},
      {"the inner refuses", true, false, 1.0},
      {"the outer refuses", false, true, 1.0},
  };
  int64_t owner = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyGiWorldGeometryImpWithEcs outer(sink.get(), Move(10, 0), row.outerAllows, 1.0);
    QyGiWorldGeometryImpWithEcs inner(&outer, stretch, row.innerAllows, 2.0);
    EXPECT_EQ(inner.IsTransformCurves(), row.outerAllows && row.innerAllows);
    writer->ReInitOpt(++owner);
    EXPECT_TRUE(inner.circle(QyGePoint3d(0, 0, 0), 1.0, QyGeVector3d::kZAxis));
    SpaceData::stuGraphUnit* unit = Only(owner);
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x1, L(8), 64.0);
    EXPECT_NEAR(unit->x2, L(12), 64.0);
    EXPECT_NEAR(unit->y1, L(-row.halfHeight), 64.0);
    EXPECT_NEAR(unit->y2, L(row.halfHeight), 64.0);
  }
}

TEST_F(EcsSink, ArcsFollowTurnsAndMirrors) {
  struct Row {
    const char* what;
    QyGeMatrix3d matrix;
    bool transform;
    double x1, y1, x2, y2;  // the box of the written arc
  };
  const Row rows[] = {
      {"moved", Move(5, 5), true, 5, 5, 6, 6},
      {"turned a quarter", QyGeMatrix3d::rotation(std::numbers::pi / 2, QyGeVector3d::kZAxis), true,
       -1, 0, 0, 1},
      {"mirrored", MirrorX(), true, -1, 0, 0, 1},
      {"mirrored as chords", MirrorX(), false, -1, 0, 0, 1},
  };
  int64_t owner = 10;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyGiWorldGeometryImpWithEcs ecs(sink.get(), row.matrix, row.transform, 1.0);
    writer->ReInitOpt(++owner);
    EXPECT_TRUE(ecs.Arc(QyGePoint2d(0, 0), 1.0, 0.0, std::numbers::pi / 2));
    SpaceData::stuGraphUnit* unit = Only(owner);
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x1, L(row.x1), 64.0);
    EXPECT_NEAR(unit->y1, L(row.y1), 64.0);
    EXPECT_NEAR(unit->x2, L(row.x2), 64.0);
    EXPECT_NEAR(unit->y2, L(row.y2), 64.0);
  }
  // Radius 0: a zero-length line at the mapped centre.
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(3, 4), true, 1.0);
  writer->ReInitOpt(99);
  EXPECT_TRUE(ecs.Arc(QyGePoint2d(0, 0), 0.0, 0.0, 1.0));
  SpaceData::stuGraphUnit* unit = Only(99);
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->x1, L(3), 2.0);
  EXPECT_NEAR(unit->y1, L(4), 2.0);
}

TEST_F(EcsSink, TextsArePlacedThroughThePlanarPart) {
  FontManagerScope fonts;
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(100, 50), true, 1.0);
  writer->ReInitOpt(1);
  EXPECT_TRUE(ecs.text(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 2.0, 1.0, 0.0, _T("A"),
                       QyDb::kTextLeft, QyDb::kTextBase));
  SpaceData::stuGraphUnit* unit = Only(1);
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->x1, L(100), 2.0 * 1024);
  EXPECT_NEAR(unit->y1, L(50), 2.0 * 1024);
}

TEST_F(EcsSink, FillsRaysAndEllipsesAreMovedToo) {
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(10, 20), true, 1.0);
  struct Row {
    const char* what;
    std::function<bool(QyGiWorldGeometryImpWithEcs&)> call;
    double x1, y1, x2, y2;
  };
  const Row rows[] = {
      {"solid",
       [](QyGiWorldGeometryImpWithEcs& g) {
         return g.Solid(QyGePoint2d(0, 0), QyGePoint2d(2, 0), QyGePoint2d(0, 1), QyGePoint2d(2, 1));
       },
       10, 20, 12, 21},
      {"wipeout",
       [](QyGiWorldGeometryImpWithEcs& g) {
         return g.Wiepout({QyGePoint3d(0, 0, 0), QyGePoint3d(3, 0, 0), QyGePoint3d(0, 2, 0)},
                          false);
       },
       10, 20, 13, 22},
      {"ellipse",
       [](QyGiWorldGeometryImpWithEcs& g) {
         g.Ellipse(QyGePoint3d(0, 0, 0), 4.0, 2.0, 0.0, 0.0, 2 * std::numbers::pi);
         return true;
       },
       6, 18, 14, 22},
      {"polyline with dashes of its own",
       [](QyGiWorldGeometryImpWithEcs& g) {
         const std::vector<double> pattern{1.0, -5.0};
         return g.lines({QyGePoint2d(0, 0), QyGePoint2d(30, 0)}, &pattern);
       },
       10, 20, 40, 20},
  };
  int64_t owner = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    writer->ReInitOpt(++owner);
    EXPECT_TRUE(row.call(ecs));
    SpaceData::stuGraphUnit* unit = Only(owner);
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x1, L(row.x1), 64.0);
    EXPECT_NEAR(unit->y1, L(row.y1), 64.0);
    EXPECT_NEAR(unit->x2, L(row.x2), 64.0);
    EXPECT_NEAR(unit->y2, L(row.y2), 64.0);
  }
  // A ray starts at the moved base and runs to the edge of the logic square.
  writer->ReInitOpt(++owner);
  EXPECT_TRUE(ecs.ray(QyGePoint3d(0, 0, 0), QyGeVector3d(1, 0, 0)));
  SpaceData::stuGraphUnit* ray = Only(owner);
  ASSERT_NE(ray, nullptr);
  EXPECT_NEAR(ray->x1, L(10), 2.0);
  EXPECT_NEAR(ray->y1, L(20), 2.0);
  EXPECT_GE(ray->x2, KvViewData::c_uiLxy2 - 2);
}

TEST_F(EcsSink, MultilineTextsTakeThePlanarPartTimesTheirPlacement) {
  TestFontsScope fonts;
  ASSERT_NE(fonts.text, 0);
  QyGiTextStyle style;
  style.setFileName(_T("dtext.shx"));
  style.setTextSize(10.0);
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(100, 0), true, 1.0);
  const QyGeMatrix2d up = QyGeMatrix2d::translation(QyGeVector2d(0, 50));
  writer->ReInitOpt(1);
  EXPECT_TRUE(ecs.MText(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, _T("H"), -1, false, style,
                        QyDb::kTextLeft, QyDb::kTextBase, &up));
  writer->ReInitOpt(2);
  EXPECT_TRUE(ecs.text(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, _T("H"), -1, false, style,
                       QyDb::kTextLeft, QyDb::kTextBase, 0.0));
  SpaceData::stuGraphUnit* placed = Only(1);
  SpaceData::stuGraphUnit* plain = Only(2);
  ASSERT_TRUE(placed != nullptr && plain != nullptr);
  EXPECT_NEAR(placed->x1, L(100), 2.0);
  EXPECT_NEAR(placed->y1, L(50), 2.0);
  EXPECT_NEAR(plain->x1, L(100), 2.0);
  EXPECT_NEAR(plain->y1, L(0), 2.0);
  EXPECT_NEAR(plain->x2, L(104), 2.0);
}

TEST_F(EcsSink, ShapesArePlacedThroughThePlanarPart) {
  TestFontsScope fonts;
  ASSERT_NE(fonts.shapes, 0);
  QyGiTextStyle style;
  style.setFileName(_T("dshape.shx"));
  QyGiWorldGeometryImpWithEcs ecs(sink.get(), Move(100, 50), true, 1.0);
  writer->ReInitOpt(1);
  EXPECT_TRUE(ecs.shape(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0, 1, style,
                        QyDb::kTextLeft, QyDb::kTextBase));
  SpaceData::stuGraphUnit* unit = Only(1);
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->x1, L(100), 2.0);
  EXPECT_NEAR(unit->x2, L(102), 2.0);
  EXPECT_NEAR(unit->y1, L(50), 2.0);
}

}  // namespace
