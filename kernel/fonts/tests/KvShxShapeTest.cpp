// The shape interpreter over definitions given as bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "base/core/KvNumeric.h"
#include "kernel/fonts/KvShxFile.h"
#include "kernel/fonts/tests/ShxFontWriter.h"
#include "kernel/fonts/tests/ShxRecords.h"

using namespace ShxTest;

namespace {

struct Generated {
  std::vector<Record> records;
  int width = -999;
  int extent = -999;
};

// Runs the interpreter over exactly the given bytes (name included), held in a block of
// their own size so that a read past them is caught.
Generated GenRaw(const Bytes& definition,
                 KvShxFile::ShxFileFormat format = KvShxFile::kShapeFormat) {
  std::unique_ptr<unsigned char[]> block(new unsigned char[definition.size()]);
  std::copy(definition.begin(), definition.end(), block.get());
  stuShxIndex index;
  index.code = 1;
  index.length = uint16_t(definition.size());
  KvShxFile file;
  stuShxPline* plines = nullptr;
  Generated out;
  EXPECT_TRUE(
      file.RealGenShape(block.get(), index, out.width, false, 2.0, format, plines, out.extent));
  out.records = Records(plines);
  stuShxData data;
  data.plines = plines;
  KvShxFile::FrreShxData(data);
  return out;
}

Generated Gen(const Bytes& commands, const std::string& name = "") {
  Shape shape;
  shape.name = name;
  shape.commands = commands;
  return GenRaw(Definition(shape));
}

Points Line(std::initializer_list<std::pair<double, double>> points) { return Points(points); }

}  // namespace

TEST(KvShxShape, DefaultQuestionMarkSkipsVerticalParts) {
  const Bytes glyph = {0x00, 0x02, 0x0E, 0x03, 0x02, 0x0E, 0x08, 0xFD, 0xF4, 0x0E, 0x04, 0x02, 0x54,
                       0x01, 0x12, 0x10, 0x1E, 0x1C, 0x1A, 0x1C, 0x02, 0x1C, 0x01, 0x1C, 0x02, 0x30,
                       0x0E, 0x03, 0x02, 0x0E, 0x08, 0xF9, 0xFA, 0x0E, 0x04, 0x02, 0x00};
  const Generated g = GenRaw(glyph);
  ASSERT_EQ(g.records.size(), 2u);
  EXPECT_EQ(g.records[0].points,
            Line({{0, 10}, {2, 12}, {4, 12}, {6, 10}, {6, 8}, {4, 6}, {4, 4}}));
  EXPECT_EQ(g.records[1].points, Line({{4, 2}, {4, 0}}));
  EXPECT_FALSE(g.records[0].isArc);
  EXPECT_EQ(g.records[0].pointType, 0);
  EXPECT_EQ(g.width, 10);
  EXPECT_EQ(g.extent, 6);
}

TEST(KvShxShape, VectorBytesMoveInSixteenDirections) {
  // Length 2 at scale 2: every half step of a direction stays a whole number.
  const int expected[16][2] = {{4, 0},  {4, 2},  {4, 4},  {2, 4},   {0, 4},   {-2, 4},
                               {-4, 4}, {-4, 2}, {-4, 0}, {-4, -2}, {-4, -4}, {-2, -4},
                               {0, -4}, {2, -4}, {4, -4}, {4, -2}};
  for (int d = 0; d < 16; ++d) {
    const Generated g = Gen({uint8_t(0x20 | d)});
    ASSERT_EQ(g.records.size(), 1u) << d;
    EXPECT_EQ(g.records[0].points, Line({{0, 0}, {double(expected[d][0]), double(expected[d][1])}}))
        << d;
    EXPECT_EQ(g.width, expected[d][0]) << d;
  }
}

