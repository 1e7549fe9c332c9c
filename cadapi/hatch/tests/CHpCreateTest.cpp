// Pattern line generation on a 10 x 10 square: continuous and dashed families, islands,
// flipped offsets, text boxes, the segment cap, and families that must be skipped (an offset
// along the lines, a family denser than the line limit).
#include "cadapi/hatch/CHpCreate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "cadapi/hatch/CHpDash.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace {

// The first corner is repeated to close the ring, so a square has five points. The tests below
// depend on this when they split the ring into edges or add a sixth point.
QyArray<QyGePoint2d> Square(double x0, double y0, double x1, double y1) {
  QyArray<QyGePoint2d> points;
  points.append(QyGePoint2d(x0, y0));
  points.append(QyGePoint2d(x1, y0));
  points.append(QyGePoint2d(x1, y1));
  points.append(QyGePoint2d(x0, y1));
  points.append(QyGePoint2d(x0, y0));
  return points;
}

// The angle is in radians. A positive dash is drawn, a negative one is a gap, and an empty list
// means a continuous line.
KvHatchPatternLine Family(double angle, double offsetX, double offsetY,
                          std::vector<double> dashes = {}) {
  KvHatchPatternLine line;
  line.angle = angle;
  line.offsetX = offsetX;
  line.offsetY = offsetY;
  for (double d : dashes) line.dashes.append(d);
  return line;
}

// One hatch: the outer square (0,0)-(10,10) plus further loops, as chains and loop polygons.
struct Hatch {
  // Add puts the same points into loops and chains, so the two describe one shape unless a test
  // changes one of them on purpose.
  std::vector<GraphUnitOpt::stuLoop> loops;
  CHpCreate::PointChains chains;
  CHpCreate::PointChains textBoxes;
  // The order is smallest x, smallest y, largest x, largest y, as Run passes them on.
  double box[4] = {0, 0, 10, 10};

  explicit Hatch(double size = 10) {
    box[2] = box[3] = size;
    Add(Square(0, 0, size, size));
  }
  // The box is not widened, so added loops have to lie inside the outer square.
  void Add(const QyArray<QyGePoint2d>& points) {
    GraphUnitOpt::stuLoop loop;
    loop.points = points;
    loops.push_back(loop);
    chains.push_back(points);
  }
  bool Run(const std::vector<KvHatchPatternLine>& definitions, std::vector<Kv::stuLineSeg>& out,
           const QyGeMatrix3d* plane = nullptr, double elevation = 0.0) const {
    return CHpCreate::GeneratePatternSegments(loops, chains, textBoxes, box[0], box[1], box[2],
                                              box[3], definitions, out, plane, elevation);
  }
};

// The horizontal pieces by their height, each as (x1, x2), in output order.
std::map<double, std::vector<std::pair<double, double>>> ByHeight(
    const std::vector<Kv::stuLineSeg>& segments) {
  // Heights are exact double keys. That works for horizontal families whose rows fall on whole
  // numbers, which later lookups such as rows.at(5.0) rely on.
  std::map<double, std::vector<std::pair<double, double>>> rows;
  for (const Kv::stuLineSeg& s : segments) {
    EXPECT_EQ(s.y1, s.y2);
    rows[s.y1].emplace_back(s.x1, s.x2);
  }
  return rows;
}

using Pieces = std::vector<std::pair<double, double>>;

// The sizes are compared first so that the loop cannot index past the end of want. A failed ASSERT
// here leaves only this helper; the calling test carries on.
void ExpectPieces(const Pieces& got, const Pieces& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << what << " piece " << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << what << " piece " << i;
  }
}

// Of the two sides that lie along the rows only one is drawn: offset 1 gives y = 0 to 9, offset -1
// gives y = 1 to 10. On the row y = 5 each loop border switches drawing on or off, so the inner
// island from 4.5 to 5.5 is filled again.
TEST(CHpCreate, ContinuousLinesFillTheSquareByTheEvenOddRule) {
  struct Case {
    const char* name;
    std::vector<QyArray<QyGePoint2d>> islands;
    double offsetY;
    std::vector<double> heights;  // rows drawn
    Pieces middle;                // the pieces of the row y = 5
  };
  const Case cases[] = {
      {"square", {}, 1.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 10}}},
      {"offset (0,-1) flips the normal", {}, -1.0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {{0, 10}}},
      {"island", {Square(4, 4, 6, 6)}, 1.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {{0, 4}, {6, 10}}},
      {"island in an island",
       {Square(4, 4, 6, 6), Square(4.5, 4.5, 5.5, 5.5)},
       1.0,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
       {{0, 4}, {4.5, 5.5}, {6, 10}}},
  };
  for (const Case& c : cases) {
    Hatch hatch;
    for (const auto& island : c.islands) hatch.Add(island);
    std::vector<Kv::stuLineSeg> out(3);  // emptied first
    ASSERT_TRUE(hatch.Run({Family(0, 0, c.offsetY)}, out)) << c.name;
    const auto rows = ByHeight(out);
    std::vector<double> heights;
    for (const auto& row : rows) heights.push_back(row.first);
    EXPECT_EQ(heights, c.heights) << c.name;
    // Stops here if the row is missing, since rows.at would throw.
    ASSERT_EQ(rows.count(5.0), 1u) << c.name;
    ExpectPieces(rows.at(5.0), c.middle, c.name);
    ExpectPieces(rows.at(c.heights.front()), Pieces{{0, 10}}, c.name);
  }
}

