/*
 * Exercises selection sets from two sides: the operations that make, extend and transform a set,
 * and the engine that fills one from a mode string, points and a filter. A set is known by a pair
 * of integers, and the tests read its members through that name and free it when done. Engine
 * tests add lines, regenerate the drawing before selecting by area, and then compare both the
 * result code and the members. The server build and the desktop build accept different modes, so
 * each has its own mode tests, while the random comparison runs in both.
 */
#include "cadapi/editor/KvSSGet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <set>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/tests/SelectionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/KvSelectionSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

#ifndef KV_SERVER_FAMILY
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/database/QyDbViewTable.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#endif

namespace {

using SetOperations = SelectionTest;

// Copies the ids out, so the result stays usable after the set is freed. A name without a set
// gives an empty list, which lets callers read the outcome of a failed selection in the same way.
std::vector<QyDbObjectId> MembersOf(const int32_t name[2]) {
  std::vector<QyDbObjectId> ids;
  if (const QyDbObjectIdArray* members = KvSelectionSet::Members(name))
    for (int32_t i = 0; i < members->length(); ++i) ids.push_back((*members)[i]);
  return ids;
}

TEST_F(SetOperations, AddWithoutRepeatsAndTransformEveryMember) {
  const QyDbObjectId line = AddLine(0, 0, 10, 0);
  int32_t entity[2] = {0, 0};
  Kv::qydbGetAdsName(entity, line);
  int32_t set[2] = {0, 0};
  // Without a set a new empty one is made and the entity is not added.
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(entity, nullptr, set, true), 5100);
  ASSERT_TRUE(KvSelectionSet::IsValid(set));
  EXPECT_TRUE(MembersOf(set).empty());
  int32_t out[2] = {0, 0};
  // With the last argument true, an entity already in the set is skipped, yet the call still
  // answers 5100, so two calls leave one member. With false the same entity is stored again and
  // the count becomes 2.
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(entity, set, out, true), 5100);
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(entity, set, out, true), 5100);
  EXPECT_EQ(MembersOf(set).size(), 1u);
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(entity, set, out, false), 5100);
  EXPECT_EQ(MembersOf(set).size(), 2u);
  // The output name is the set that was passed in; adding to an existing set makes no new one.
  EXPECT_EQ(out[0], set[0]);
  EXPECT_EQ(out[1], set[1]);
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(nullptr, set, out, true), -5003);

  // The offsets stand in the last column: 5 in x and 7 in y. The set now lists the line twice, so
  // its start goes from (0, 0) to (5, 7) and then to (10, 14).
  const double move[4][4] = {{1, 0, 0, 5}, {0, 1, 0, 7}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  EXPECT_EQ(Kv::qyedXformSSImp(set, move), 5100);
  {
    QyDbObjectPointer<QyDbLine> moved(line, QyDb::kForRead);
    ASSERT_EQ(moved.openStatus(), Qycore::eOk);
    // Listed twice, moved twice.
    EXPECT_EQ(moved->startPoint(), QyGePoint3d(10, 14, 0));
  }
  // The name is copied first, so the old pair is still at hand after Free, whatever Free does to
  // the array it is given.
  int32_t freed[2] = {set[0], set[1]};
  ASSERT_TRUE(KvSelectionSet::Free(set));
  // A freed set is refused by both operations, and the transform still answers 5100.
  EXPECT_EQ(Kv::qyedSSAddProcRepeatImp(entity, freed, out, true), -5003);
  EXPECT_EQ(Kv::qyedXformSSImp(freed, move), 5100);
}