TEST(KvShxShape, PenUpAndDownSplitStrokes) {
  const Generated g = Gen({0x02, 0x14, 0x01, 0x10, 0x02, 0x10, 0x01, 0x10});
  ASSERT_EQ(g.records.size(), 2u);
  EXPECT_EQ(g.records[0].points, Line({{0, 2}, {2, 2}}));
  EXPECT_EQ(g.records[1].points, Line({{4, 2}, {6, 2}}));
  EXPECT_EQ(g.width, 6);
}

TEST(KvShxShape, ScaleDivideAndMultiply) {
  struct Case {
    Bytes commands;
    double endX;
  };
  const Case cases[] = {
      {{0x04, 3, 0x10}, 6},           // times 3
      {{0x03, 2, 0x10}, 1},           // divided by 2
      {{0x03, 0, 0x10}, 2},           // a divisor 0 leaves the scale
      {{0x04, 0, 0x10, 0x10}, 0},     // a multiplier 0 makes every move zero
      {{0x03, 4, 0x04, 3, 0x10}, 1},  // 2 / 4 * 3 = 1.5, truncated
  };
  for (const Case& c : cases) {
    const Generated g = Gen(c.commands);
    ASSERT_FALSE(g.records.empty());
    EXPECT_EQ(g.records.back().points.back().first, c.endX);
  }
}

TEST(KvShxShape, PushAndPopPosition) {
  Generated g = Gen({0x05, 0x10, 0x10, 0x06, 0x14});
  ASSERT_EQ(g.records.size(), 2u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {2, 0}, {4, 0}}));
  EXPECT_EQ(g.records[1].points, Line({{0, 0}, {0, 2}}));
  EXPECT_EQ(g.width, 0);

  // A pop on an empty stack does nothing.
  g = Gen({0x06, 0x10});
  ASSERT_EQ(g.records.size(), 1u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {2, 0}}));
}

TEST(KvShxShape, DisplacementsSingleAndListed) {
  Generated g = Gen({0x08, 3, 0xFE});
  ASSERT_EQ(g.records.size(), 1u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {6, -4}}));

  g = Gen({0x09, 1, 1, 2, 0, 0, 0, 0x10});
  ASSERT_EQ(g.records.size(), 1u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {2, 2}, {6, 2}, {8, 2}}));
}

TEST(KvShxShape, NameBytesAreNotCommands) {
  // "A" would be a vector byte.
  const Generated g = Gen({0x10}, "A");
  ASSERT_EQ(g.records.size(), 1u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {2, 0}}));
}

