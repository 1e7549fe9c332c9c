// An entity's display units handed to a web drawer, with and without a matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cadapi/draw/tests/RegenTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "kernel/space/KvVboDrawInterface.h"

namespace {

// Keeps the points of every line pair it is handed, transformed by the matrix given.
class LineRecorder : public KvVboDrawInterface {
 public:
  void DrawLines3d(const KvVBO::_kvV3F_C4B* vertices, const uint16_t* indices, uint16_t count,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    for (uint16_t i = 0; i < count; ++i) {
      const KvVBO::_kvV3F_C4B& v = vertices[indices[i]];
      Keep(QyGePoint3d(v.x, v.y, v.z), matrix);
    }
  }
  void DrawLines2d(const KvVBO::_kvV2F_C4B* vertices, const uint16_t* indices, uint16_t count,
                   uint64_t, const QyGeMatrix3d* matrix) override {
    for (uint16_t i = 0; i < count; ++i) {
      const KvVBO::_kvV2F_C4B& v = vertices[indices[i]];
      Keep(QyGePoint3d(v.x, v.y, 0.0), matrix);
    }
  }
  void DrawTriangles2d(const KvVBO::_kvV2F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawTriangles3d(const KvVBO::_kvV3F_C4B_TRIANGLE*, const uint16_t*, uint16_t, uint64_t,
                       const QyGeMatrix3d*) override {}
  void DrawOwner3d(void*, uint64_t, const QyGeMatrix3d*) override {}
  void DrawBlockReferenceUnits(BlockReferenceMap**) override {}

  std::vector<QyGePoint3d> points;

 private:
  void Keep(QyGePoint3d point, const QyGeMatrix3d* matrix) {
    if (matrix != nullptr) point.transformBy(*matrix);
    points.push_back(point);
  }
};

void ExpectPoints(const std::vector<QyGePoint3d>& actual,
                  const std::vector<QyGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4) << i;
  }
}

using EntityDisplayWebData = RegenTest;

// The display keeps its points in the kernel's logical space; the drawer is handed them as they
// are, so the cases compare what two entities and two matrices give.
TEST_F(EntityDisplayWebData, HandsTheEntitysOwnUnitsWithTheMatrix) {
  const QyDbObjectId line = Add(new RegenLine({10, 10}, {90, 10}));
  const QyDbObjectId neighbour = Add(new RegenLine({10, 20}, {90, 20}));
  ASSERT_TRUE(RegenModelSpace());
  ASSERT_FALSE(UnitsOf(line).empty());

  QyDbObjectPointer<QyDbEntity> entity(line);
  ASSERT_EQ(entity.openStatus(), Qycore::eOk);
  LineRecorder plain;
  entity->GetDisplayWebData(&plain, doc, nullptr);
  // One line: its two ends, level and 80 units long in the drawing.
  ASSERT_EQ(plain.points.size(), 2u);
  EXPECT_NEAR(plain.points[0].y, plain.points[1].y, 1e-4);
  EXPECT_GT(plain.points[1].x, plain.points[0].x);

  {
    QyDbObjectPointer<QyDbEntity> other(neighbour);
    ASSERT_EQ(other.openStatus(), Qycore::eOk);
    LineRecorder recorder;
    other->GetDisplayWebData(&recorder, doc, nullptr);
    ASSERT_EQ(recorder.points.size(), 2u);
    // The neighbour lies 10 units away: its own units, not the first line's.
    EXPECT_NEAR(recorder.points[0].x, plain.points[0].x, 1e-4);
    EXPECT_GT(std::abs(recorder.points[0].y - plain.points[0].y), 1.0);
  }

  const QyGeMatrix3d shift = QyGeMatrix3d::translation(QyGeVector3d(5, -3, 2));
  LineRecorder moved;
  entity->GetDisplayWebData(&moved, nullptr, &shift);
  std::vector<QyGePoint3d> expected = plain.points;
  for (QyGePoint3d& point : expected) point.transformBy(shift);
  ExpectPoints(moved.points, expected);

  entity->GetDisplayWebData(nullptr, doc, nullptr);
}

}  // namespace
