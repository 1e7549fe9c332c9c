// The proxy entity's desktop-only members: explode, transform, mirror and sub-entity colour.
#include "cadapi/entities/tests/QyDbProxyEntityTestFixture.h"
#include "cadapi/runtime/QyCmColor.h"
#include "geometry/api/QyGeMatrix3d.h"

namespace {

// The server family leaves explode, transform, mirror and sub-entity colour to the base.
TEST_F(Proxy, ExplodeGivesClonesAndTheProxyKeepsItsGraphics) {
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  AddLine(proxy, 0, 0, 1, 0);
  AddLine(proxy, 0, 0, 0, 1);
  QyArray<void*> pieces;
  ASSERT_EQ(proxy->explode(pieces), Qycore::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (void* piece : pieces) {
    auto* entity = static_cast<QyDbEntity*>(piece);
    EXPECT_NE(QyDbLine::cast(entity), nullptr);
    EXPECT_TRUE(entity->objectId().isNull());
    delete entity;
  }
  Regen(proxy, 3);
  EXPECT_EQ(UnitsOf(3).size(), 2u);
  proxy->close();
}

TEST_F(Proxy, TransformMirrorAndColourReachEverySubEntity) {
  QyDbObjectId id;
  QyDbProxyEntity* proxy = NewProxy(id);
  const QyDbObjectId line = AddLine(proxy, 1, 0, 2, 0);
  EXPECT_EQ(proxy->transformBy(QyGeMatrix3d::translation(QyGeVector3d(0, 5, 0))), Qycore::eOk);
  EXPECT_EQ(proxy->Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
  EXPECT_EQ(proxy->Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  QyCmColor red;
  red.setColorIndex(1);
  EXPECT_EQ(proxy->setSubEntityColor(red), Qycore::eOk);
  proxy->close();
  QyDbObjectPointer<QyDbLine> open(line, QyDb::kForRead);
  EXPECT_NEAR(open->startPoint().x, -1, 1e-12);
  EXPECT_NEAR(open->startPoint().y, 5, 1e-12);
  EXPECT_NEAR(open->endPoint().x, -2, 1e-12);
  EXPECT_EQ(open->colorIndex(), 1);
}
}  // namespace
