// The polyline's intersections: its segments against circles, arcs, lines and polylines under
// the extension modes and end permissions, itself, the entity base's table both ways round,
// the early stop on a waiting mouse message, and straight polylines against python3-shapely.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/entities/QyDbPolylineImp.h"
#include "cadapi/entities/tests/CurveTestSupport.h"
#ifndef KV_SERVER_FAMILY
#include "platform/ui/InputInjector.h"
#endif

namespace {

using PolylineIntersect = CurveTest;

// The bulge belongs to the segment from this vertex to the next one. On the last vertex it matters
// just when the polyline is closed, where it shapes the segment back to the first.
struct Vertex {
  double x, y, bulge;
};

// The caller owns the polyline and must keep it alive while using the pointer from imp(). Bulges
// are passed through as given, and coinciding vertices are added like any others.
std::unique_ptr<QyDbPolyline> Make(const std::vector<Vertex>& vertices, bool closed = false) {
  auto pl = std::make_unique<QyDbPolyline>();
  for (const Vertex& v : vertices) pl->addVertexAt(QyGePoint2d(v.x, v.y), v.bulge);
  pl->setClosed(closed);
  return pl;
}

// Orders a copy by x, then by y. Values of x within 1e-9 count as equal, so rounding noise cannot
// swap (0, 4) and (0, 6). Duplicates are kept, because several tests count them.
std::vector<QyGePoint3d> Sorted(const QyArray<QyGePoint3d>& points) {
  std::vector<QyGePoint3d> out(points.begin(), points.end());
  std::sort(out.begin(), out.end(), [](const QyGePoint3d& p, const QyGePoint3d& q) {
    return std::fabs(p.x - q.x) > 1e-9 ? p.x < q.x : p.y < q.y;
  });
  return out;
}

struct XY {
  double x, y;
};

// The expected points must be listed by x, then y, since just the found ones are sorted here. The
// size check comes first because the loop indexes both lists; when it fails, it leaves this helper
// but not the calling test.
void ExpectPoints(const QyArray<QyGePoint3d>& points, const std::vector<XY>& expected,
                  const char* name) {
  const std::vector<QyGePoint3d> got = Sorted(points);
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-7) << name << " point " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-7) << name << " point " << i;
    EXPECT_EQ(got[i].z, 0.0) << name;
  }
}

TEST_F(PolylineIntersect, SegmentsMeetCirclesUnderTheModeAndTheirOwnEnds) {
  const std::vector<Vertex> bar = {{0, 0, 0}, {10, 0, 0}};
  const std::vector<Vertex> hook = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 20, 0}};
  const std::vector<Vertex> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  struct Case {
    const char* name;
    std::vector<Vertex> vertices;
    bool closed;
    double cx, cy, r;
    QyDb::Intersect mode;
    // Bit 1 lets the polyline run on before its start and bit 2 past its end. With the bar from 0
    // to 10 and a circle of radius 5 about (20, 0), bit 2 yields 15 and 25, while bit 1 yields
    // nothing.
    int bits;
    std::vector<XY> expected;
  };
  const Case cases[] = {
      // The lengthening finds the ends of the segment exactly on the circle.
      {"both ends on the circle",
       bar,
       false,
       5,
       0,
       5,
       QyDb::kOnBothOperands,
       15,
       {{0, 0}, {10, 0}}},
      {"one end on the circle", bar, false, 15, 0, 5, QyDb::kOnBothOperands, 15, {{10, 0}}},
      // Extending this polyline needs both the mode and the end's own bit.
      {"extension without bits", bar, false, 20, 0, 5, QyDb::kExtendThis, 0, {}},
      {"extension after the end", bar, false, 20, 0, 5, QyDb::kExtendThis, 2, {{15, 0}, {25, 0}}},
      {"extension before the start only", bar, false, 20, 0, 5, QyDb::kExtendThis, 1, {}},
      {"extension before the start",
       bar,
       false,
       -20,
       0,
       5,
       QyDb::kExtendThis,
       1,
       {{-25, 0}, {-15, 0}}},
      {"both extended, before the start",
       bar,
       false,
       -20,
       0,
       5,
       QyDb::kExtendBoth,
       3,
       {{-25, 0}, {-15, 0}}},
      // Only the first and the last segment of an open polyline are ever extended.
      {"middle segment stays", hook, false, 20, 10, 2, QyDb::kExtendThis, 15, {}},
      {"closed never extends", square, true, 20, 5, 3, QyDb::kExtendBoth, 15, {}},
      {"closing segment is walked",
       square,
       true,
       0,
       5,
       1,
       QyDb::kOnBothOperands,
       15,
       {{0, 4}, {0, 6}}},
  };
  for (const Case& c : cases) {
    const auto pl = Make(c.vertices, c.closed);
    QyArray<QyGePoint3d> points;
    // The two flags before the bits say that the arc is not a segment of this same polyline, and
    // that it may be extended as an end segment could be. AllPairs below fills them from the
    // segment it is passing.
    const Qycore::ErrorStatus status = pl->imp()->intersectWithArc2d(
        KvPolylineKitArc(QyGePoint2d(c.cx, c.cy), c.r), c.mode, points, false, true, c.bits);
    EXPECT_EQ(status, c.expected.empty() ? Qycore::eInvalidInput : Qycore::eOk) << c.name;
    ExpectPoints(points, c.expected, c.name);
  }
}