TEST_F(SetOperations, SetsFromTheBuildingSetOrTheSelectionOrder) {
  const QyDbObjectId a = AddLine(0, 0, 1, 0), b = AddLine(0, 0, 2, 0), c = AddLine(0, 0, 3, 0);
  int32_t name[2] = {0, 0};
  // Empty input is a failure, not an empty set: both functions return false and the name stays
  // invalid.
  EXPECT_FALSE(Kv::SSCreateFromSet({}, name));
  EXPECT_FALSE(Kv::SSCreateFromOrder({}, name));
  EXPECT_FALSE(KvSelectionSet::IsValid(name));
  // The ids are listed as c, a, b, but the set has to come out in ascending id order.
  ASSERT_TRUE(Kv::SSCreateFromSet({c, a, b}, name));
  std::vector<QyDbObjectId> ascending{a, b, c};
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(MembersOf(name), ascending);
  // Each road stores its members at once: the array holds exactly them, with no growth steps
  // (which would leave room over for a count beyond the grow length).
  std::map<QyDbObjectId, int32_t> order{{a, 3}, {b, 1}, {c, 2}};
  std::set<QyDbObjectId> many{a, b, c};
  // These twenty ids are built from numbers and no line is added for them, as only storage is
  // tested here. With the three lines they make 23 members. Their order keys run from 101 to 120,
  // so they come after the lines' keys 1 to 3.
  for (int32_t i = 1; i <= 20; ++i) {
    many.insert(QyDbObjectId().setFromOldId(0x100000 + 16 * i));
    order.emplace(QyDbObjectId().setFromOldId(0x100000 + 16 * i), 100 + i);
  }
  EXPECT_EQ(KvSelectionSet::Members(name)->physicalLength(), 3);
  // The variable holds one name at a time, so each set is freed before the next call writes over
  // it.
  KvSelectionSet::Free(name);
  ASSERT_TRUE(Kv::SSCreateFromSet(many, name));
  EXPECT_EQ(KvSelectionSet::Members(name)->physicalLength(), 23);
  KvSelectionSet::Free(name);
  ASSERT_TRUE(Kv::SSCreateFromOrder(order, name));
  EXPECT_EQ(KvSelectionSet::Members(name)->physicalLength(), 23);
  // The keys decide the sequence: b has 1, c has 2 and a has 3, so the list starts b, c, a and not
  // in id order.
  const std::vector<QyDbObjectId> ordered = MembersOf(name);
  ASSERT_EQ(ordered.size(), 23u);
  EXPECT_EQ(std::vector<QyDbObjectId>(ordered.begin(), ordered.begin() + 3),
            (std::vector<QyDbObjectId>{b, c, a}));
  KvSelectionSet::Free(name);
}

