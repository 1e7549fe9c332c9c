// Solid and trace: corner access, fill orders, extents, transform and mirror, filing.
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

using SolidTrace = CurveTest;

// Flattens corner pairs to x, y, x, y so that an expected fill can be compared whole with the
// values a drawn primitive records.
std::vector<double> Fill(std::initializer_list<std::pair<double, double>> corners) {
  std::vector<double> values;
  for (const auto& c : corners) {
    values.push_back(c.first);
    values.push_back(c.second);
  }
  return values;
}

TEST_F(SolidTrace, FillInTheirOwnOrders) {
  const QyGePoint3d a(0, 0, 0), b(4, 0, 0), c(4, 3, 0), d(0, 3, 0);
  struct Row {
    std::unique_ptr<QyDbEntity> entity;
    std::vector<double> fill;
  };
  std::vector<Row> rows;
  // The solid passes on a, b, c, a as given; its order depends on the corners, as the last row
  // shows.
  rows.push_back({std::make_unique<QyDbSolid>(a, b, c, a), Fill({{0, 0}, {4, 0}, {4, 3}, {0, 0}})});
  // From the same four corners the trace exchanges the last two, giving a, b, a, c.
  rows.push_back({std::make_unique<QyDbTrace>(a, b, c, a), Fill({{0, 0}, {4, 0}, {0, 0}, {4, 3}})});
  // With three corners the third also fills the fourth place, so (0, 3) comes twice.
  rows.push_back({std::make_unique<QyDbSolid>(a, b, d), Fill({{0, 0}, {4, 0}, {0, 3}, {0, 3}})});
  // Taken as given, a, b, d, c would cross itself between b-d and c-a. The solid exchanges the
  // last two and fills the rectangle a, b, c, d.
  rows.push_back({std::make_unique<QyDbSolid>(a, b, d, c), Fill({{0, 0}, {4, 0}, {4, 3}, {0, 3}})});
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<DrawnPrimitive> drawn = Draw(rows[i].entity.get());
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, "solid");
    EXPECT_EQ(drawn[0].values, rows[i].fill);
  }
}

TEST_F(SolidTrace, CornersAreReachedByIndexOnly) {
  QyDbSolid triangle(QyGePoint3d(0, 0, 0), QyGePoint3d(4, 0, 0), QyGePoint3d(0, 3, 0));
  // No corner has these coordinates, so a call that leaves p alone cannot pass for one that filled
  // it.
  QyGePoint3d p(7, 7, 7);
  ASSERT_EQ(triangle.getPointAt(3, p), Qycore::eOk);
  ExpectPoint(p, 0, 3, 0, 0);
  p.set(7, 7, 7);
  // Index 3 is the last one accepted; a refused read must leave p as it was.
  EXPECT_EQ(triangle.getPointAt(4, p), Qycore::eInvalidInput);
  ExpectPoint(p, 7, 7, 7, 0);
  EXPECT_EQ(triangle.setPointAt(7, QyGePoint3d(1, 1, 1)), Qycore::eInvalidInput);
  ASSERT_EQ(triangle.setPointAt(1, QyGePoint3d(5, 0, 2)), Qycore::eOk);
  ASSERT_EQ(triangle.getPointAt(1, p), Qycore::eOk);
  ExpectPoint(p, 5, 0, 2, 0);

  QyArray<QyGePoint3d> points;
  QyArray<int> modes, ids;
  // Having no grips counts as success with empty arrays, while asking for an end snap is refused.
  EXPECT_EQ(triangle.getGripPoints(points, modes, ids), Qycore::eOk);
  EXPECT_TRUE(points.isEmpty());
  EXPECT_EQ(triangle.getOsnapPoints(QyDb::kOsModeEnd, 0, QyGePoint3d(), QyGePoint3d(),
                                    QyGeMatrix3d::kIdentity, points, ids),
            Qycore::eInvalidInput);
}

TEST_F(SolidTrace, ExtentsTransformMirrorAndFiling) {
  QyDbSolid solid(QyGePoint3d(1, 0, 0), QyGePoint3d(2, 0, 0), QyGePoint3d(1, 1, 0),
                  QyGePoint3d(2, 1, 0));
  QyDbExtents extents;
  ASSERT_EQ(solid.getGeomExtents(extents), Qycore::eOk);
  ExpectPointXY(extents.minPoint(), 1, 0);
  ExpectPointXY(extents.maxPoint(), 2, 1);
#ifndef KV_SERVER_FAMILY
  // The mirror line is the y axis and the solid itself changes: each x turns negative, and every
  // corner keeps its index.
  ASSERT_EQ(solid.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  const double xs[] = {-1, -2, -1, -2}, ys[] = {0, 0, 1, 1};
  for (uint16_t i = 0; i < 4; ++i) {
    QyGePoint3d p;
    solid.getPointAt(i, p);
    ExpectPointXY(p, xs[i], ys[i]);
  }
#endif
  QyDbTrace trace(QyGePoint3d(1, 2, 3), QyGePoint3d(4, 5, 6), QyGePoint3d(7, 8, 9),
                  QyGePoint3d(10, 11, 12));
  // Moved by 1 in x, corner i lies at (2 + 3i, 2 + 3i, 3 + 3i), for example (8, 8, 9) for i = 2.
  ASSERT_EQ(trace.transformBy(QyGeMatrix3d::translation(QyGeVector3d(1, 0, 0))), Qycore::eOk);
  for (QyDb::FilerType type :
       {QyDb::kCopyFiler, QyDb::kUndoFiler, QyDb::kDeepCloneFiler, QyDb::kFileFiler}) {
    SCOPED_TRACE(type);
    std::unique_ptr<QyDbEntity> back = RoundTrip(trace, type);
    // The cast pointer owns nothing; back keeps the entity alive until the end of the pass.
    auto* copy = QyDbTrace::cast(back.get());
    ASSERT_NE(copy, nullptr);
    for (uint16_t i = 0; i < 4; ++i) {
      QyGePoint3d p;
      copy->getPointAt(i, p);
      ExpectPoint(p, 2 + 3 * i, 2 + 3 * i, 3 + 3 * i, 0);
    }
  }
}

}  // namespace