TEST(KvShxShape, OctantFullCircleEndsWhereItStarted) {
  const Generated g = Gen({0x0A, 5, 0x00, 0x10});
  ASSERT_EQ(g.records.size(), 2u);
  const Record& arc = g.records[0];
  EXPECT_TRUE(arc.isArc);
  EXPECT_EQ(arc.pointType, 1);
  EXPECT_DOUBLE_EQ(arc.centreX, -10.0);
  EXPECT_NEAR(arc.centreY, 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(arc.radius, 10.0);
  EXPECT_NEAR(arc.startAngle, 0.0, 1e-12);
  EXPECT_NEAR(arc.endAngle, 2 * std::numbers::pi - 1e-7, 1e-12);
  ASSERT_GE(arc.points.size(), 3u);
  EXPECT_NEAR(arc.points.front().first, 0.0, 1e-9);
  EXPECT_NEAR(arc.points.back().first, 0.0, 1e-9);
  EXPECT_NEAR(arc.points.back().second, 0.0, 1e-9);
  for (const auto& p : arc.points) EXPECT_NEAR(std::hypot(p.first + 10.0, p.second), 10.0, 1e-9);
  // The pen goes on from the start point.
  EXPECT_EQ(g.records[1].points, Line({{0, 0}, {2, 0}}));
  EXPECT_EQ(g.width, 2);
  EXPECT_EQ(g.extent, 22);  // the circle reaches x = -20, the last stroke x = 2
}

TEST(KvShxShape, ClockwiseArcIsRecordedCounterClockwise) {
  // Clockwise from octant 1 over 4 octants, radius 1 (2 at scale 2).
  const Generated g = Gen({0x0A, 1, 0x94});
  ASSERT_EQ(g.records.size(), 1u);
  const Record& arc = g.records[0];
  EXPECT_NEAR(arc.startAngle, -135.0 * std::numbers::pi / 180.0, 1e-12);
  EXPECT_NEAR(arc.endAngle, 45.0 * std::numbers::pi / 180.0 - 1e-7, 1e-12);
  const double r2 = std::sqrt(2.0);
  EXPECT_NEAR(arc.centreX, -r2, 1e-12);
  EXPECT_NEAR(arc.centreY, -r2, 1e-12);
  // From the arc's end (where the pen stops) back to its start, turning counter-clockwise.
  EXPECT_NEAR(arc.points.front().first, -2 * r2, 1e-9);
  EXPECT_NEAR(arc.points.front().second, -2 * r2, 1e-9);
  EXPECT_NEAR(arc.points.back().first, 0.0, 1e-9);
  EXPECT_NEAR(arc.points.back().second, 0.0, 1e-9);
  for (size_t i = 1; i < arc.points.size(); ++i) {
    const double ax = arc.points[i - 1].first - arc.centreX,
                 ay = arc.points[i - 1].second - arc.centreY;
    const double bx = arc.points[i].first - arc.centreX, by = arc.points[i].second - arc.centreY;
    EXPECT_GT(ax * by - ay * bx, 0.0) << i;
  }
  EXPECT_EQ(g.width, -2);  // -2.83 truncated toward zero
}

TEST(KvShxShape, FractionalArcSweeps) {
  struct Case {
    Bytes commands;
    double startDeg;  // as recorded: the counter-clockwise start
    double endDeg;
  };
  const Case cases[] = {
      {{0x0B, 0, 0, 0, 3, 0x00}, 0.0, 315.0},       // octant count 0: 315 degrees
      {{0x0B, 0, 128, 0, 3, 0x00}, 0.0, 337.5},     // plus the end offset
      {{0x0B, 64, 64, 0, 3, 0x12}, 56.25, 101.25},  // one octant less with an end offset
      {{0x0B, 0, 0, 0, 3, 0x02}, 0.0, 90.0},        // two octants
      {{0x0B, 0, 0, 0, 3, 0x82}, -90.0, 0.0},       // clockwise: recorded from its end
      {{0x0B, 0, 0, 1, 0, 0x0A}, 0.0, 90.0},        // bit 3 of the count is not used
  };
  for (const Case& c : cases) {
    const Generated g = Gen(c.commands);
    ASSERT_EQ(g.records.size(), 1u);
    const Record& arc = g.records[0];
    EXPECT_TRUE(arc.isArc);
    EXPECT_NEAR(arc.startAngle, c.startDeg * std::numbers::pi / 180.0, 1e-12);
    EXPECT_NEAR(arc.endAngle, c.endDeg * std::numbers::pi / 180.0 - 1e-7, 1e-12);
  }
  EXPECT_DOUBLE_EQ(Gen({0x0B, 0, 0, 0, 3, 0x00}).records[0].radius, 6.0);
  EXPECT_DOUBLE_EQ(Gen({0x0B, 0, 0, 1, 0, 0x0A}).records[0].radius, 512.0);  // high byte first
}

TEST(KvShxShape, BulgeArcs) {
  // Bulge 0 is a plain displacement.
  EXPECT_EQ(Gen({0x0C, 3, 4, 0}).records[0].points, Gen({0x08, 3, 4}).records[0].points);

  // A half circle counter-clockwise passes below the chord.
  Generated g = Gen({0x0C, 10, 0, 127});
  ASSERT_EQ(g.records.size(), 1u);
  Record arc = g.records[0];
  EXPECT_NEAR(arc.centreX, 10.0, 1e-9);
  EXPECT_NEAR(arc.radius, 10.0, 1e-9);
  EXPECT_NEAR(arc.startAngle, std::numbers::pi, 1e-9);
  EXPECT_NEAR(arc.endAngle, 2 * std::numbers::pi - 1e-7, 1e-9);
  for (const auto& p : arc.points) EXPECT_LE(p.second, 1e-9);
  EXPECT_EQ(g.width, 20);

  // Clockwise: above the chord, recorded from the end.
  g = Gen({0x0C, 10, 0, 0x81});
  arc = g.records[0];
  EXPECT_NEAR(arc.startAngle, 0.0, 1e-9);
  EXPECT_NEAR(arc.endAngle, std::numbers::pi - 1e-7, 1e-9);
  for (const auto& p : arc.points) EXPECT_GE(p.second, -1e-9);
  EXPECT_NEAR(arc.points.front().first, 20.0, 1e-9);

  // A list of bulges ends with the pair 0, 0; the pen goes on after it.
  g = Gen({0x0D, 10, 0, 127, 10, 0, 0x81, 0, 0, 0x10});
  ASSERT_EQ(g.records.size(), 3u);
  EXPECT_TRUE(g.records[0].isArc);
  EXPECT_TRUE(g.records[1].isArc);
  EXPECT_EQ(g.records[2].points, Line({{40, 0}, {42, 0}}));

  // A bulge over no displacement is a zero move.
  g = Gen({0x0C, 0, 0, 127, 0x10});
  ASSERT_EQ(g.records.size(), 1u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {0, 0}, {2, 0}}));
}