// The offset has no part along the lines, so all ten rows must show the same dashes, counted from
// x = 0.
TEST(CHpCreate, DashesAreAnchoredAtEachLinesOrigin) {
  Pieces halves;
  for (int k = 0; k < 10; ++k) halves.emplace_back(k, k + 0.5);
  halves.emplace_back(10, 10);  // the next dash starts exactly at the interval's end
  // Piece 12 runs from 9.25 to 9.75. Piece 13 would run from 10 to 10.5 and is clipped to the
  // zero-length piece (10, 10).
  Pieces gapFirst;
  // Period 0.75: the first drawn piece starts at 0.25; the last one starts at 10.
  for (int k = 0; k < 14; ++k)
    gapFirst.emplace_back(0.25 + 0.75 * k, std::min(0.75 + 0.75 * k, 10.0));
  struct Case {
    const char* name;
    std::vector<double> dashes;
    Pieces row;
  };
  const Case cases[] = {
      {"(0.5, -0.5)", {0.5, -0.5}, halves},
      {"(-0.25, 0.5)", {-0.25, 0.5}, gapFirst},
  };
  for (const Case& c : cases) {
    Hatch hatch;
    std::vector<Kv::stuLineSeg> out;
    ASSERT_TRUE(hatch.Run({Family(0, 0, 1, c.dashes)}, out)) << c.name;
    const auto rows = ByHeight(out);
    EXPECT_EQ(rows.size(), 10u) << c.name;
    for (const auto& row : rows) ExpectPieces(row.second, c.row, c.name);
  }
}

// The box covers x = 3 to 7 and y = 3 to 4. The row along its lower side loses that stretch while
// the row along its upper side stays whole, the same one-sided rule as for the square.
TEST(CHpCreate, TextBoxesInterruptTheLinesTheyCross) {
  Hatch hatch;
  hatch.textBoxes.push_back(Square(3, 3, 7, 4));
  // If this box were used, the row y = 1 would lose the stretch from 1 to 9.
  QyArray<QyGePoint2d> six = Square(1, 1, 9, 2);
  six.append(QyGePoint2d(1, 1));
  hatch.textBoxes.push_back(six);  // not four corners: ignored
  std::vector<Kv::stuLineSeg> out;
  ASSERT_TRUE(hatch.Run({Family(0, 0, 1)}, out));
  const auto rows = ByHeight(out);
  ExpectPieces(rows.at(3.0), {{0, 3}, {7, 10}}, "y = 3");
  ExpectPieces(rows.at(4.0), {{0, 10}}, "y = 4 meets the box only at its corners");
  ExpectPieces(rows.at(1.0), {{0, 10}}, "y = 1");
  ExpectPieces(rows.at(2.0), {{0, 10}}, "y = 2");
}

// Only the chains differ between the two hatches: one ring of five points against four chains of
// two points. The loops stay the same in both.
TEST(CHpCreate, EdgeChainsCutLikeOneClosedChain) {
  Hatch closed;
  Hatch edges;
  edges.chains.clear();
  const QyArray<QyGePoint2d> square = Square(0, 0, 10, 10);
  // The last edge ends at square[4], the repeated first corner.
  for (int k = 0; k < 4; ++k) {
    QyArray<QyGePoint2d> edge;
    edge.append(square[k]);
    edge.append(square[k + 1]);
    edges.chains.push_back(edge);
  }
  // The offset (-0.3, 0.3) is at right angles to the 45-degree lines, so they lie about 0.424
  // apart and meet the sides at slanted crossings. The second family adds dashes on vertical
  // lines.
  const std::vector<KvHatchPatternLine> definitions{Family(std::numbers::pi / 4, -0.3, 0.3),
                                                    Family(std::numbers::pi / 2, -1, 0, {2, -1})};
  std::vector<Kv::stuLineSeg> a, b;
  ASSERT_TRUE(closed.Run(definitions, a));
  ASSERT_TRUE(edges.Run(definitions, b));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].x1, b[i].x1, 1e-12);
    EXPECT_NEAR(a[i].y2, b[i].y2, 1e-12);
  }
}