class SelectionEngine : public SelectionDocumentTest {
 protected:
  // Runs the engine; the set's members (empty when none was made) and the result code.
  int Select(const TCHAR* mode, const void* first, const void* second, const resbuf* filter,
             std::vector<QyDbObjectId>& ids, int groups = 0) {
    int32_t name[2] = {0, 0};
    QyGePoint3d p1, p2;
    const int result =
        Kv::qyedSSGetImp(mode, first, second, filter, name, p1, p2, nullptr, groups, false);
    // The members are read before the set is freed below, as the name leads to nothing afterwards.
    ids = MembersOf(name);
    // Only 5100 may leave a set behind. It is freed here, so repeated calls do not pile up sets,
    // and with any other code the name must still be invalid.
    if (result == 5100) {
      EXPECT_TRUE(KvSelectionSet::Free(name));
    } else {
      EXPECT_FALSE(KvSelectionSet::IsValid(name));
    }
    return result;
  }
  // Works on its own copy, so the caller's list keeps its order.
  std::vector<QyDbObjectId> Sorted(std::vector<QyDbObjectId> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

struct Segment {
  double x1, y1, x2, y2;
};

// The bounds count as inside. A segment lies wholly in the rectangle when both its ends do,
// because a rectangle is convex, so the window test needs only two calls.
bool Inside(double x, double y, double left, double bottom, double right, double top) {
  return left <= x && x <= right && bottom <= y && y <= top;
}

// The plain test: whether the segment meets the closed rectangle (Liang-Barsky clipping).
bool Meets(const Segment& s, double left, double bottom, double right, double top) {
  // The range t0 to t1 is the part of the segment still inside, from 0 at the start to 1 at the
  // end, and each edge narrows it. For (0, 5) to (10, 5) against x 2 to 8 and y 0 to 10, the left
  // edge raises t0 to 0.2 and the right edge lowers t1 to 0.8, so they meet.
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - left, right - s.x1, s.y1 - bottom, top - s.y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge, and dividing by p would fail. It is either wholly
    // beyond the edge or not limited by it. A segment of zero length takes this branch four times
    // and is judged as a point.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // A negative p means the segment enters across this edge, so it can only raise t0; a positive
    // p means it leaves, so it can only lower t1.
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    // Equal values still pass, so a segment that just touches the rectangle at one point counts as
    // meeting it.
    if (t0 > t1) return false;
  }
  return true;
}

TEST_F(SelectionEngine, WindowAndCrossingOverManyLinesAgreeWithAPlainSegmentTest) {
  // The constant seed makes a failing round repeatable.
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> x(0.0, kDocWidth), y(0.0, kDocHeight), length(-60.0, 60.0);
  std::vector<Segment> segments;
  std::vector<QyDbObjectId> ids;
  for (int i = 0; i < 10000; ++i) {
    Segment s{x(random), y(random), 0, 0};
    // Clamping keeps the second end within the document, which the last round relies on: its
    // window reaches one unit past each side and must hold every line.
    s.x2 = std::clamp(s.x1 + length(random), 0.0, kDocWidth);
    s.y2 = std::clamp(s.y1 + length(random), 0.0, kDocHeight);
    segments.push_back(s);
    ids.push_back(AddLine(s.x1, s.y1, s.x2, s.y2));
  }
  Regen();
  for (int round = 0; round < 7; ++round) {
    double ax = x(random), ay = y(random), bx = x(random), by = y(random);
    // The last window holds the whole drawing: thousands of hits, which are sorted by passes
    // over their ids rather than by comparisons.
    if (round == 6) {
      ax = ay = -1;
      bx = kDocWidth + 1;
      by = kDocHeight + 1;
    }
    // The two random points may be any pair of opposite corners. The expected rectangle is put in
    // order here while the engine gets the points as drawn, so it has to cope with either
    // direction.
    const double left = std::min(ax, bx), right = std::max(ax, bx);
    const double bottom = std::min(ay, by), top = std::max(ay, by);
    std::vector<QyDbObjectId> window, crossing;
    for (size_t i = 0; i < segments.size(); ++i) {
      const Segment& s = segments[i];
      if (Inside(s.x1, s.y1, left, bottom, right, top) &&
          Inside(s.x2, s.y2, left, bottom, right, top))
        window.push_back(ids[i]);
      if (Meets(s, left, bottom, right, top)) crossing.push_back(ids[i]);
    }
    SCOPED_TRACE(round);
    const double p1[3] = {ax, ay, 0}, p2[3] = {bx, by, 0};
    std::vector<QyDbObjectId> selected;
    // An area with no hits must give -5002 and not an empty set, so the expected code follows from
    // the plain test's own list.
    EXPECT_EQ(Select(_T("W"), p1, p2, nullptr, selected), window.empty() ? -5002 : 5100);
    EXPECT_EQ(selected, Sorted(window));
    EXPECT_EQ(Select(_T("_C"), p1, p2, nullptr, selected), crossing.empty() ? -5002 : 5100);
    EXPECT_EQ(selected, Sorted(crossing));
  }
}

#ifdef KV_SERVER_FAMILY
// The modes the server takes, upper-cased, with their result codes: every entity, a window or
// crossing of two points, a pick box about one point; anything else is an error.
TEST_F(SelectionEngine, TheServerSelectsByTheModeString) {
  std::vector<QyDbObjectId> ids;
  Regen();
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, nullptr, ids), -5001) << "an empty layout";
  AddLayer(_T("WALL"));
  const QyDbObjectId low = AddLine(100, 100, 200, 100, _T("WALL"));
  const QyDbObjectId high = AddLine(100, 400, 200, 500);
  Regen();
  // Case and a leading underscore make no difference, and both letters select the whole layout.
  for (const TCHAR* all : {_T("x"), _T("_X"), _T("A"), _T("_a")}) {
    SCOPED_TRACE(all);
    EXPECT_EQ(Select(all, nullptr, nullptr, nullptr, ids), 5100);
    EXPECT_EQ(ids, (std::vector<QyDbObjectId>{low, high}));
  }
  FilterList walls{{8, _T("WALL")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, walls.head, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{low}));
  // A group that is opened and never closed makes the filter invalid, so nothing is selected
  // although a line on WALL exists.
  FilterList open{{-4, _T("<OR")}, {8, _T("WALL")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, open.head, ids), -5001);

  const double a[3] = {50, 50, 0}, b[3] = {250, 450, 0}, away[3] = {600, 600, 0};
  // The corners are passed in reverse order. The area reaches up to y 450 and the upper line runs
  // from y 400 to 500, so the window leaves it out and the crossing below takes it in.
  EXPECT_EQ(Select(_T("w"), b, a, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{low}));
  EXPECT_EQ(Select(_T("_C"), a, b, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{low, high}));
  EXPECT_EQ(Select(_T("W"), away, away, nullptr, ids), -5002) << "an empty area";
  // A missing point is an error, -5001, unlike the empty area above, which gives -5002.
  EXPECT_EQ(Select(_T("W"), a, nullptr, nullptr, ids), -5001);
  EXPECT_EQ(Select(_T("C"), nullptr, b, nullptr, ids), -5001);
  EXPECT_EQ(Select(_T("P"), a, b, nullptr, ids), -5001);
  EXPECT_EQ(Select(_T("I"), nullptr, nullptr, nullptr, ids), -5001);
  EXPECT_EQ(Select(nullptr, a, b, nullptr, ids), -5001);

  // The pick box: 5 view units (50 drawing units here) about the point unless a size is given.
  const double near[3] = {150, 140, 0}, beyond[3] = {150, 160, 0};
  EXPECT_EQ(Select(_T("_point"), near, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{low}));
  EXPECT_EQ(Select(_T("_POINT"), beyond, nullptr, nullptr, ids), -5002);
  EXPECT_EQ(Select(_T("_POINT"), nullptr, nullptr, nullptr, ids), -5001);
  int32_t name[2] = {0, 0};
  EXPECT_EQ(Kv::qyedSSGetByMode(_T("_POINT"), near, nullptr, nullptr, name, 10.0), -5002);
  ASSERT_EQ(Kv::qyedSSGetByMode(_T("_POINT"), beyond, nullptr, nullptr, name, 70.0), 5100);
  EXPECT_EQ(MembersOf(name), (std::vector<QyDbObjectId>{low}));
  EXPECT_TRUE(KvSelectionSet::Free(name));
}
#else
TEST_F(SelectionEngine, ModesWithFilters) {
  AddLayer(_T("WALL1"));
  AddLayer(_T("BACKWALL"));
  // The lines differ in one trait each for the filters: layer, colour 1 or attached data. The last
  // one lies far outside the window used below, so only the modes without an area can find it.
  const QyDbObjectId wall = AddLine(100, 100, 200, 100, _T("WALL1"));
  const QyDbObjectId back = AddLine(100, 200, 200, 200, _T("BACKWALL"));
  const QyDbObjectId red = AddLine(100, 300, 200, 300, _T(""), 1);
  const QyDbObjectId far = AddLine(700, 700, 800, 700, _T("WALL1"));
  AddXData(red, _T("KvApp"), _T("tag-1"));
  Regen();
  std::vector<QyDbObjectId> ids;

  // A wildcard pattern is searched for in the name: BACKWALL holds WALL.
  FilterList walls{{0, _T("line")}, {8, _T("WALL*")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, walls.head, ids), 5100);
  EXPECT_EQ(Sorted(ids), Sorted({wall, back, far}));
  FilterList anchored{{0, _T("line")}, {8, _T("^WALL*")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, anchored.head, ids), 5100);
  EXPECT_EQ(Sorted(ids), Sorted({wall, far}));
  // Either condition is enough: one line passes by its layer and the other by colour 1. The WALL1
  // line in the same window meets neither.
  FilterList either{{-4, _T("<OR")}, {8, _T("BACK*")}, {62, 1}, {-4, _T("OR>")}};
  const double low[3] = {50, 50, 0}, high[3] = {250, 350, 0};
  EXPECT_EQ(Select(_T("w"), low, high, either.head, ids), 5100);
  EXPECT_EQ(ids, Sorted({back, red}));
  // The application name matches although its case differs, and the attached string may be matched
  // by a pattern.
  FilterList tagged{FilterItem(-3), {1001, _T("KVAPP")}, {1000, _T("tag-*")}};
  EXPECT_EQ(Select(_T("_C"), low, high, tagged.head, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{red}));
  FilterList open{{-4, _T("<OR")}, {8, _T("WALL1")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, open.head, ids), -5001);
  FilterList wrongCloser{{-4, _T("<AND")}, {8, _T("WALL1")}, {-4, _T("OR>")}};
  EXPECT_EQ(Select(_T("W"), low, high, wrongCloser.head, ids), -5001);
  // When the filter rejects everything, the whole-drawing mode answers -5001, not the -5002 of an
  // empty window.
  FilterList none{{8, _T("NOSUCH")}};
  EXPECT_EQ(Select(_T("X"), nullptr, nullptr, none.head, ids), -5001);

  // Nothing in the window, missing points, a mode without its underscore, unknown modes.
  const double emptyLow[3] = {500, 10, 0}, emptyHigh[3] = {600, 50, 0};
  EXPECT_EQ(Select(_T("W"), emptyLow, emptyHigh, nullptr, ids), -5002);
  EXPECT_EQ(Select(_T("C"), low, nullptr, nullptr, ids), -5001);
  EXPECT_EQ(Select(_T("POINT"), low, nullptr, nullptr, ids), -5001);
  EXPECT_EQ(Select(_T("Q"), nullptr, nullptr, nullptr, ids), -5001);

  // The implied selection through the filter; an empty one gives -5001.
  EXPECT_EQ(Select(_T("I"), nullptr, nullptr, nullptr, ids), -5001);
  db->imp()->AddCurSelectEntId(far, false);
  db->imp()->AddCurSelectEntId(back, false);
  FilterList wallOnly{{8, _T("WALL1")}};
  EXPECT_EQ(Select(_T("_i"), nullptr, nullptr, wallOnly.head, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{far}));
  // The filter narrows only the result; the implied selection itself still holds both entities.
  EXPECT_EQ(db->imp()->CurSelectEntId().size(), 2u);
}

