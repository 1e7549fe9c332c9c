// The intersection table of the entity base, driven by small curve entities that describe
// themselves through the shape hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"

namespace {
// An entity that is whatever shape it holds.
class ShapedEntity : public QyDbEntity {
 public:
  explicit ShapedEntity(const KvCurveShape& shape) : m_shape(shape) {}
  KvCurveShape m_shape;
};

KvCurveShape Line(double x0, double y0, double x1, double y1, double z = 0) {
  KvCurveShape s;
  s.kind = KvCurveShape::kLine;
  s.start = QyGePoint3d(x0, y0, z);
  s.end = QyGePoint3d(x1, y1, z);
  return s;
}
KvCurveShape Circle(double x, double y, double r) {
  KvCurveShape s;
  s.kind = KvCurveShape::kCircle;
  s.center = QyGePoint3d(x, y, 0);
  s.radius = r;
  return s;
}
KvCurveShape Arc(double x, double y, double r, double start, double end) {
  KvCurveShape s = Circle(x, y, r);
  s.kind = KvCurveShape::kArc;
  s.startAngle = start;
  s.endAngle = end;
  return s;
}
KvCurveShape Polyline() {
  KvCurveShape s;
  s.kind = KvCurveShape::kPolyline;
  return s;
}

// What the polyline's routine was asked.
struct PolylineCall {
  KvCurveShape::Kind other;
  QyDb::Intersect mode;
  int flags;
};

// The shapes the entities carry; the polylines answer only once asked to, and then record what
// they were handed.
class TestShapes : public KvCurveShapeService {
 public:
  KvCurveShape::Kind ShapeOf(const QyDbEntity* entity, KvCurveShape& shape) override {
    const auto* shaped = dynamic_cast<const ShapedEntity*>(entity);
    if (shaped == nullptr) return KvCurveShape::kNone;
    shape = shaped->m_shape;
    return shape.kind;
  }
  Qycore::ErrorStatus PolylineWith(const QyDbEntity* polyline, const QyDbEntity* other,
                                   const KvCurveShape& otherShape, QyDb::Intersect mode,
                                   QyArray<QyGePoint3d>& points, int flags) override {
    if (!polylinesAnswer)
      return KvCurveShapeService::PolylineWith(polyline, other, otherShape, mode, points, flags);
    calls.push_back({otherShape.kind, mode, flags});
    points.append(QyGePoint3d(9, 9, 0));
    return Qycore::eOk;
  }
  bool polylinesAnswer = false;
  std::vector<PolylineCall> calls;
};

class EntityIntersect : public ::testing::Test {
 protected:
  TestShapes m_shapes;
  KvScopedService<KvCurveShapeService> m_installed{&m_shapes};

