// Splits and offsets that keep a polyline's z values: polylines take their own operation with
// the z switch on, other curves their usual one.
#include "cadapi/global/KvCurveZValue.h"

#include <gtest/gtest.h>

#include <vector>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/global/KvInitArx.h"

namespace {

// Deletes the pieces an operation appended.
struct Pieces {
  QyArray<void*> items;
  ~Pieces() {
    for (int i = 0; i < items.length(); ++i) delete static_cast<QyDbEntity*>(items[i]);
  }
  std::vector<QyGePoint3d> VerticesOf(int i) const {
    const QyDbPolyline* pl = QyDbPolyline::cast(static_cast<QyDbEntity*>(items[i]));
    std::vector<QyGePoint3d> points;
    if (pl == nullptr) return points;
    for (unsigned int k = 0; k < pl->numVerts(); ++k) {
      QyGePoint3d p;
      pl->getPointAt(k, p);
      points.push_back(p);
    }
    return points;
  }
};

class CurveZValue : public ::testing::Test {
 protected:
  void SetUp() override {
    Kv::InitArx(0, nullptr);
    // One segment climbing from z 0 to z 10.
    slope.addVertexAt(QyGePoint3d(0, 0, 0), 0, 0, 0);
    slope.addVertexAt(QyGePoint3d(10, 0, 10), 0, 0, 0);
  }
  QyDbPolyline slope;
};

TEST_F(CurveZValue, PolylineSplitsTakeTheZAtTheirCuts) {
  Pieces byParam;
  QyArray<double> params;
  params.append(0.5);
  ASSERT_EQ(Kv::getSplitCurvesSupportZValue(&slope, params, byParam.items), Qycore::eOk);
  ASSERT_EQ(byParam.items.length(), 2);
  EXPECT_NEAR(byParam.VerticesOf(0).back().z, 5, 1e-9);
  EXPECT_NEAR(byParam.VerticesOf(1).front().z, 5, 1e-9);
  EXPECT_NEAR(byParam.VerticesOf(1).back().z, 10, 1e-9);

  Pieces byPoint;
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(2.5, 0, 0));
  ASSERT_EQ(Kv::getSplitCurvesSupportZValue(&slope, points, byPoint.items), Qycore::eOk);
  ASSERT_EQ(byPoint.items.length(), 2);
  EXPECT_NEAR(byPoint.VerticesOf(0).back().z, 2.5, 1e-9);
}

TEST_F(CurveZValue, PolylineOffsetsKeepTheVertexZ) {
  Pieces out;
  ASSERT_EQ(Kv::getOffsetCurvesExSupportZValue(&slope, 1, out.items, QyGePoint3d(5, 5, 0)),
            Qycore::eOk);
  ASSERT_EQ(out.items.length(), 1);
  const std::vector<QyGePoint3d> vertices = out.VerticesOf(0);
  ASSERT_EQ(vertices.size(), 2u);
  EXPECT_NEAR(vertices.front().z, 0, 1e-9);
  EXPECT_NEAR(vertices.back().z, 10, 1e-9);
  EXPECT_NEAR(vertices.front().y, 1, 1e-9);
}

TEST_F(CurveZValue, OtherCurvesRunTheirUsualOperation) {
  QyDbLine line(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0));
  QyArray<double> params;
  params.append(4);
  Pieces ours, theirs;
  const Qycore::ErrorStatus status = Kv::getSplitCurvesSupportZValue(&line, params, ours.items);
  EXPECT_EQ(status, line.getSplitCurves(params, theirs.items));
  EXPECT_EQ(ours.items.length(), theirs.items.length());
  Pieces none;
  EXPECT_EQ(Kv::getSplitCurvesSupportZValue(nullptr, params, none.items), Qycore::eNullPointer);
  EXPECT_EQ(Kv::getOffsetCurvesExSupportZValue(nullptr, 1, none.items, QyGePoint3d()),
            Qycore::eNullPointer);
  EXPECT_EQ(none.items.length(), 0);
}

}  // namespace