TEST_F(SelectionEngine, PolygonsAndThePickBox) {
  const QyDbObjectId inside = AddLine(320, 220, 360, 260);
  const QyDbObjectId crossing = AddLine(250, 300, 350, 300);
  // Inside the polygon's box but outside the triangle.
  const QyDbObjectId corner = AddLine(500, 380, 520, 390);
  const QyDbObjectId under = AddLine(600, 600, 700, 600);
  const QyDbObjectId alsoUnder = AddLine(650, 550, 650, 650);
  Regen();
  // A triangle (300, 200), (600, 200), (300, 500) given with other items among its points.
  FilterList points{{5009, 0.0}, {8, _T("ignored")}, {5009, 0.0}, {5002, 0.0}};
  const double corners[3][3] = {{300, 200, 0}, {600, 200, 0}, {300, 500, 0}};
  int k = 0;
  // The item of type 8 is passed over without advancing k, so the three corners land in the three
  // point items in order. The engine has to skip that item in the same way.
  for (resbuf* item = points.head; item != nullptr; item = item->rbnext) {
    if (item->restype == 8) continue;
    std::copy(corners[k], corners[k] + 3, item->resval.rpoint);
    ++k;
  }
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("CP"), points.head, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, Sorted({inside, crossing}));
  EXPECT_EQ(Select(_T("_WP"), points.head, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{inside}));
  (void)corner;
  // Two points are no polygon.
  FilterList two{{5009, 0.0}, {5009, 0.0}};
  // Moves the second point to (10, 0), so the two points differ and the refusal comes from their
  // number, not from their being equal.
  two.head->rbnext->resval.rpoint[0] = 10;
  EXPECT_EQ(Select(_T("CP"), two.head, nullptr, nullptr, ids), -5001);

  // Every entity under the pick box, not only the topmost.
  const double at[3] = {650, 600, 0};
  EXPECT_EQ(Select(_T("_point"), at, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, Sorted({under, alsoUnder}));
}