TEST_F(PolylineIntersect, TheCallersArrayIsAppendedToAndCountsForTheStatus) {
  const auto pl = Make({{0, 0, 0}, {10, 0, 0}});
  QyArray<QyGePoint3d> points;
  points.append(QyGePoint3d(7, 7, 7));
  // Nothing found, yet the array holds a point: success, and the old point stays first.
  EXPECT_EQ(pl->imp()->intersectWithArc2d(KvPolylineKitArc(QyGePoint2d(50, 50), 1),
                                          QyDb::kOnBothOperands, points, false, true, 15),
            Qycore::eOk);
  ASSERT_EQ(points.length(), 1);
  // The height of 7 identifies the old point. ExpectPoints would not do here, as it requires every
  // z to be 0.
  EXPECT_EQ(points[0].z, 7.0);
  // A lone vertex meets nothing and says so.
  const auto dot = Make({{5, 0, 0}});
  // The array still holds the old point, which made the previous call succeed. The failure here
  // thus comes from the polyline having no segment, not from an empty array.
  EXPECT_EQ(dot->imp()->intersectWithArc2d(KvPolylineKitArc(QyGePoint2d(5, 0), 1),
                                           QyDb::kOnBothOperands, points, false, true, 15),
            Qycore::eInvalidInput);
}

TEST_F(PolylineIntersect, ArcSegmentsMeetAsArcsAndExtendToTheirCircleOnlyAtPermittedEnds) {
  // One arc segment: the lower half of the circle of radius 5 about (5, 0).
  const auto pl = Make({{0, 0, 1}, {10, 0, 0}});
  struct Case {
    const char* name;
    QyGePoint3d s, e;
    QyDb::Intersect mode;
    int bits;
    std::vector<XY> expected;
  };
  // Bits 4 and 8 are the other operand's permissions, before its start and past its end. The line
  // from (5, 2) up to (5, 10) must run back past its start to reach (5, -5), so 4 finds the point
  // and 8 does not. The point (5, 5) on the full circle stays out, since this mode does not extend
  // the arc.
  const Case cases[] = {
      {"through the arc", {5, -10, 0}, {5, 10, 0}, QyDb::kOnBothOperands, 15, {{5, -5}}},
      {"the line ends short", {5, 0, 0}, {5, 10, 0}, QyDb::kOnBothOperands, 15, {}},
      {"the circle met when allowed", {5, 0, 0}, {5, 10, 0}, QyDb::kExtendThis, 1, {{5, 5}}},
      {"the circle kept without bits", {5, 0, 0}, {5, 10, 0}, QyDb::kExtendThis, 0, {}},
      // The line extended to meet the arc, within the line's own permissions.
      {"the line extended", {5, 2, 0}, {5, 10, 0}, QyDb::kExtendArg, 4, {{5, -5}}},
      {"the line may not reach back", {5, 2, 0}, {5, 10, 0}, QyDb::kExtendArg, 8, {}},
  };
  for (const Case& c : cases) {
    const QyDbLine line(c.s, c.e);
    QyArray<QyGePoint3d> points;
    // The flags say that the line is not part of this polyline and is free at both its start and
    // its end. The status is not checked, because some cases expect no points.
    pl->imp()->intersectWithLine(line, c.mode, points, false, true, true, c.bits);
    ExpectPoints(points, c.expected, c.name);
  }
}