// The first row runs from (0,0) to (10,0) and must arrive at (100,200) to (110,200). The elevation
// and the z part of the move do not show in the coordinates checked.
TEST(CHpCreate, ThePlaneMatrixCarriesTheSegments) {
  Hatch hatch;
  const QyGeMatrix3d move = QyGeMatrix3d::translation(QyGeVector3d(100, 200, 7));
  std::vector<Kv::stuLineSeg> out;
  ASSERT_TRUE(hatch.Run({Family(0, 0, 1)}, out, &move, 3.0));
  ASSERT_EQ(out.size(), 10u);
  EXPECT_EQ(out[0].x1, 100.0);
  EXPECT_EQ(out[0].y1, 200.0);
  EXPECT_EQ(out[0].x2, 110.0);
}

// The two elements put into out beforehand tell an early refusal from a run that found nothing,
// because a normal run empties the output first.
TEST(CHpCreate, NothingIsGeneratedWithoutLoopsOrForAFlatBox) {
  Hatch flat;
  flat.box[2] = flat.box[0];
  std::vector<Kv::stuLineSeg> out(2);
  EXPECT_FALSE(flat.Run({Family(0, 0, 1)}, out));
  EXPECT_EQ(out.size(), 2u) << "the output stays untouched";
  Hatch none;
  // The chains stay filled, so the missing loops alone cause the refusal.
  none.loops.clear();
  EXPECT_FALSE(none.Run({Family(0, 0, 1)}, out));
  EXPECT_EQ(out.size(), 2u);
}

// What counts is the part of the offset at right angles to the lines; it is zero for (1, 0) at
// angle 0 and for (1, 1) at 45 degrees. An offset of 0.001 takes 10,000 steps across the square
// and so 10,001 lines, of which the one on the top side draws nothing. An offset of 0.0009 would
// need over 11,000 lines.
TEST(CHpCreate, FamiliesThatCannotBeDrawnAreSkippedWhole) {
  struct Case {
    const char* name;
    KvHatchPatternLine family;
    bool drawn;
    size_t segments;
  };
  const Case cases[] = {
      {"offset along the lines", Family(0, 1, 0), false, 0},
      {"offset along 45-degree lines", Family(std::numbers::pi / 4, 1, 1), false, 0},
      {"not a number", Family(0, 0, NAN), false, 0},
      {"10,001 lines", Family(0, 0, 0.001), true, 10000},
      {"denser than 10,001 lines", Family(0, 0, 0.0009), false, 0},
      {"dashes too short", Family(0, 0, 1, {1e-10, -1e-10}), false, 0},
      {"only gaps", Family(0, 0, 1, {-0.5, -0.5}), false, 0},
  };
  for (const Case& c : cases) {
    Hatch hatch;
    std::vector<Kv::stuLineSeg> out;
    // Run reports false when its only family is skipped, but true below, where a second family is
    // drawn.
    EXPECT_EQ(hatch.Run({c.family}, out), c.drawn) << c.name;
    EXPECT_EQ(out.size(), c.segments) << c.name;
    // A family that is skipped does not stop the next one.
    out.clear();
    EXPECT_TRUE(hatch.Run({c.family, Family(0, 0, 1)}, out)) << c.name;
    EXPECT_EQ(out.size(), c.segments + 10) << c.name;
  }
}

// The cap holds for all families together. About twenty dashed rows reach it, and the vertical
// family, which would fit on its own, then finds no room.
TEST(CHpCreate, TheOutputStopsAt100001Segments) {
  // 10,001 lines of 5,000 dashes each: the first family fills the output and fails, and so
  // does the second.
  Hatch hatch(10000);
  std::vector<Kv::stuLineSeg> out;
  EXPECT_FALSE(hatch.Run({Family(0, 0, 1, {1, -1}), Family(std::numbers::pi / 2, -1, 0)}, out));
  EXPECT_EQ(out.size(), 100001u);
}

// The dashes repeat every 2 units, so 5.5 lies in the gap of the period from 4 to 6. Start goes to
// the drawn dash of that same period, 4 to 5, not to the next one.
TEST(CHpDash, NextDrawnDashStopsAfterTheLastPeriod) {
  const double dashes[] = {1.0, -1.0};
  CHpDash dash(dashes, 2, 2.0);
  dash.Start(5.5);
  EXPECT_EQ(dash.DashStart(), 4.0);
  EXPECT_EQ(dash.DashEnd(), 5.0);
  // Each period has one drawn dash, so every successful step moves on by one period and the steps
  // count the periods.
  int steps = 0;
  while (dash.NextDrawnDash()) ++steps;
  EXPECT_EQ(steps, CHpDash::kMaxPeriods);
}

}  // namespace