TEST_F(SelectionEngine, WindowInARotatedUserSystemUsesTheWorldExtentOfItsCorners) {
  const QyDbObjectId a = AddLine(90, 90, 110, 110);
  const QyDbObjectId outside = AddLine(300, 300, 310, 310);
  Regen();
  // The user system turned by 45 degrees about the origin: the user square (0, 0)-(100, 0)-
  // (100, 100)-(0, 100) spans x from -70.7 to 70.7 and y from 0 to 141.4 in the world.
  db->imp()->setUcsMatrix(
      QyGeMatrix3d::rotation(std::numbers::pi / 4, QyGeVector3d::kZAxis, QyGePoint3d::kOrigin));
  // This line tells the extent from the turned square. At y 120 the square is only about 21 units
  // wide on each side of x 0, so the end at x -50 lies outside it, yet it is inside the extent of
  // -70.7 to 70.7.
  const QyDbObjectId within = AddLine(-50, 120, 50, 130);
  Regen();
  const double p1[3] = {0, 0, 0}, p2[3] = {100, 100, 0};
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("W"), p1, p2, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{within}));
  (void)a;
  (void)outside;
}

TEST_F(SelectionEngine, ThePickBoxOfATwistedViewIsTurnedWithTheView) {
  doc->SetCursorRectWidth(10.0f);  // half width 5 pixels: 30 drawing units at 10 a pixel
  // With a half size of 30, the upright box reaches 28 in both x and y but not 35 along x. Turned
  // by 45 degrees it reaches about 42.4 along the axes, so 35 is inside, while the point at 28 and
  // 28 lies beyond its slanted side. The two lines therefore change places.
  const QyDbObjectId nearCorner = AddLine(528, 528, 529, 529);
  const QyDbObjectId alongAxis = AddLine(535, 500, 540, 500);
  Regen();
  const double at[3] = {500, 500, 0};
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_POINT"), at, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{nearCorner}));
  ShowTwisted(std::numbers::pi / 4);
  EXPECT_EQ(Select(_T("_POINT"), at, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{alongAxis}));
}