TEST_F(PolylineIntersect, StraightSegmentsMeetLinesAndRepeatCrossingsAtVertices) {
  const auto pl = Make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  // Halfway along, this line passes exactly through the corner (10, 0), which ends the first
  // segment and starts the second.
  const QyDbLine throughVertex(QyGePoint3d(5, 5, 0), QyGePoint3d(15, -5, 0));
  QyArray<QyGePoint3d> points;
  EXPECT_EQ(pl->imp()->intersectWithLine(throughVertex, QyDb::kOnBothOperands, points, false, true,
                                         true, 15),
            Qycore::eOk);
  // Both segments that meet at the vertex find it.
  ExpectPoints(points, {{10, 0}, {10, 0}}, "vertex");

  // The last segment extended past its end meets a line beyond it.
  const QyDbLine far(QyGePoint3d(-5, 20, 0), QyGePoint3d(20, 20, 0));
  // Results are appended, so the points of the previous query must be dropped before the array is
  // used again.
  points.setLogicalLength(0);
  pl->imp()->intersectWithLine(far, QyDb::kExtendThis, points, false, true, true, 2);
  ExpectPoints(points, {{10, 20}}, "after the end");
}

TEST_F(PolylineIntersect, APolylineMeetsItselfOnlyWhereSegmentsCross) {
  const auto square = Make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
  QyArray<QyGePoint3d> points;
  // Passing the polyline's own implementation as the argument makes this a self-intersection.
  // Neighbouring sides share corners, and those must not be reported, so the square gives nothing
  // and the status is a failure.
  EXPECT_EQ(square->imp()->intersectWithPolyline(*square->imp(), QyDb::kOnBothOperands, points, 15),
            Qycore::eInvalidInput);
  EXPECT_TRUE(points.isEmpty());

  // A figure of eight crosses itself once, found from each of the two crossing segments.
  const auto eight = Make({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}}, true);
  EXPECT_EQ(eight->imp()->intersectWithPolyline(*eight->imp(), QyDb::kOnBothOperands, points, 15),
            Qycore::eOk);
  ExpectPoints(points, {{5, 5}, {5, 5}}, "figure of eight");

  // Arcs that join at their ends do not meet there; a bulged figure of eight still crosses.
  const auto round = Make({{0, 0, 1}, {10, 0, 1}}, true);
  points.setLogicalLength(0);
  round->imp()->intersectWithPolyline(*round->imp(), QyDb::kOnBothOperands, points, 15);
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(PolylineIntersect, TheEntityTableHandsEveryCurvePairToThePolyline) {
  const auto pl = Make({{0, 2, 0}, {10, 2, 0}});
  const QyDbLine line(QyGePoint3d(5, -5, 0), QyGePoint3d(5, 5, 0));
  const QyDbCircle circle(QyGePoint3d(5, 2, 0), QyGeVector3d(0, 0, 1), 3);
  // The upper half of the circle of radius 5 about (5, 0).
  const QyDbArc arc(QyGePoint3d(5, 0, 0), 5, 0, std::numbers::pi);
  const auto other = Make({{3, -1, 0}, {3, 5, 0}, {7, 5, 0}, {7, -1, 0}});
  // Half the chord that y = 2 cuts from the circle of radius 5 about (5, 0): the root of 25 - 4,
  // about 4.58. The crossings lie near x = 0.42 and x = 9.58.
  const double h = std::sqrt(21.0);
  struct Case {
    const char* name;
    const QyDbEntity* other;
    std::vector<XY> expected;
  };
  const Case cases[] = {
      {"line", &line, {{5, 2}}},
      {"circle", &circle, {{2, 2}, {8, 2}}},
      {"arc", &arc, {{5 - h, 2}, {5 + h, 2}}},
      {"polyline", other.get(), {{3, 2}, {7, 2}}},
  };
  for (const Case& c : cases) {
    QyArray<QyGePoint3d> mine, theirs;
    // These calls go through the public entity method rather than the implementation, so they also
    // exercise the choice of routine for each pair of types. Separate arrays keep the second
    // direction from adding to the first one's points.
    EXPECT_EQ(pl->intersectWith(c.other, QyDb::kOnBothOperands, mine), Qycore::eOk) << c.name;
    ExpectPoints(mine, c.expected, c.name);
    // The other curve hands the pair back to the polyline, operands exchanged.
    EXPECT_EQ(c.other->intersectWith(pl.get(), QyDb::kOnBothOperands, theirs), Qycore::eOk)
        << c.name;
    ExpectPoints(theirs, c.expected, c.name);
  }
  // The arc's own extent holds: the lower half does not reach the polyline.
  const QyDbArc lower(QyGePoint3d(5, 0, 0), 5, std::numbers::pi, 2 * std::numbers::pi);
  QyArray<QyGePoint3d> none;
  EXPECT_EQ(pl->intersectWith(&lower, QyDb::kOnBothOperands, none), Qycore::eInvalidInput);
  // Extending the argument makes the arc its circle.
  EXPECT_EQ(pl->intersectWith(&lower, QyDb::kExtendArg, none), Qycore::eOk);
  ExpectPoints(none, {{5 - h, 2}, {5 + h, 2}}, "arc extended");
}

