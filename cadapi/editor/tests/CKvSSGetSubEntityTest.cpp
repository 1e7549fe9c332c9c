#include "cadapi/editor/CKvSSGetSubEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "cadapi/editor/CKvLogicTree.h"
#include "cadapi/editor/KvSSGetSubEntity.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbBlockReference.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// A line in block PART; PART placed at (0, 50) in block OUTER; OUTER placed at (1000, 0) in
// model space, turned by a quarter turn. The line's start (0, 0) lies at (950, 0) in the world.
class SubEntities : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    part = AddBlock(_T("PART"));
    outer = AddBlock(_T("OUTER"));
    line = Add(new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)), _T(""), 256, part);
    inner = Add(new QyDbBlockReference(QyGePoint3d(0, 50, 0), part), _T(""), 256, outer);
    auto* placed = new QyDbBlockReference(QyGePoint3d(1000, 0, 0), outer);
    placed->setRotation(M_PI / 2);
    top = Add(placed);
  }
  // What the collector gives, the matrices released.
  std::map<QyDbObjectId, QyGePoint3d> Placed(const CKvSSGetSubEntity& collector) {
    std::map<QyDbObjectId, QyGeMatrix3d*> matrices;
    collector.GetEntitys(matrices);
    std::map<QyDbObjectId, QyGePoint3d> placed;
    for (auto& [id, matrix] : matrices) {
      placed[id] = QyGePoint3d(0, 0, 0).transformBy(*matrix);
      delete matrix;
    }
    return placed;
  }
  QyDbObjectId part, outer, line, inner, top;
};

TEST_F(SubEntities, TheReferencesOfThePathPlaceTheEntity) {
  CKvSSGetSubEntity collector;
  collector.Update({line, top, inner}, true, nullptr);
  const auto placed = Placed(collector);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_NEAR(placed.at(line).x, 950, 1e-9);
  EXPECT_NEAR(placed.at(line).y, 0, 1e-9);
  // A second path of the same entity does not replace the first; removing drops it.
  collector.Update({line, inner}, true, nullptr);
  EXPECT_NEAR(Placed(collector).at(line).x, 950, 1e-9);
  collector.Update({line, inner}, false, nullptr);
  EXPECT_EQ(collector.Count(), 0u);
}

TEST_F(SubEntities, PathsThatDoNotCount) {
  CKvSSGetSubEntity collector;
  // An entity outside any reference, and one the filter refuses.
  collector.Update({line}, true, nullptr);
  FilterList circles{{0, _T("CIRCLE")}};
  CKvLogicTree tree;
  ASSERT_TRUE(tree.Build(circles.head));
  collector.Update({line, top, inner}, true, &tree);
  EXPECT_EQ(collector.Count(), 0u);
  // A reference that no longer opens leaves the entity out.
  collector.Update({line, top, inner}, true, nullptr);
  {
    QyDbObjectPointer<QyDbEntity> reference(inner, QyDb::kForWrite);
    reference->erase(true);
  }
  EXPECT_TRUE(Placed(collector).empty());
}

TEST_F(SubEntities, ThePublicCollectorHandsOnItsResult) {
  KvSSGetSubEntity subEntities;
  subEntities.Collector()->Update({line, top, inner}, true, nullptr);
  std::map<QyDbObjectId, QyGeMatrix3d*> matrices;
  subEntities.GetEntitys(matrices);
  ASSERT_EQ(matrices.size(), 1u);
  delete matrices.begin()->second;
}

}  // namespace