TEST_F(SelectionEngine, AllFollowsTheBlockOrderAndOrderSelectKeepsTheSequence) {
  const QyDbObjectId a = AddLine(0, 0, 1, 1), b = AddLine(0, 0, 2, 2), c = AddLine(0, 0, 3, 3);
  std::vector<QyDbObjectId> ids;
  EXPECT_EQ(Select(_T("_A"), nullptr, nullptr, nullptr, ids), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{a, b, c}));
  // With ordered selection the implied set comes in the order the entities were selected.
  Kv::SetEnableOrderSelect(true);
  // The count is stepped between the adds, so each entity gets its own place in the sequence. The
  // expected c, a, b differs from the block order a, b, c.
  db->imp()->AddCurSelectEntId(c, false);
  Kv::AddSelectCount();
  db->imp()->AddCurSelectEntId(a, false);
  Kv::AddSelectCount();
  db->imp()->AddCurSelectEntId(b, false);
  EXPECT_EQ(Select(_T("I"), nullptr, nullptr, nullptr, ids), 5100);
  // The switch outlives this test's objects, so it is turned off before the comparison.
  Kv::SetEnableOrderSelect(false);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{c, a, b}));
}

#endif

}  // namespace

#ifndef KV_SERVER_FAMILY
namespace {

// A host whose groups tie the first entity to the second.
class GroupingHost : public IKvArx {
 public:
  // Only the first entity reports a group, and only its partner is appended; a lookup for the
  // second returns false and leaves the list alone.
  bool GetGroupSelection(const QyDbObjectId& id, QyDbDatabase*,
                         QyArray<QyDbObjectId>& ids) override {
    if (id == first) ids.append(second);
    return id == first;
  }
  QyDbObjectId first, second;
};

TEST_F(SelectionEngine, GroupMembersJoinWhenTheGroupSwitchIsOnAndTheyPassTheFilter) {
  AddLayer(_T("KEEP"));
  GroupingHost host;
  host.first = AddLine(100, 100, 120, 120, _T("KEEP"));
  host.second = AddLine(700, 700, 720, 720);
  Regen();
  // The host is a local object, so the earlier callback is kept and put back at the end, before
  // the host goes out of scope. The checks in between do not end the test when they fail, so the
  // restoring line is still reached.
  IKvArx* saved = ArxData::Get().arxCallback;
  ArxData::Get().arxCallback = &host;
  const double low[3] = {50, 50, 0}, high[3] = {200, 200, 0};
  std::vector<QyDbObjectId> ids;
  // The second line lies near (700, 700), far outside the window, and can join only through the
  // group. With the switch at 0 it stays out.
  EXPECT_EQ(Select(_T("W"), low, high, nullptr, ids, 1), 5100);
  EXPECT_EQ(ids, Sorted({host.first, host.second}));
  EXPECT_EQ(Select(_T("W"), low, high, nullptr, ids, 0), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{host.first}));
  // The partner is not on KEEP, so the filter rejects it even though the group offers it; group
  // members get no exemption.
  FilterList keep{{8, _T("KEEP")}};
  EXPECT_EQ(Select(_T("C"), low, high, keep.head, ids, 1), 5100);
  EXPECT_EQ(ids, (std::vector<QyDbObjectId>{host.first}));
  ArxData::Get().arxCallback = saved;
}

}  // namespace
#endif