// Every segment of one polyline against every segment of the other, as the walk went before the
// segments were indexed: each segment of the first as a line or an arc through the second's
// own walk of all its segments.
std::vector<QyGePoint3d> AllPairs(const QyDbPolylineImp& one, const QyDbPolylineImp& two,
                                  QyDb::Intersect mode, int bits) {
  QyArray<QyGePoint3d> points;
  // Each segment of the first polyline becomes the argument of a walk over the second. The
  // operands have changed places, so both the mode and the end permissions must be turned round,
  // or the wrong one would be extended.
  const QyDb::Intersect reversed = Kv::ReverseIntersectType(mode);
  const int swapped = Kv::ReverseExtendDirection(bits);
  // Identity is decided by address: two separate polylines with equal vertices do not count as the
  // same one, and their shared corners are still reported.
  const bool self = &one == &two;
  for (const PolylineVertexNode* p = one.first; p != nullptr; p = p->next) {
    // After the last node a closed polyline goes back to the first, which gives the closing
    // segment. An open one has no next node there, and the walk ends.
    const PolylineVertexNode* q = p->next != nullptr ? p->next : (one.closed ? one.first : nullptr);
    if (q == nullptr) break;
    // Just an open polyline has ends to extend. With a single segment both flags are true; a
    // closed outline leaves both false for every segment.
    const bool isFirst = !one.closed && p == one.first, isLast = !one.closed && q == one.last;
    if (!p->hasBulge()) {
      const QyDbLine line(QyGePoint3d(p->x, p->y, 0), QyGePoint3d(q->x, q->y, 0));
      two.intersectWithLine(line, reversed, points, self, isFirst, isLast, swapped);
    } else if (std::fabs(p->x - q->x) > 1e-10 || std::fabs(p->y - q->y) > 1e-10) {
      // The returned pointer is taken over here and freed after each segment.
      const std::unique_ptr<KvPolylineKitArc> arc(QyDbPolylineImp::makeSegmentArc(
          QyGePoint2d(p->x, p->y), QyGePoint2d(q->x, q->y), p->bulge));
      // An arc takes one flag for being at either end, where a line takes the start and the end
      // separately.
      two.intersectWithArc2d(*arc, reversed, points, self, isFirst || isLast, swapped);
    }
  }
  return std::vector<QyGePoint3d>(points.begin(), points.end());
}

