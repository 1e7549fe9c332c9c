// Mirroring a single-line text keeps it readable: reflected about a vertical line it is moved
// back by its width, about a horizontal line by its height, and never turned upside down. A
// multi-line text keeps reading forwards and swaps its attachment instead.
#include "cadapi/text/KvMirrorText.h"

#include <gtest/gtest.h>

#include <cmath>

#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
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

namespace {

// The attachment swaps left and right about a line nearer to vertical, top and bottom about
// one nearer to horizontal; the text never reads backwards.
TEST(MirrorMText, AttachmentsSwapAndTheTextReadsForwards) {
  const struct {
    const char* name;
    int attachment;
    QyGePoint3d p1, p2;
    int expected;
    double x, y, rotation;
  } cases[] = {
      {"top left about a vertical line", 1, {20, 0, 0}, {20, 1, 0}, 3, 38, 4, 0},
      {"middle centre about a vertical line", 5, {20, 0, 0}, {20, 1, 0}, 5, 38, 4, 0},
      {"top left about a horizontal line", 1, {0, 5, 0}, {1, 5, 0}, 7, 2, 6, 0},
      {"bottom centre about a horizontal line", 8, {0, 5, 0}, {1, 5, 0}, 2, 2, 6, 0},
      {"middle right about a steep line", 6, {0, 0, 0}, {1, 3, 0}, 4, 0.8, 4.4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QyDbMText text;
    text.setLocation(QyGePoint3d(2, 4, 0));
    text.setAttachment(static_cast<QyDbMText::AttachmentPoint>(c.attachment));
    KvMirrorText(&text, c.p1, c.p2);
    EXPECT_EQ(text.attachment(), c.expected);
    ExpectXY(text.location(), c.x, c.y);
    // Reading forwards: the direction keeps a positive x part.
    EXPECT_GT(std::cos(text.rotation()), 0.0);
    if (c.p1.x == c.p2.x || c.p1.y == c.p2.y) {
      EXPECT_NEAR(text.rotation(), c.rotation, 1e-12);
    }
  }
}

TEST(MirrorMText, ATurnedTextIsReflectedAsAVector) {
  QyDbMText text;
  text.setRotation(0.5);
  // About the X axis a direction of angle a becomes -a.
  KvMirrorText(&text, QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0));
  EXPECT_NEAR(text.rotation(), -0.5, 1e-12);
  QyDbMText same;
  same.setAttachment(QyDbMText::kTopLeft);
  KvMirrorText(&same, QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0));
  EXPECT_EQ(same.attachment(), QyDbMText::kTopLeft);
}

#ifndef KV_SERVER_FAMILY
TEST(MirrorMText, EqualPointsChangeNothing) {
  QyDbMText text;
  text.setLocation(QyGePoint3d(3, 4, 0));
  text.mtextImp()->SetIsUpTextFragment(false);
  EXPECT_EQ(text.Mirror(QyGePoint3d(1, 1, 0), QyGePoint3d(1, 1, 0)), Qycore::eInvalidInput);
  ExpectXY(text.location(), 3, 4);
  EXPECT_EQ(text.Mirror(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)), Qycore::eOk);
  ExpectXY(text.location(), -3, 4);
  EXPECT_EQ(text.attachment(), QyDbMText::kTopRight);
  // Laid out again on the next draw.
  EXPECT_TRUE(text.mtextImp()->IsUpTextFragment());
}
#endif

}  // namespace