  // The status, with the points found sorted by x then y.
  Qycore::ErrorStatus Meet(const KvCurveShape& a, const KvCurveShape& b, QyDb::Intersect mode,
                           std::vector<QyGePoint3d>& out, int flags = QyDbEntity::kExtendAll) {
    ShapedEntity one(a), two(b);
    QyArray<QyGePoint3d> points;
    const Qycore::ErrorStatus status = one.intersectWith(&two, mode, points, 0, 0, flags);
    out.clear();
    for (int i = 0; i < points.length(); ++i) out.push_back(points[i]);
    std::sort(out.begin(), out.end(), [](const QyGePoint3d& p, const QyGePoint3d& q) {
      return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    return status;
  }
};

void ExpectNear(const QyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_EQ(p.z, 0.0);
}
}  // namespace

TEST_F(EntityIntersect, LinesMeetUnderTheModeAndOnTheXyPlane) {
  std::vector<QyGePoint3d> points;
  ASSERT_EQ(Meet(Line(0, 0, 2, 2, 5), Line(0, 2, 2, 0, 7), QyDb::kOnBothOperands, points),
            Qycore::eOk);
  ASSERT_EQ(points.size(), 1u);
  ExpectNear(points[0], 1, 1);
  // The first segment stops short of the second: only its extension meets it.
  EXPECT_EQ(Meet(Line(0, 0, 0.5, 0.5), Line(0, 2, 2, 0), QyDb::kOnBothOperands, points),
            Qycore::eInvalidInput);
  EXPECT_TRUE(points.empty());
  ASSERT_EQ(Meet(Line(0, 0, 0.5, 0.5), Line(0, 2, 2, 0), QyDb::kExtendThis, points), Qycore::eOk);
  ExpectNear(points[0], 1, 1);
  EXPECT_EQ(Meet(Line(0, 0, 1, 0), Line(0, 1, 1, 1), QyDb::kExtendBoth, points),
            Qycore::eInvalidInput);  // parallel
}

TEST_F(EntityIntersect, LineAndCircleMeetWithinTheSlackAtTheSegmentsEnds) {
  std::vector<QyGePoint3d> points;
  // Both ways round.
  ASSERT_EQ(Meet(Line(-2, 0, 2, 0), Circle(0, 0, 1), QyDb::kOnBothOperands, points), Qycore::eOk);
  ASSERT_EQ(points.size(), 2u);
  ExpectNear(points[0], -1, 0);
  ExpectNear(points[1], 1, 0);
  ASSERT_EQ(Meet(Circle(0, 0, 1), Line(-2, 0, 2, 0), QyDb::kOnBothOperands, points), Qycore::eOk);
  EXPECT_EQ(points.size(), 2u);

  // A segment ending 5e-8 before the circle still meets it; 1e-6 before, not.
  ASSERT_EQ(Meet(Line(0, 0, 1 - 5e-8, 0), Circle(0, 0, 1), QyDb::kOnBothOperands, points),
            Qycore::eOk);
  EXPECT_EQ(points.size(), 1u);
  EXPECT_EQ(Meet(Line(0, 0, 1 - 1e-6, 0), Circle(0, 0, 1), QyDb::kOnBothOperands, points),
            Qycore::eInvalidInput);
}

TEST_F(EntityIntersect, ExtendedLineKeepsOnlyThePointsItsFlagsAllow) {
  std::vector<QyGePoint3d> points;
  // The line asks the circle, which hands the pair back with the flags swapped: the line's
  // own flags then come from bits 2 and 3, and bits 0 and 1 both set keep every point.
  struct Row {
    int flags;
    size_t count;
  };
  for (const Row& row :
       {Row{0x0, 0}, Row{0x1, 0}, Row{0x4, 1}, Row{0x8, 1}, Row{0xC, 2}, Row{0x3, 2}}) {
    SCOPED_TRACE(row.flags);
    const Qycore::ErrorStatus status =
        Meet(Line(-0.5, 0, 0.5, 0), Circle(0, 0, 1), QyDb::kExtendThis, points, row.flags);
    EXPECT_EQ(points.size(), row.count);
    EXPECT_EQ(status, row.count > 0 ? Qycore::eOk : Qycore::eInvalidInput);
  }
}

TEST_F(EntityIntersect, ArcsBehaveAsTheirFullCirclesWhereTheModeExtendsThem) {
  // Upper half of the unit circle against the lower-left quarter of a circle about (1.5, 0):
  // the circles meet at (0.75, +-h); the upper point lies on the first arc only, the lower on
  // the second only.
  const double h = std::sqrt(1 - 0.75 * 0.75);
  const KvCurveShape upper = Arc(0, 0, 1, 0, std::numbers::pi);
  const KvCurveShape lowerLeft = Arc(1.5, 0, 1, std::numbers::pi, 1.5 * std::numbers::pi);
  struct Row {
    QyDb::Intersect mode;
    std::vector<double> ys;
  };
  for (const Row& row : {Row{QyDb::kOnBothOperands, {}}, Row{QyDb::kExtendThis, {-h}},
                         Row{QyDb::kExtendArg, {h}}, Row{QyDb::kExtendBoth, {-h, h}}}) {
    SCOPED_TRACE(row.mode);
    std::vector<QyGePoint3d> points;
    const Qycore::ErrorStatus status = Meet(upper, lowerLeft, row.mode, points);
    EXPECT_EQ(status, row.ys.empty() ? Qycore::eInvalidInput : Qycore::eOk);
    ASSERT_EQ(points.size(), row.ys.size());
    for (size_t i = 0; i < points.size(); ++i) ExpectNear(points[i], 0.75, row.ys[i]);
  }
}

TEST_F(EntityIntersect, ArcEndsAreWidenedBySlack) {
  std::vector<QyGePoint3d> points;
  // The arc ends 5e-8 radians short of the point where the line crosses it.
  ASSERT_EQ(Meet(Arc(0, 0, 1, 5e-8, std::numbers::pi / 2), Line(0, 0, 2, 0), QyDb::kOnBothOperands,
                 points),
            Qycore::eOk);
  ASSERT_EQ(points.size(), 1u);
  ExpectNear(points[0], 1, 0);
  EXPECT_EQ(Meet(Arc(0, 0, 1, 1e-5, std::numbers::pi / 2), Line(0, 0, 2, 0), QyDb::kOnBothOperands,
                 points),
            Qycore::eInvalidInput);
}

TEST_F(EntityIntersect, CirclesMeetInUpToTwoPoints) {
  std::vector<QyGePoint3d> points;
  ASSERT_EQ(Meet(Circle(0, 0, 1), Circle(2, 0, 1), QyDb::kOnBothOperands, points), Qycore::eOk);
  ASSERT_EQ(points.size(), 1u);  // touching
  ExpectNear(points[0], 1, 0);
  EXPECT_EQ(Meet(Circle(0, 0, 1), Circle(0, 0, 2), QyDb::kOnBothOperands, points),
            Qycore::eInvalidInput);
  EXPECT_EQ(Meet(Circle(0, 0, 1), Circle(0, 0, 1), QyDb::kOnBothOperands, points),
            Qycore::eInvalidInput);
}

TEST_F(EntityIntersect, PolylinesAnswerThroughTheirHookAndOthersNotAtAll) {
  std::vector<QyGePoint3d> points;
  // Without the polyline's own routine nothing is found, and nothing loops.
  EXPECT_EQ(Meet(Line(0, 0, 1, 1), Polyline(), QyDb::kOnBothOperands, points),
            Qycore::eInvalidInput);
  m_shapes.polylinesAnswer = true;
  // A line hands itself to the polyline with the mode reversed and the same flags.
  ASSERT_EQ(Meet(Line(0, 0, 1, 1), Polyline(), QyDb::kExtendThis, points, 0x1), Qycore::eOk);
  ASSERT_EQ(m_shapes.calls.size(), 1u);
  EXPECT_EQ(m_shapes.calls[0].other, KvCurveShape::kLine);
  EXPECT_EQ(m_shapes.calls[0].mode, QyDb::kExtendArg);
  EXPECT_EQ(m_shapes.calls[0].flags, 0x1);
  // An arc hands itself over with the flags swapped.
  ASSERT_EQ(Meet(Arc(0, 0, 1, 0, 1), Polyline(), QyDb::kOnBothOperands, points, 0x1), Qycore::eOk);
  EXPECT_EQ(m_shapes.calls[1].other, KvCurveShape::kArc);
  EXPECT_EQ(m_shapes.calls[1].flags, 0x4);

  // Entities that are no curve meet nothing, either way round.
  QyDbEntity plain;
  ShapedEntity line(Line(0, 0, 1, 1));
  QyArray<QyGePoint3d> found;
  EXPECT_EQ(line.intersectWith(&plain, QyDb::kOnBothOperands, found), Qycore::eInvalidInput);
  EXPECT_EQ(plain.intersectWith(&line, QyDb::kOnBothOperands, found), Qycore::eInvalidInput);
  EXPECT_EQ(found.length(), 0);
}
