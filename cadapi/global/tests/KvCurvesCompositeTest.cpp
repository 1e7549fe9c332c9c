#include "cadapi/global/KvCurvesComposite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/QyDbHatch.h"

namespace {

struct Vertex {
  double x, y, bulge, startWidth, endWidth;
};

class CurvesComposite : public SelectionTest {
 protected:
  QyArray<QyDbObjectId> Ids(std::initializer_list<QyDbObjectId> ids) {
    QyArray<QyDbObjectId> array;
    for (const QyDbObjectId& id : ids) array.append(id);
    return array;
  }
  QyDbObjectId AddPolyline(const std::vector<Vertex>& vertices) {
    auto* polyline = new QyDbPolyline();
    for (const Vertex& v : vertices)
      polyline->addVertexAt(polyline->numVerts(), QyGePoint2d(v.x, v.y), v.bulge, v.startWidth,
                            v.endWidth);
    return Add(polyline);
  }
  static std::vector<Vertex> VerticesOf(const QyDbPolyline* polyline) {
    std::vector<Vertex> out;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
      Vertex v{};
      QyGePoint2d p;
      polyline->getPointAt(i, p);
      v.x = p.x;
      v.y = p.y;
      polyline->getBulgeAt(i, v.bulge);
      polyline->getWidthsAt(i, v.startWidth, v.endWidth);
      out.push_back(v);
    }
    return out;
  }
  static void ExpectPoints(const QyDbPolyline* polyline, const std::vector<QyGePoint2d>& points) {
    const std::vector<Vertex> got = VerticesOf(polyline);
    ASSERT_EQ(got.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(got[i].x, points[i].x, 1e-12) << i;
      EXPECT_NEAR(got[i].y, points[i].y, 1e-12) << i;
    }
  }
};

TEST_F(CurvesComposite, TwoLinesInAnyOrderAndDirection) {
  struct Row {
    double a[4], b[4];
  };
  const Row rows[] = {{{0, 0, 10, 0}, {10, 0, 10, 5}},
                      {{10, 5, 10, 0}, {10, 0, 0, 0}},
                      {{10, 0, 0, 0}, {10, 5, 10, 0}}};
  for (const Row& row : rows) {
    const QyDbObjectId a = AddLine(row.a[0], row.a[1], row.a[2], row.a[3]);
    const QyDbObjectId b = AddLine(row.b[0], row.b[1], row.b[2], row.b[3]);
    std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(Ids({a, b}), 1e-6));
    ASSERT_NE(joined, nullptr);
    const std::vector<Vertex> v = VerticesOf(joined.get());
    ASSERT_EQ(v.size(), 3u);
    // (0,0), (10,0), (10,5) or the reverse, straight.
    const bool forward = v[0].x == 0;
    ExpectPoints(joined.get(), forward ? std::vector<QyGePoint2d>{{0, 0}, {10, 0}, {10, 5}}
                                       : std::vector<QyGePoint2d>{{10, 5}, {10, 0}, {0, 0}});
    for (const Vertex& vertex : v) EXPECT_EQ(vertex.bulge, 0.0);
  }
}

TEST_F(CurvesComposite, GapsJoinWithinTheTolerance) {
  const QyDbObjectId a = AddLine(0, 0, 10, 0);
  const QyDbObjectId b = AddLine(10.001, 0, 10.001, 5);
  std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(Ids({b, a}), 0.01));
  ASSERT_NE(joined, nullptr);
  // The second line continues from the first one's end.
  ExpectPoints(joined.get(), {{0, 0}, {10, 0}, {10.001, 5}});
  EXPECT_EQ(Kv::CurvesComposite(Ids({a, b}), 0.0001), nullptr);
}

