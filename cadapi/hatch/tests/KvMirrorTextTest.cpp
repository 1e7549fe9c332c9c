// Mirroring a single-line text keeps it readable: reflected about a vertical line it is moved
// back by its width, about a horizontal line by its height, and never turned upside down.
#include "cadapi/hatch/KvMirrorText.h"

#include <gtest/gtest.h>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "cadapi/text/tests/TextTestSupport.h"

#ifndef KV_SERVER_FAMILY
namespace {

using MirrorText = TextTest;

TEST_F(MirrorText, ALeftBaselineTextStaysReadable) {
  QyDbText probe(QyGePoint3d(0, 0, 0), _T("HHHHHHHHHH"), db->textstyle(), 1.0, 0.0);
  probe.setVerticalMode(QyDb::kTextBase);
  QyDbExtents box;
  ASSERT_EQ(probe.getGeomExtents(box), Qycore::eOk);
  const double w = box.maxPoint().x - box.minPoint().x;
  const double h = box.maxPoint().y - box.minPoint().y;

  const struct {
    const char* name;
    QyGePoint3d p1, p2;
    double x, y;
  } cases[] = {
      {"about x = 20", {20, 0, 0}, {20, 1, 0}, 40 - w, 0},
      {"about y = 5", {0, 5, 0}, {1, 5, 0}, 0, 10 - h},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbText text(QyGePoint3d(0, 0, 0), _T("HHHHHHHHHH"), db->textstyle(), 1.0, 0.0);
    text.setVerticalMode(QyDb::kTextBase);
    ASSERT_EQ(text.Mirror(c.p1, c.p2), Qycore::eOk);
    ExpectXY(text.position(), c.x, c.y);
    EXPECT_NEAR(text.rotation(), 0.0, 1e-12);
    EXPECT_TRUE(text.isRealignPending());
  }
  QyDbText text(QyGePoint3d(3, 4, 0), _T("H"), db->textstyle(), 1.0, 0.0);
  EXPECT_EQ(text.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
  ExpectXY(text.position(), 3, 4);
}

}  // namespace
#endif