// The indexed walk gives the all-pairs answer point for point, in the same order, under every
// mode and end permission: crossings, touching ends and vertices, collinear overlaps, arcs,
// closed outlines, a polyline against itself, segments of no length, and long random walks
// whose runs of segments lie near and far from each other.
TEST_F(PolylineIntersect, TheIndexedWalkGivesTheAllPairsAnswer) {
  // The fixed seed makes every run use the same shapes. All the walks draw from this one generator
  // in turn, so adding or reordering a walk changes the ones after it.
  std::mt19937 random(68);
  std::uniform_real_distribution<double> step(-3.0, 3.0);
  std::uniform_int_distribution<int> bulgeEvery(0, 9);
  // Each vertex is stored before the step is taken, so the walk starts exactly at the given x and
  // y. With bulges on, about one vertex in ten gets 0.4; with them off, the generator is not asked
  // for that draw.
  const auto walk = [&](int count, double x, double y, bool bulges) {
    std::vector<Vertex> vertices;
    for (int i = 0; i < count; ++i) {
      vertices.push_back({x, y, bulges && bulgeEvery(random) == 0 ? 0.4 : 0.0});
      x += step(random);
      y += step(random);
    }
    return vertices;
  };
  struct Case {
    const char* name;
    std::vector<Vertex> one;
    bool oneClosed;
    std::vector<Vertex> two;
    bool twoClosed;
  };
  std::vector<Case> cases = {
      {"crossing zig-zags",
       {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}},
       false,
       {{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}},
       false},
      {"an end touching a segment",
       {{0, 0, 0}, {10, 0, 0}},
       false,
       {{5, 5, 0}, {5, 0, 0}, {8, 0.5, 0}},
       false},
      {"vertices touching",
       {{0, 0, 0}, {5, 5, 0}, {10, 0, 0}},
       false,
       {{0, 10, 0}, {5, 5, 0}, {10, 10, 0}},
       false},
      {"collinear overlap",
       {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}},
       false,
       {{4, 0, 0}, {14, 0, 0}, {14, -3, 0}},
       false},
      {"far apart, met only by extension",
       {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
       false,
       {{5, 5, 0}, {5, 4, 0}, {6, 3, 0}},
       false},
      {"arcs against segments and arcs",
       {{0, 0, 1}, {10, 0, 0}, {10, 10, -0.5}, {0, 10, 0}},
       false,
       {{5, -8, 0}, {5, 18, 0.3}, {-3, 5, 0}, {13, 5, 1}},
       false},
      {"closed outlines",
       {{0, 0, 0}, {10, 0, 0.2}, {10, 10, 0}, {0, 10, 0}},
       true,
       {{5, -2, 0}, {12, 5, 0}, {5, 12, 0}, {-2, 5, 0}},
       true},
      {"segments of no length",
       {{0, 0, 0}, {0, 0, 0}, {10, 10, 0}, {10, 10, 0.5}, {10, 10, 0}},
       false,
       {{0, 10, 0}, {10, 0, 0}, {10, 0, 0}},
       false},
      {"long random walks", walk(250, 0, 0, false), false, walk(250, 5, 5, false), false},
      {"long random walks with arcs", walk(150, 0, 0, true), false, walk(150, 5, 5, true), true},
  };
  const QyDb::Intersect modes[] = {QyDb::kOnBothOperands, QyDb::kExtendThis, QyDb::kExtendArg,
                                   QyDb::kExtendBoth};
  size_t total = 0;
  for (const Case& c : cases) {
    const auto one = Make(c.one, c.oneClosed);
    const auto two = Make(c.two, c.twoClosed);
    // Each pair is tried both ways round, and the first polyline also against itself. The pointers
    // are borrowed from the two owners above, which outlive the loop.
    const std::pair<const QyDbPolylineImp*, const QyDbPolylineImp*> pairs[] = {
        {one->imp(), two->imp()}, {two->imp(), one->imp()}, {one->imp(), one->imp()}};
    for (const auto& [a, b] : pairs) {
      for (const QyDb::Intersect mode : modes) {
        // No permission, both starts (1 + 4), both ends (2 + 8) and everything.
        for (const int bits : {0, 5, 10, 15}) {
          SCOPED_TRACE(std::string(c.name) + ", mode " + std::to_string(static_cast<int>(mode)) +
                       ", bits " + std::to_string(bits) + (a == b ? ", itself" : ""));
          const std::vector<QyGePoint3d> expected = AllPairs(*a, *b, mode, bits);
          QyArray<QyGePoint3d> points;
          const Qycore::ErrorStatus status = a->intersectWithPolyline(*b, mode, points, bits);
          EXPECT_EQ(status, expected.empty() ? Qycore::eInvalidInput : Qycore::eOk);
          // Stops the test on a different count, since the loop below indexes both lists by the
          // expected size.
          ASSERT_EQ(static_cast<size_t>(points.length()), expected.size());
          for (size_t i = 0; i < expected.size(); ++i) {
            // Compared exactly and unsorted: the indexed walk may skip segments that cannot meet,
            // but it must do the same arithmetic in the same order for those that do.
            EXPECT_EQ(points[static_cast<int>(i)].x, expected[i].x) << "point " << i;
            EXPECT_EQ(points[static_cast<int>(i)].y, expected[i].y) << "point " << i;
          }
          total += expected.size();
        }
      }
    }
  }
  // The table is not empty-handed: the cases meet in many points.
  EXPECT_GT(total, 1000u);
}

