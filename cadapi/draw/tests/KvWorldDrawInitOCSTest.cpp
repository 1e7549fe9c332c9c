// The entity's coordinate-system scope: installed only for a normal off the Z axis and the
// road's own world draw, turning primitives about the base point, and undone at scope end.
#include <gtest/gtest.h>

#include "cadapi/draw/KvWorldDrawInitOCS.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "cadapi/runtime/KvServices.h"
#include "kernel/builder/tests/BuilderTestSupport.h"

namespace {
using buildertest::L;
using buildertest::Seg;

struct Readers : buildertest::BuilderFixture {
  using buildertest::BuilderFixture::AllSegments;
};

// A quarter turn about Z for every normal.
class QuarterTurn : public KvEntityOcsService {
 public:
  bool OcsToWorld(const QyGeVector3d&, QyGeMatrix3d& matrix) override {
    matrix = QyGeMatrix3d::kIdentity;
    matrix(0, 0) = 0.0;
    matrix(0, 1) = -1.0;
    matrix(1, 0) = 1.0;
    matrix(1, 1) = 0.0;
    return true;
  }
};

using EntityOcs = DrawTest;
}  // namespace

TEST_F(EntityOcs, OnlyANormalOffTheZAxisPutsASinkInFront) {
  QyGiWorldGeometryImp* real = draw->GetGeometry();
  {
    KvWorldDrawInitOCS scope(QyGeVector3d(0, 0, 1 + 1e-7), draw.get(), QyGePoint3d(0, 0, 0));
    EXPECT_EQ(draw->GetGeometry(), real);
  }
  {
    KvWorldDrawInitOCS scope(QyGeVector3d(1, 0, 0), draw.get(), QyGePoint3d(0, 0, 0));
    EXPECT_NE(QyGiWorldGeometryImpWithEcs::cast(draw->GetGeometry()), nullptr);
  }
  EXPECT_EQ(draw->GetGeometry(), real);
  // Another world draw is left alone.
  KvWorldDrawInitOCS none(QyGeVector3d(1, 0, 0), nullptr, QyGePoint3d(0, 0, 0));
  EXPECT_EQ(draw->GetGeometry(), real);
}

TEST_F(EntityOcs, PrimitivesTurnAboutTheBasePoint) {
  QuarterTurn turn;
  KvScopedService<KvEntityOcsService> turning(&turn);
  writer->ReInitOpt(1);
  {
    KvWorldDrawInitOCS scope(QyGeVector3d(0, 1, 0), draw.get(), QyGePoint3d(1, 0, 0));
    EXPECT_TRUE(draw->GetGeometry()->line(QyGePoint3d(1, 0, 0), QyGePoint3d(2, 0, 0)));
  }
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(1);
  ASSERT_EQ(units.size(), 1u);
  const std::vector<Seg> segs = Readers::AllSegments(units[0]);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].x1, static_cast<float>(L(1)));
  EXPECT_EQ(segs[0].y1, static_cast<float>(L(0)));
  EXPECT_EQ(segs[0].x2, static_cast<float>(L(1)));
  EXPECT_EQ(segs[0].y2, static_cast<float>(L(1)));
}