TEST_F(CurvesComposite, ArcsPolylinesAndSkippedCurves) {
  const QyDbObjectId arc = Add(new QyDbArc(QyGePoint3d(0, 0, 0), 1.0, 0.0, std::numbers::pi / 2));
  {
    std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(Ids({arc}), 1e-6));
    ASSERT_NE(joined, nullptr);
    const std::vector<Vertex> v = VerticesOf(joined.get());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0].bulge, std::tan(std::numbers::pi / 8), 1e-12);
    EXPECT_EQ(v[1].bulge, 0.0);
  }
  // A circle among the ids is left out; only circles give null.
  const QyDbObjectId circle = Add(new QyDbCircle(QyGePoint3d(5, 5, 0), QyGeVector3d::kZAxis, 1.0));
  const QyDbObjectId line = AddLine(0, 1, -3, 1);
  {
    std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(Ids({circle, arc, line}), 1e-6));
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->numVerts(), 3u);
  }
  EXPECT_EQ(Kv::CurvesComposite(Ids({circle}), 1e-6), nullptr);
  EXPECT_EQ(Kv::CurvesComposite(QyArray<QyDbObjectId>(), 1e-6), nullptr);
  // An id given twice can never be chained a second time.
  EXPECT_EQ(Kv::CurvesComposite(Ids({line, line}), 1e-6), nullptr);
}

TEST_F(CurvesComposite, APolylineWhoseEndsMeetIsCopiedBackwards) {
  const QyDbObjectId loop =
      AddPolyline({{0, 0, 0, 1, 2}, {10, 0, 0.5, 3, 4}, {10, 10, 0, 0, 0}, {0, 0, 0, 0, 0}});
  std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(Ids({loop}), 1e-6));
  ASSERT_NE(joined, nullptr);
  const std::vector<Vertex> v = VerticesOf(joined.get());
  ASSERT_EQ(v.size(), 4u);
  ExpectPoints(joined.get(), {{0, 0}, {10, 10}, {10, 0}, {0, 0}});
  // Each segment reversed: the bulge before it negated, its widths exchanged.
  EXPECT_EQ(v[1].bulge, -0.5);
  EXPECT_EQ(v[1].startWidth, 4);
  EXPECT_EQ(v[1].endWidth, 3);
  EXPECT_EQ(v[2].bulge, 0.0);
  EXPECT_EQ(v[2].startWidth, 2);
  EXPECT_EQ(v[2].endWidth, 1);
}

TEST_F(CurvesComposite, ABranchCannotBeChained) {
  const QyDbObjectId a = AddLine(0, 0, 5, 5);
  const QyDbObjectId b = AddLine(5, 5, 10, 0);
  const QyDbObjectId c = AddLine(5, 5, 5, 10);
  EXPECT_EQ(Kv::CurvesComposite(Ids({a, b, c}), 1e-6), nullptr);
  QyArray<QyDbObjectId> kept = Ids({a, b});
  std::unique_ptr<QyDbPolyline> joined(Kv::CurvesComposite(kept, 1e-6));
  EXPECT_NE(joined, nullptr);
  EXPECT_EQ(kept.length(), 2);
}

// A hatch loop given as several curves is joined into one polyline loop at start-up's service.
TEST_F(CurvesComposite, AHatchLoopFromSeveralIdsJoins) {
  const QyDbObjectId a = AddLine(0, 0, 10, 0);
  const QyDbObjectId b = AddLine(10, 5, 10, 0);
  const QyDbObjectId c = AddLine(10, 5, 0, 5);
  const QyDbObjectId d = AddLine(0, 0, 0, 5);
  QyDbHatch hatch;
  ASSERT_EQ(hatch.appendLoop(1, Ids({a, b, c, d})), Qycore::eOk);
  ASSERT_EQ(hatch.numLoops(), 1);
  int32_t type = 0;
  QyArray<QyGePoint2d> vertices;
  QyArray<double> bulges;
  ASSERT_EQ(hatch.getLoopAt(0, type, vertices, bulges), Qycore::eOk);
  EXPECT_GE(vertices.length(), 4);
  double area = 0;
  for (int i = 0; i < vertices.length(); ++i) {
    const QyGePoint2d& p = vertices[i];
    const QyGePoint2d& q = vertices[(i + 1) % vertices.length()];
    area += p.x * q.y - q.x * p.y;
  }
  EXPECT_NEAR(std::fabs(area) / 2, 50, 1e-9);
  // Curves that do not chain add no loop.
  const QyDbObjectId e = AddLine(50, 50, 60, 60);
  EXPECT_NE(hatch.appendLoop(1, Ids({a, b, c, d, e})), Qycore::eOk);
  EXPECT_EQ(hatch.numLoops(), 1);
}

}  // namespace