#ifndef KV_SERVER_FAMILY
TEST_F(PolylineIntersect, AWaitingMouseMessageStopsTheQuickWalk) {
  const auto pl = Make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  const QyDbLine line(QyGePoint3d(5, -5, 0), QyGePoint3d(5, 5, 0));
  InputInjector input;
  // Leaves one mouse move waiting in the queue, which both blocks below then run against. The line
  // does cross the polyline at (5, 0), so an empty result can come just from stopping early.
  input.Move(3, 4);
  input.ApplyNextStep();
  {
    // Without the quick scope the mouse waits and the walk finishes.
    QyArray<QyGePoint3d> points;
    EXPECT_EQ(
        pl->imp()->intersectWithLine(line, QyDb::kOnBothOperands, points, false, true, true, 15),
        Qycore::eOk);
    EXPECT_EQ(points.length(), 1);
  }
  {
    // The quick mode lasts as long as this object, so it must be created before the call and stay
    // in scope during it. The walk stops before it records the crossing, and the empty array gives
    // the failure status.
    CKvFastIntersectWith quick;
    QyArray<QyGePoint3d> points;
    EXPECT_EQ(pl->intersectWith(&line, QyDb::kOnBothOperands, points), Qycore::eInvalidInput);
    EXPECT_TRUE(points.isEmpty());
  }
  // The message is still there for the view: the peek did not remove it.
  EXPECT_EQ(UiQueuedMessageCount(), 1u);
}
#endif

// Straight random polylines against shapely's intersection of the same line strings, as sets.
int RunPython(const std::string& script, const std::string& cases) {
  // Must be a writable array, because mkdtemp replaces the X characters in place with the name it
  // chose.
  char dir[] = "/tmp/kv_polyline_intersect_XXXXXX";
  if (mkdtemp(dir) == nullptr) return -1;
  const std::string scriptPath = std::string(dir) + "/check.py";
  const std::string casePath = std::string(dir) + "/cases.txt";
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before Python opens it.
  std::ofstream(scriptPath) << script;
  std::ofstream(casePath) << cases;
  const std::string command = "/usr/bin/python3 " + scriptPath + " " + casePath;
  const int status = std::system(command.c_str());
  std::remove(scriptPath.c_str());
  std::remove(casePath.c_str());
  // Removes empty directories only, so both files have to be deleted first.
  rmdir(dir);
  return status;
}

// The interpreter is checked first, so the shell command runs just where the interpreter exists.
// The import's output is discarded to keep the test log quiet.
bool HaveShapely() {
  return access("/usr/bin/python3", X_OK) == 0 &&
         std::system("/usr/bin/python3 -c 'import shapely' >/dev/null 2>&1") == 0;
}