TEST(KvShxShape, GetStartAngle) {
  EXPECT_EQ(KvShxFile::GetStartAngle(3, 4, 90, 0), 0.0);
  EXPECT_DOUBLE_EQ(KvShxFile::GetStartAngle(2, 0, 180, 127), 180.0);
  EXPECT_DOUBLE_EQ(KvShxFile::GetStartAngle(2, 0, 180, -127), 180.0);
  EXPECT_DOUBLE_EQ(KvShxFile::GetStartAngle(0, 2, 180, 127), -90.0);
  EXPECT_DOUBLE_EQ(KvShxFile::GetStartAngle(0, -2, 180, 127), 90.0);  // q < 0: plus a half turn
}

TEST(KvShxShape, VerticalOnlyPrefixConsumesTheNextCommand) {
  const Points straight = Line({{0, 0}, {2, 0}});
  const Bytes cases[] = {
      {0x0E, 0x0A, 5, 0x00, 0x10},                     // an arc's two bytes
      {0x0E, 0x0F, 0x14, 0x10},                        // 0x0F keeps the prefix for the next command
      {0x0E, 0x0D, 10, 0, 127, 5, 5, 10, 0, 0, 0x10},  // a whole bulge list
      {0x0E, 0x09, 1, 1, 2, 2, 0, 0, 0x10},            // a whole displacement list
      {0x0E, 0x0B, 1, 2, 3, 4, 5, 0x10},               // a fractional arc's five bytes
      {0x0E, 0x07, 0, 9, 0x10},                        // a subshape with its number after a 0
      {0x0E, 0x02, 0x10},                              // the pen stays down
      {0x0E, 0x0E, 0x10},                              // a second prefix is itself consumed
  };
  for (const Bytes& commands : cases) {
    const Generated g = Gen(commands);
    ASSERT_EQ(g.records.size(), 1u);
    EXPECT_EQ(g.records[0].points, straight);
  }
}

TEST(KvShxShape, LongPenDownRunContinuesInANewRecord) {
  Bytes commands = {0x09};
  for (int i = 0; i < 900; ++i) {
    commands.push_back(1);
    commands.push_back(0);
  }
  commands.push_back(0);
  commands.push_back(0);
  const Generated g = Gen(commands);
  ASSERT_EQ(g.records.size(), 2u);
  ASSERT_EQ(g.records[0].points.size(), size_t(KvShxFile::kMaxShapePoints));
  ASSERT_EQ(g.records[1].points.size(), 102u);
  // The second record starts where the first ends, so the stroke stays joined.
  EXPECT_EQ(g.records[1].points.front(), g.records[0].points.back());
  EXPECT_EQ(g.records[1].points.back(), std::make_pair(1800.0, 0.0));
  EXPECT_EQ(g.width, 1800);
  EXPECT_EQ(g.extent, 1800);
}

