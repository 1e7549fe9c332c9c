// A hatch in a block comes out of the block reference's explode with its pattern scaled like
// the reference: the explode lies above the hatch, and in the desktop family the start-up wires
// the copy of the pieces' extension data into it.
#include <gtest/gtest.h>

#include <memory>

#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "cadapi/draw/tests/RegenTestSupport.h"
#include "geometry/api/QyGeScale3d.h"
#include "kernel/core/KvKernel.h"

namespace {

QyArray<double> Values(std::initializer_list<double> values) {
  QyArray<double> out;
  for (double v : values) out.append(v);
  return out;
}

QyArray<QyGePoint2d> Square(double x, double y, double side) {
  QyArray<QyGePoint2d> out;
  for (const auto& [px, py] : {std::pair{x, y}, std::pair{x + side, y},
                               std::pair{x + side, y + side}, std::pair{x, y + side}})
    out.append(QyGePoint2d(px, py));
  return out;
}

QyArray<double> Zeros(int n) {
  QyArray<double> out;
  for (int i = 0; i < n; ++i) out.append(0.0);
  return out;
}

class HatchExplode : public RegenTest {
 protected:
  void SetUp() override {
    RegenTest::SetUp();
    Kv::SetActiveDoc(doc);
  }
  void TearDown() override {
    Kv::SetActiveDoc(nullptr);
    RegenTest::TearDown();
  }
};

TEST_F(HatchExplode, AnExplodedInsertScalesAHatchsPattern) {
  const QyDbObjectId block = AddBlock(_T("HATCHED"));
  auto* hatch = new QyDbHatch();
  hatch->appendLoop(0, Square(0, 0, 1), Zeros(4));
  hatch->addPatternDefinition(0, 1, 0, 0, 0.125, Values({0.5, -0.25}));
  Add(hatch, QyDbObjectId(), 256, block);
  QyDbBlockReference reference(QyGePoint3d(10, 0, 0), block);
  reference.setScaleFactors(QyGeScale3d(2, 2, 1));
  QyArray<void*> pieces;
  ASSERT_EQ(reference.explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 1);
  std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(pieces[0]));
  auto* copy = QyDbHatch::cast(piece.get());
  ASSERT_NE(copy, nullptr);
  double a, bx, by, ox, oy;
  QyArray<double> dashes;
  ASSERT_EQ(copy->getPatternDefinitionAt(0, a, bx, by, ox, oy, dashes), Qycore::eOk);
  EXPECT_EQ(bx, 2);
  EXPECT_EQ(oy, 0.25);
  EXPECT_EQ(dashes[0], 1);
  int32_t type;
  QyArray<QyGePoint2d> v;
  QyArray<double> b;
  copy->getLoopAt(0, type, v, b);
  EXPECT_EQ(v[2].x, 12);
  EXPECT_EQ(v[2].y, 2);
}

}  // namespace