// Seventeen significant digits bring a double back unchanged when Python reads it, so the
// comparison is not blurred by the text form.
std::string Num(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Writes the number of points, then x and y of each. Bulges are left out, so this suits straight
// polylines.
std::string Outline(const QyDbPolyline& pl) {
  std::string text = std::to_string(pl.numVerts());
  for (unsigned int i = 0; i < pl.numVerts(); ++i) {
    QyGePoint2d p;
    pl.getPointAt(i, p);
    text += " " + Num(p.x) + " " + Num(p.y);
  }
  if (pl.isClosed()) {
    QyGePoint2d p;
    pl.getPointAt(0, p);
    // A line string has no closed flag, so the first point is repeated and the count goes up by
    // one: a closed triangle is written with 4 points. The old count is cut off at the first
    // space, so the polyline must have at least one vertex.
    text = std::to_string(pl.numVerts() + 1) + text.substr(text.find(' ')) + " " + Num(p.x) + " " +
           Num(p.y);
  }
  return text;
}

TEST_F(PolylineIntersect, StraightPolylinesMeetWhereShapelySaysAsSets) {
  if (!HaveShapely()) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> coord(-10, 10);
  std::uniform_int_distribution<int> count(2, 8), coin(0, 3);
  std::string cases;
  for (int i = 0; i < 300; ++i) {
    QyDbPolyline a, b;
    for (QyDbPolyline* pl : {&a, &b}) {
      const int n = count(random);
      for (int k = 0; k < n; ++k) pl->addVertexAt(QyGePoint2d(coord(random), coord(random)));
      // Two vertices are never closed, as the closing segment would just retrace the first. Of the
      // others about one in four is closed.
      pl->setClosed(n > 2 && coin(random) == 0);
    }
    QyArray<QyGePoint3d> points;
    // The status is ignored because many random pairs do not meet, and that is reported as a
    // failure with no points.
    a.intersectWith(&b, QyDb::kOnBothOperands, points);
    // A crossing at a vertex is found by both segments there: compare distinct points.
    std::vector<QyGePoint3d> distinct;
    for (const QyGePoint3d& p : Sorted(points)) {
      const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const QyGePoint3d& q) {
        return std::hypot(p.x - q.x, p.y - q.y) <= 1e-8;
      });
      if (!seen) distinct.push_back(p);
    }
    // One line for each pair: both outlines, the number of distinct points, then their
    // coordinates. The script reads the fields by position, so the two must change together.
    cases += Outline(a) + " " + Outline(b) + " " + std::to_string(distinct.size());
    for (const QyGePoint3d& p : distinct) cases += " " + Num(p.x) + " " + Num(p.y);
    cases += "\n";
  }
  // Pairs whose intersection holds more than points, such as an overlap, are skipped. For the rest
  // the counts must agree, and each of our points must lie within 1e-7 of one of shapely's in x
  // and y. The first four mismatches are printed, and any mismatch makes the exit code 1.
  const std::string script = R"(
import sys
from shapely.geometry import LineString
bad = 0
crossing = 0
for line in open(sys.argv[1]):
    f = line.split()
    pos = 0
    strings = []
    for _ in range(2):
        n = int(f[pos]); pos += 1
        strings.append([(float(f[pos + 2 * k]), float(f[pos + 2 * k + 1])) for k in range(n)])
        pos += 2 * n
    count = int(f[pos]); pos += 1
    ours = [(float(f[pos + 2 * k]), float(f[pos + 2 * k + 1])) for k in range(count)]
    meet = LineString(strings[0]).intersection(LineString(strings[1]))
    parts = getattr(meet, "geoms", [meet])
    theirs = []
    for g in parts:
        if g.is_empty:
            continue
        if g.geom_type != "Point":
            theirs = None
            break
        if all(abs(g.x - t[0]) > 1e-8 or abs(g.y - t[1]) > 1e-8 for t in theirs):
            theirs.append((g.x, g.y))
    if theirs is None:
        continue
    crossing += 1 if theirs else 0
    ok = len(ours) == len(theirs) and all(
        any(abs(o[0] - t[0]) <= 1e-7 and abs(o[1] - t[1]) <= 1e-7 for t in theirs) for o in ours)
    if not ok:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), theirs)
# Most random pairs cross somewhere: a run that compared no crossings proves nothing.
if crossing < 100:
    print("only", crossing, "pairs crossed")
    bad += 1
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