TEST(KvShxShape, OperandsCutShortEndTheShape) {
  // The definition ends inside the operands: nothing past its bytes is read.
  for (uint8_t op : {0x03, 0x04, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D}) {
    for (size_t extra = 0; extra < 5; ++extra) {
      Bytes def = {0x00, 0x10, op};
      for (size_t i = 0; i < extra; ++i) def.push_back(1);
      const Generated g = GenRaw(def);
      ASSERT_FALSE(g.records.empty()) << int(op);
      EXPECT_EQ(g.records[0].points[0], std::make_pair(0.0, 0.0));
    }
  }
  // A name without its 0 leaves nothing to interpret.
  const Generated g = GenRaw({'A', 'B', 'C'});
  EXPECT_TRUE(g.records.empty());
  EXPECT_EQ(g.width, 0);
}

TEST(KvShxShape, HugeScalesStayDefined) {
  Bytes commands;
  for (int i = 0; i < 300; ++i) {
    commands.push_back(0x04);
    commands.push_back(255);
  }
  const Bytes tail = {0x10, 0x0A, 1, 0x00, 0x0C, 10, 0, 127, 0x0B, 1, 2, 3, 4, 5, 0x03, 0, 0x1C};
  commands.insert(commands.end(), tail.begin(), tail.end());
  // 255 to the power 300 is no finite scale: the first vector's end lies beyond the integer
  // range and is held at its end; the arcs after it leave positions that are no number, which
  // become 0, and so do the width and the last stroke.
  const Generated g = Gen(commands);
  const double top = std::numeric_limits<int32_t>::max();
  ASSERT_EQ(g.records.size(), 2u);
  EXPECT_EQ(g.records[0].points, Line({{0, 0}, {top, 0}}));
  EXPECT_EQ(g.records[1].points, Line({{0, 0}, {0, 0}}));
  EXPECT_EQ(g.width, 0);
  EXPECT_EQ(g.extent, std::numeric_limits<int32_t>::max());
}

TEST(KvShxShape, BigFontShapesAdvanceByTwiceTheAscend) {
  Shape shape;
  shape.commands = {0x10};
  const Generated g = GenRaw(Definition(shape), KvShxFile::kBigfontFormat);
  EXPECT_EQ(g.width, 2);  // an unopened file has ascend 1
}

TEST(KvShxShape, ArcRecordsKeepTheFirst800Samples) {
  QyArray<QyGePoint2d> points;
  for (int i = 0; i < 900; ++i) points.append(QyGePoint2d(i, -i));
  KvShxFile file;
  stuShxPline* plines = nullptr;
  double maxX = 0, minX = 0;
  file.AddShxArcPointData(points, plines, maxX, minX, 1.0, 2.0, 3.0, 0.5, 1.5);
  const std::vector<Record> records = Records(plines);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].points.size(), 800u);
  EXPECT_EQ(records[0].points.back(), std::make_pair(799.0, -799.0));
  EXPECT_EQ(maxX, 799.0);
  EXPECT_TRUE(records[0].isArc);
  EXPECT_DOUBLE_EQ(records[0].endAngle, 1.5 - 1e-7);
  stuShxData data;
  data.plines = plines;
  KvShxFile::FrreShxData(data);

  // One sample (a radius of zero gives the centre alone) makes no record.
  QyArray<QyGePoint2d> centre;
  EXPECT_TRUE(file.DisperseArc(QyGePoint3d(4, 5, 0), 0.0, 0.0, 1.0, centre));
  ASSERT_EQ(centre.logicalLength(), 1);
  plines = nullptr;
  file.AddShxArcPointData(centre, plines, maxX, minX, 4, 5, 0, 0, 1);
  EXPECT_EQ(plines, nullptr);
}
