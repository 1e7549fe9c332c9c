// Window clipping on an ezdxf drawing: each case is one entity of its own colour, clipped alone
// to the window (0, 0)-(100, 100). Non-curves that straddle or touch the border are solids: the
// test system loads no font, so a text's box is its insertion point.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/common/KvWindowClip.h"
#include "plugins/common/tests/PluginDrawingTest.h"

namespace {

// The colour is the key by which the test finds an entity, so each one in model space needs its
// own. Block B reaches 10 units to the right of its insertion point: placed at x = 20 it ends at
// 30, well inside, while at x = 95 its line runs to 105 and its text sits at 97.
const char kDrawing[] =
    "b = doc.blocks.new('B')\n"
    "b.add_line((0, 0), (10, 0))\n"
    "b.add_text('t', dxfattribs={'insert': (2, 2), 'height': 1})\n"
    "msp.add_line((10, 10), (20, 20), dxfattribs={'color': 1})\n"
    "msp.add_line((50, 50), (150, 50), dxfattribs={'color': 2})\n"
    "msp.add_line((-50, 30), (150, 30), dxfattribs={'color': 3})\n"
    "msp.add_line((200, 200), (300, 200), dxfattribs={'color': 4})\n"
    "msp.add_circle((100, 50), 10, dxfattribs={'color': 5})\n"
    "msp.add_text('AB', dxfattribs={'insert': (10, 80), 'height': 2, 'color': 6})\n"
    "msp.add_solid([(95, 5), (105, 5), (95, 8)], dxfattribs={'color': 7})\n"
    "msp.add_blockref('B', (20, 50), dxfattribs={'color': 8})\n"
    "msp.add_blockref('B', (95, 20), dxfattribs={'color': 9})\n"
    "msp.add_spline([(10, 60), (20, 65), (30, 60)], dxfattribs={'color': 10})\n"
    "msp.add_line((0, 90), (100, 90), dxfattribs={'color': 11})\n"
    "msp.add_solid([(0, 70), (5, 70), (0, 75)], dxfattribs={'color': 12})\n";

struct Case {
  uint16_t color;
  const char* what;
  // The kinds of the results in their order, and how many are the drawing's own entities.
  std::vector<QyRxClass*> kinds;
  // Counted by object id: a result with a non-null id is the drawing's own entity, one with a null
  // id is a new object.
  size_t own;
  // For a single line result: its ends.
  std::vector<QyGePoint3d> ends;
};

class KvWindowClipTest : public PluginDrawingTest {
 protected:
  // Also covers a test that a failed ASSERT ended early. It runs before the base class's TearDown
  // so that no entity is still open when the fixture goes.
  void TearDown() override {
    Release();
    PluginDrawingTest::TearDown();
  }
  // Follows the ownership rule of the result: new entities are in no database and are deleted,
  // while the drawing's own were left open and are closed.
  void Release() {
    for (QyDbEntity* entity : result) {
      if (entity->objectId().isNull())
        delete entity;
      else
        entity->close();
    }
    result.clear();
  }
  std::vector<QyDbEntity*> result;
};

TEST_F(KvWindowClipTest, KeepsWhatLiesInsideCutsCurvesAndBreaksUpCrossingReferences) {
  ASSERT_TRUE(Read(kDrawing));
  QyRxClass* line = QyDbLine::desc();
  // In the third case the line from x = -50 to 150 is cut at 0 and 100; the pieces have their
  // middles at -25, 50 and 125, so the one from 0 to 100 remains. In the ninth, the block's line
  // is cut at x = 100 and its text is kept whole, which gives two new entities.
  const Case cases[] = {
      {1, "a line inside gives a copy", {line}, 0, {{10, 10, 0}, {20, 20, 0}}},
      {2, "a line over one border gives its inside part", {line}, 0, {{50, 50, 0}, {100, 50, 0}}},
      {3, "a line over two borders gives the middle", {line}, 0, {{0, 30, 0}, {100, 30, 0}}},
      {4, "a line outside gives nothing", {}, 0, {}},
      {5, "a circle over the border gives the arc inside", {QyDbArc::desc()}, 0, {}},
      {6, "a text inside stays itself", {QyDbText::desc()}, 1, {}},
      {7, "a solid over the border is dropped whole", {}, 0, {}},
      {8, "a reference inside stays itself", {QyDbBlockReference::desc()}, 1, {}},
      {9, "a reference over the border gives its inside parts", {line, QyDbText::desc()}, 0, {}},
      {10, "a spline becomes a polyline", {QyDbPolyline::desc()}, 0, {}},
      {11,
       "a line from border to border gives one copy, no sliver at an end",
       {line},
       0,
       {{0, 90, 0}, {100, 90, 0}}},
      {12, "a solid touching the border is not inside", {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<QyDbObjectId> ids = OfColor(c.color);
    ASSERT_EQ(ids.size(), 1u);
    QyDbObjectIdArray array;
    array.append(ids[0]);
    KvWindowClip::ClipEntitiesToWindow(array, QyGePoint3d(0, 0, 0), QyGePoint3d(100, 100, 0),
                                       result);
    // Stops the test on a wrong count, since result[0] is read further down.
    ASSERT_EQ(result.size(), c.kinds.size());
    // The parts of a reference come in the order its explode gives them.
    std::multiset<QyRxClass*> kinds(c.kinds.begin(), c.kinds.end()), got;
    // isA gives the exact class, so a class derived from the expected one would not match. The
    // multiset ignores order but still counts repeats.
    for (QyDbEntity* entity : result) got.insert(entity->isA());
    EXPECT_EQ(got, kinds);
    size_t own = 0;
    for (size_t i = 0; i < result.size(); ++i) {
      if (!result[i]->objectId().isNull()) {
        ++own;
        // An entity that stays itself must be the very one whose id was passed in.
        EXPECT_EQ(result[i]->objectId(), ids[0]);
      }
      QyDbExtents box;
      ASSERT_EQ(result[i]->getGeomExtents(box), Qycore::eOk);
      // The tolerance allows for rounding where a piece was cut on the border.
      EXPECT_GE(box.minPoint().x, -1e-9);
      EXPECT_GE(box.minPoint().y, -1e-9);
      EXPECT_LE(box.maxPoint().x, 100 + 1e-9);
      EXPECT_LE(box.maxPoint().y, 100 + 1e-9);
    }
    EXPECT_EQ(own, c.own);
    if (!c.ends.empty()) {
      const QyDbLine* piece = QyDbLine::cast(result[0]);
      ASSERT_NE(piece, nullptr);
      QyGePoint3d start, end;
      piece->getStartPoint(start);
      piece->getEndPoint(end);
      // Start and end are compared in order, so a piece must also run in the direction of the line
      // it came from.
      EXPECT_NEAR(start.x, c.ends[0].x, 1e-9);
      EXPECT_NEAR(start.y, c.ends[0].y, 1e-9);
      EXPECT_NEAR(end.x, c.ends[1].x, 1e-9);
      EXPECT_NEAR(end.y, c.ends[1].y, 1e-9);
      // The piece keeps the look of its line.
      EXPECT_EQ(piece->colorIndex(), c.color);
    }
    // Clipping appends to `result` without emptying it, so what is left from this case would count
    // towards the next.
    Release();
  }
}

}  // namespace