// Random segments, and random segments against random straight polylines (each way round),
// on both operands: every point found is shapely's to 1e-9, and none is missed.
TEST_F(PolylineIntersect, SegmentsAndStraightPolylinesMeetWhereShapelySaysToANanometre) {
  if (!HaveShapely()) GTEST_SKIP() << "Debian's python3 with python3-shapely is needed";
  std::mt19937_64 random(65);
  std::uniform_real_distribution<double> coord(-10, 10);
  std::uniform_int_distribution<int> count(2, 8), coin(0, 3);
  auto point = [&] { return QyGePoint3d(coord(random), coord(random), 0); };
  std::string cases;
  // Merges points within 1e-8, as a crossing at a vertex is reported by both segments, then adds a
  // line in the layout the script expects. The order of the two outlines does not affect the
  // comparison.
  auto record = [&](const std::string& first, const std::string& second,
                    const QyArray<QyGePoint3d>& points) {
    std::vector<QyGePoint3d> distinct;
    for (const QyGePoint3d& p : Sorted(points)) {
      const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const QyGePoint3d& q) {
        return std::hypot(p.x - q.x, p.y - q.y) <= 1e-8;
      });
      if (!seen) distinct.push_back(p);
    }
    cases += first + " " + second + " " + std::to_string(distinct.size());
    for (const QyGePoint3d& p : distinct) cases += " " + Num(p.x) + " " + Num(p.y);
    cases += "\n";
  };
  // Writes a line entity as a two-point outline, in the same form as Outline, so the script needs
  // no separate case for it.
  auto segment = [](const QyDbLine& line) {
    return "2 " + Num(line.startPoint().x) + " " + Num(line.startPoint().y) + " " +
           Num(line.endPoint().x) + " " + Num(line.endPoint().y);
  };
  for (int i = 0; i < 400; ++i) {
    const QyDbLine a(point(), point()), b(point(), point());
    QyArray<QyGePoint3d> points;
    a.intersectWith(&b, QyDb::kOnBothOperands, points);
    record(segment(a), segment(b), points);
  }
  for (int i = 0; i < 300; ++i) {
    const QyDbLine line(point(), point());
    QyDbPolyline pl;
    const int n = count(random);
    for (int k = 0; k < n; ++k) pl.addVertexAt(QyGePoint2d(coord(random), coord(random)));
    pl.setClosed(n > 2 && coin(random) == 0);
    QyArray<QyGePoint3d> fromLine, fromPolyline;
    // The same pair is computed from each side and recorded twice, so an error in one direction
    // cannot hide behind the other. With the 400 segment pairs this makes 1000 records.
    line.intersectWith(&pl, QyDb::kOnBothOperands, fromLine);
    pl.intersectWith(&line, QyDb::kOnBothOperands, fromPolyline);
    record(segment(line), Outline(pl), fromLine);
    record(Outline(pl), segment(line), fromPolyline);
  }
  // The tolerance between our points and shapely's is 1e-9 here, tighter than the 1e-8 used to
  // merge duplicates. At least 200 of the 1000 records must cross, so a run that finds next to
  // nothing fails.
  const std::string script = R"(
import sys
from shapely.geometry import LineString
bad = 0
crossing = 0
for line in open(sys.argv[1]):
    f = line.split()
    pos = 0
    strings = []
    for _ in range(2):
        n = int(f[pos]); pos += 1
        strings.append([(float(f[pos + 2 * k]), float(f[pos + 2 * k + 1])) for k in range(n)])
        pos += 2 * n
    count = int(f[pos]); pos += 1
    ours = [(float(f[pos + 2 * k]), float(f[pos + 2 * k + 1])) for k in range(count)]
    meet = LineString(strings[0]).intersection(LineString(strings[1]))
    theirs = []
    for g in getattr(meet, "geoms", [meet]):
        if g.is_empty:
            continue
        if g.geom_type != "Point":
            theirs = None
            break
        if all(abs(g.x - t[0]) > 1e-8 or abs(g.y - t[1]) > 1e-8 for t in theirs):
            theirs.append((g.x, g.y))
    if theirs is None:
        continue
    crossing += 1 if theirs else 0
    ok = len(ours) == len(theirs) and all(
        any(abs(o[0] - t[0]) <= 1e-9 and abs(o[1] - t[1]) <= 1e-9 for t in theirs) for o in ours)
    if not ok:
        bad += 1
        if bad < 5:
            print("mismatch", line.strip(), theirs)
if crossing < 200:
    print("only", crossing, "pairs crossed")
    bad += 1
sys.exit(1 if bad else 0)
)";
  EXPECT_EQ(RunPython(script, cases), 0);
}

}  // namespace
