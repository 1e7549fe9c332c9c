// Angular dimension blocks laid out against a fixed text box: the sector that holds the arc
// point, the arc opened around the text or kept whole under lifted text, text sent outside with
// an arc extension and a leader, suppressed arrows and extension lines, the frame of a negative
// gap, and the degenerate radii that must never put NaN points into a block.
#include "cadapi/dimension/KvDimAngularLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "cadapi/dimension/tests/DimGeometryRecorder.h"
#include "cadapi/dimension/DimensionData.h"

namespace {

QyGePoint3d At(double angle, double distance) {
  return QyGePoint3d(distance * std::cos(angle), distance * std::sin(angle), 0);
}

// Sizes that keep the numbers readable: arrows 1, text 1 high, gap 0.5, radius 10.
DimGeometryVars PlainVars() {
  DimGeometryVars v;
  v.asz = 1;
  v.txt = 1;
  v.gap = 0.5;
  v.exo = 0.5;
  v.exe = 1;
  v.tih = 1;
  v.toh = 1;
  v.clrd = 1;
  v.clre = 2;
  v.clrt = 3;
  v.lwd = 13;
  v.lwe = 18;
  return v;
}

// A 3-point dimension at the origin from 0 to 90 degrees, arc point at radius 10 on 45.
DimensionData QuarterThreePoint(double arcAngle = std::numbers::pi / 4, double radius = 10) {
  DimensionData d;
  d.typeFlags = 5 | 0x20;
  d.chordPoint = QyGePoint3d(0, 0, 0);
  d.xLine1Point = QyGePoint3d(5, 0, 0);
  d.xLine2Point = QyGePoint3d(0, 5, 0);
  d.defPoint = At(arcAngle, radius);
  return d;
}

// A 2-line dimension: line 1 along 0 degrees from 1 to 10, line 2 along 60 degrees from 2 to
// 10; they cross at the origin.
DimensionData TwoLines(const QyGePoint3d& arcPoint) {
  DimensionData d;
  d.typeFlags = 2 | 0x20;
  d.angularPoints[0] = QyGePoint3d(1, 0, 0);
  d.angularPoints[1] = QyGePoint3d(10, 0, 0);
  d.angularPoints[2] = At(std::numbers::pi / 3, 2);
  d.angularPoints[3] = At(std::numbers::pi / 3, 10);
  d.arcPoint = arcPoint;
  return d;
}

double Normalized(double a) {
  a = std::fmod(a, 2 * std::numbers::pi);
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

TEST(KvDimAngularLayout, TwoLinesMeasureTheSectorOfTheArcPoint) {
  const double bounds[4] = {0, std::numbers::pi / 3, std::numbers::pi, 4 * std::numbers::pi / 3};
  const double angles[] = {std::numbers::pi / 6,
                           2 * std::numbers::pi / 3,
                           7 * std::numbers::pi / 6,
                           5 * std::numbers::pi / 3,
                           -1e-3,
                           1e-3,
                           std::numbers::pi + 1e-3,
                           std::numbers::pi - 1e-3};
  for (double angle : angles) {
    DimensionData d = TwoLines(At(angle, 8));
    DimGeometryRecorder host;
    host.textWidth = 1;
    host.textHeight = 0.5;
    ASSERT_EQ(LayoutAngularDimension(d, PlainVars(), 0, 1, host), 1) << angle;
    // The reference: the sector between the neighbouring line directions around atan2.
    const double w = Normalized(std::atan2(std::sin(angle), std::cos(angle)));
    double lo = bounds[3] - 2 * std::numbers::pi, hi = bounds[0];
    for (int i = 0; i < 3; ++i)
      if (w > bounds[i] && w < bounds[i + 1]) lo = bounds[i], hi = bounds[i + 1];
    if (w > bounds[3]) lo = bounds[3], hi = 2 * std::numbers::pi;
    EXPECT_NEAR(d.measurement, hi - lo, 1e-12) << angle;
    EXPECT_NEAR(host.formattedValue, hi - lo, 1e-12);
    // Every arc piece runs inside that sector.
    const auto arcs = host.OfKind('C');
    ASSERT_FALSE(arcs.empty());
    for (const RecordedEntity& arc : arcs) {
      EXPECT_NEAR(arc.radius, 8, 1e-12);
      for (double end : {arc.start, arc.end}) {
        double e = Normalized(end);
        if (e < lo) e += 2 * std::numbers::pi;
        EXPECT_GT(e, lo) << angle;
        EXPECT_LT(e, hi) << angle;
      }
    }
    EXPECT_TRUE(host.AllFinite());
  }
}

TEST(KvDimAngularLayout, ArcReachingALineLeavesOutThatExtensionLine) {
  // In the sector 0 to 60 the arc of radius 8 meets both segments: no extension lines.
  DimensionData inFront = TwoLines(At(std::numbers::pi / 6, 8));
  DimGeometryRecorder front;
  front.textWidth = 1;
  front.textHeight = 0.5;
  ASSERT_EQ(LayoutAngularDimension(inFront, PlainVars(), 0, 1, front), 1);
  EXPECT_EQ(front.Shape(), "TPPPPAACC");
  // Behind the crossing the arc misses both segments: two extension lines toward them.
  DimensionData behind = TwoLines(At(7 * std::numbers::pi / 6, 8));
  DimGeometryRecorder back;
  back.textWidth = 1;
  back.textHeight = 0.5;
  ASSERT_EQ(LayoutAngularDimension(behind, PlainVars(), 0, 1, back), 1);
  EXPECT_EQ(back.OfKind('L').size(), 2u);
  for (const RecordedEntity& line : back.OfKind('L')) {
    EXPECT_EQ(line.colour, 2);
    EXPECT_EQ(line.lineWeight, 18);
  }
  // Definition points: line 2 end, line 1 start, line 1 end, line 2 start.
  const auto points = back.OfKind('P');
  ASSERT_EQ(points.size(), 4u);
  EXPECT_NEAR(points[0].a.x, inFront.angularPoints[3].x, 1e-12);
  EXPECT_EQ(points[1].a.x, 1);
  EXPECT_EQ(points[2].a.x, 10);
  EXPECT_NEAR(points[3].a.y, inFront.angularPoints[2].y, 1e-12);
}

TEST(KvDimAngularLayout, ParallelLinesBuildNothing) {
  DimensionData d = TwoLines(QyGePoint3d(5, 5, 0));
  d.angularPoints[2] = QyGePoint3d(0, 1, 0);
  d.angularPoints[3] = QyGePoint3d(10, 1, 0);
  DimGeometryRecorder host;
  EXPECT_EQ(LayoutAngularDimension(d, PlainVars(), 0, 1, host), 0);
  EXPECT_TRUE(host.entities.empty());
}

TEST(KvDimAngularLayout, ThreePointsInTheLargerSectorMeasureTheRest) {
  DimensionData d = QuarterThreePoint(5 * std::numbers::pi / 4);
  DimGeometryRecorder host;
  ASSERT_EQ(LayoutAngularDimension(d, PlainVars(), 0, 1, host), 1);
  EXPECT_NEAR(d.measurement, 3 * std::numbers::pi / 2, 1e-12);
  // The default text stands in the middle of that sector, half a text height out.
  EXPECT_NEAR(d.textPosition.x, At(5 * std::numbers::pi / 4, 10.5).x, 1e-9);
  EXPECT_NEAR(d.textPosition.y, At(5 * std::numbers::pi / 4, 10.5).y, 1e-9);
}

// Degenerate radii: an arc point on the centre, arrows longer than the chord of the whole
// circle, and arrows between sqrt(2) and 2 radii (only the outside extension's angle fails).
TEST(KvDimAngularLayout, DegenerateRadiiGiveNoNaNPoints) {
  struct Row {
    const char* name;
    double radius, arrow;
  };
  const Row rows[] = {{"zero radius", 0, 1}, {"arrow over 2r", 1, 3}, {"arrow over 1.5r", 1, 1.6}};
  for (const Row& row : rows) {
    DimensionData d = QuarterThreePoint(std::numbers::pi / 4, row.radius);
    DimGeometryVars v = PlainVars();
    v.asz = row.arrow;
    v.tih = 0;
    DimGeometryRecorder host;
    host.textWidth = 6;
    ASSERT_EQ(LayoutAngularDimension(d, v, 0, 1, host), 1) << row.name;
    EXPECT_TRUE(host.AllFinite()) << row.name << ": " << host.Shape();
    EXPECT_TRUE(std::isfinite(d.textPosition.x) && std::isfinite(d.textPosition.y)) << row.name;
    if (row.radius == 0) {
      // No arc to carry pieces or arrows.
      EXPECT_TRUE(host.OfKind('C').empty()) << host.Shape();
      EXPECT_TRUE(host.OfKind('A').empty()) << host.Shape();
    } else {
      EXPECT_EQ(host.OfKind('A').size(), 2u) << row.name;
      EXPECT_FALSE(host.OfKind('C').empty()) << row.name;
    }
  }
}

// One table of settings: the entities of the block in order, and what each setting changes.
TEST(KvDimAngularLayout, SettingsShapeTheBlock) {
  struct Row {
    const char* name;
    std::function<void(DimGeometryVars&, DimGeometryRecorder&)> set;
    int dragStatus;
    const char* shape;
    std::function<void(const DimensionData&, const DimGeometryRecorder&)> check;
  };
  const Row rows[] = {
      {"default: the arc opens around the text", nullptr, 0, "TPPPAALLCC",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // Text on the default position, horizontal, DIMTXT high.
         EXPECT_NEAR(d.textPosition.x, At(std::numbers::pi / 4, 10.5).x, 1e-9);
         EXPECT_EQ(h.Text()->start, 0);
         EXPECT_EQ(h.Text()->height, 1);
         EXPECT_EQ(h.measuredAttachments.front(), 5);
         // Arrows at the arc ends, turned toward their tails.
         const auto arrows = h.OfKind('A');
         EXPECT_NEAR(arrows[0].a.x, 10, 1e-12);
         EXPECT_NEAR(arrows[1].a.y, 10, 1e-12);
         const double theta = std::acos(1 - 1.0 / 200);
         EXPECT_NEAR(arrows[0].start, std::numbers::pi / 2 + theta / 2 - std::numbers::pi, 1e-9);
         // Extension lines from eo off the points past the arc by DIMEXE.
         const auto lines = h.OfKind('L');
         EXPECT_NEAR(lines[0].a.x, 5.5, 1e-12);
         EXPECT_NEAR(lines[0].b.x, 11, 1e-12);
         // Arc pieces in DIMCLRD and DIMLWD, starting at the first arrow's tail.
         const auto arcs = h.OfKind('C');
         EXPECT_EQ(arcs[0].colour, 1);
         EXPECT_EQ(arcs[0].lineWeight, 13);
         EXPECT_NEAR(arcs[0].start, theta, 1e-9);
         EXPECT_NEAR(arcs[1].end, std::numbers::pi / 2 - theta, 1e-9);
         EXPECT_EQ(h.OfKind('P')[0].colour, 2);
       }},
      {"negative gap frames the text",
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.gap = -0.5; }, 0, "TPPPAALLCCLLLL",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // The frame is the box of text and doubled gap... measured with |gap| on each side.
         const auto lines = h.OfKind('L');
         EXPECT_NEAR(lines[2].a.distanceTo(lines[2].b), 3, 1e-9);
         EXPECT_NEAR(lines[3].a.distanceTo(lines[3].b), 2, 1e-9);
         for (int i = 2; i < 6; ++i) {
           EXPECT_EQ(lines[i].colour, 1);
           EXPECT_EQ(lines[i].lineWeight, 13);
         }
       }},
      {"DIMTAD 1 with aligned text: arc whole, text lifted by v",
       [](DimGeometryVars& v, DimGeometryRecorder&) {
         v.tad = 1;
         v.tih = 0;
       },
       0, "TPPPAALLC",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         EXPECT_NEAR(d.textPosition.distanceTo(QyGePoint3d(0, 0, 0)), 11.5, 1e-9);
         EXPECT_NEAR(h.Text()->start, -std::numbers::pi / 4, 1e-12);
       }},
      {"DIMTAD 0 with aligned text: arc cut",
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.tih = 0; }, 0, "TPPPAALLCC", nullptr},
      {"DIMSD1 and DIMSD2 drop both arrows",
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.sd1 = v.sd2 = 1; }, 0, "TPPPLLCC", nullptr},
      {"DIMSD1 drops the first arrow", [](DimGeometryVars& v, DimGeometryRecorder&) { v.sd1 = 1; },
       0, "TPPPALLCC",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         EXPECT_EQ(h.OfKind('A')[0].which, 2);
       }},
      {"DIMSE1 and DIMSE2 drop both extension lines",
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.se1 = v.se2 = 1; }, 0, "TPPPAACC", nullptr},
      {"DIMSCALE 2 doubles the sizes",
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.scale = 2; }, 0, "TPPPAALLCC",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         EXPECT_EQ(h.Text()->height, 2);
         EXPECT_NEAR(d.textPosition.distanceTo(QyGePoint3d(0, 0, 0)), 11, 1e-9);
         const auto lines = h.OfKind('L');
         EXPECT_NEAR(lines[0].a.x, 6, 1e-12);
         EXPECT_NEAR(lines[0].b.x, 12, 1e-12);
         const double theta = std::acos(1 - 4.0 / 200);
         EXPECT_NEAR(h.OfKind('C')[0].start, theta, 1e-9);
       }},
      {"wide text with DIMTMOVE 0 goes outside on a landing",
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tih = 0;
         h.textWidth = 20;
       },
       0, "TPPPAALLCCL",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         const double t = std::acos(1 - 1.0 / 100);
         const auto arcs = h.OfKind('C');
         // The extension runs from the leader start back to the first side.
         EXPECT_NEAR(arcs[1].start, -t, 1e-9);
         EXPECT_NEAR(arcs[1].end, 0, 1e-9);
         // The landing is DIMASZ long and horizontal, toward the left below the x axis.
         const RecordedEntity landing = h.OfKind('L')[2];
         EXPECT_NEAR(landing.a.distanceTo(landing.b), 1, 1e-12);
         EXPECT_EQ(landing.colour, 1);
         EXPECT_EQ(landing.lineWeight, 13);
         EXPECT_NEAR(landing.a.y, landing.b.y, 1e-12);
         EXPECT_NEAR(landing.a.x, 10 * std::cos(t), 1e-9);
         EXPECT_NEAR(d.textPosition.x, landing.b.x - 10.5, 1e-9);
         EXPECT_EQ(h.Text()->start, 0);
       }},
      {"wide text with DIMTMOVE 1 stays and cuts the arc",
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tih = 0;
         v.tmove = 1;
         h.textWidth = 20;
       },
       0, "TPPPAALLCC",
       [](const DimensionData& d, const DimGeometryRecorder&) {
         EXPECT_NEAR(d.textPosition.x, At(std::numbers::pi / 4, 10.5).x, 1e-9);
       }},
      {"wide text outside with DIMTAD 1 is underlined",
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tih = 0;
         v.tad = 1;
         h.textWidth = 20;
       },
       0, "TPPPAALLCCL",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         const RecordedEntity leader = h.OfKind('L')[2];
         // From the leader start past the landing under the whole text.
         EXPECT_NEAR(leader.a.distanceTo(leader.b), 1 + 21, 1e-9);
         EXPECT_NEAR(d.textPosition.y, leader.b.y + 1, 1e-9);
       }},
      {"dragged text off the arc leaves two stubs past the arrows",
       [](DimGeometryVars& v, DimGeometryRecorder&) {
         v.tih = 0;
         v.just = 3;  // the arc stays where it is
       },
       2, "TPPPAALLCC",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         EXPECT_NEAR(d.textPosition.distanceTo(QyGePoint3d(0, 0, 0)), 30, 1e-9);
         const double t1 = std::acos(1 - 1.0 / 200), t2 = std::acos(1 - 4.0 / 200);
         const auto arcs = h.OfKind('C');
         EXPECT_NEAR(arcs[0].start, std::numbers::pi / 2 - t1, 1e-9);
         EXPECT_NEAR(arcs[0].end, std::numbers::pi / 2 + t2, 1e-9);
         EXPECT_NEAR(arcs[1].start, -t2, 1e-9);
         EXPECT_NEAR(arcs[1].end, t1, 1e-9);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    DimensionData d = QuarterThreePoint();
    DimGeometryVars v = PlainVars();
    DimGeometryRecorder host;
    if (row.set) row.set(v, host);
    if (row.dragStatus == 2) d.textPosition = At(std::numbers::pi / 4, 30);
    ASSERT_EQ(LayoutAngularDimension(d, v, row.dragStatus, row.dragStatus == 2 ? 0 : 1, host), 1);
    EXPECT_EQ(host.Shape(), row.shape);
    EXPECT_TRUE(host.AllFinite());
    if (row.check) row.check(d, host);
  }
}

TEST(KvDimAngularLayout, RefusedEntitiesAndBlocksStopTheBuild) {
  for (int failAfter = 0; failAfter < 10; ++failAfter) {
    DimensionData d = QuarterThreePoint();
    DimGeometryRecorder host;
    host.failAfter = failAfter;
    EXPECT_EQ(LayoutAngularDimension(d, PlainVars(), 0, 1, host), 0) << failAfter;
    EXPECT_EQ(static_cast<int>(host.entities.size()), failAfter);
  }
  DimensionData d = QuarterThreePoint();
  DimGeometryRecorder closed;
  closed.blockOpens = false;
  EXPECT_EQ(LayoutAngularDimension(d, PlainVars(), 0, 1, closed), 0);
  EXPECT_TRUE(closed.entities.empty());
}

}  // namespace

namespace {

// Every point of a 3-point dimension on one spot, under every text setting and drag: the block
// gets its text and points, and no number in it is NaN.
TEST(KvDimAngularLayout, CollapsedDimensionsStayFinite) {
  for (int tad = 0; tad <= 3; ++tad)
    for (int tih = 0; tih <= 1; ++tih)
      for (int tmove = 0; tmove <= 2; ++tmove)
        for (int drag : {0, 2}) {
          SCOPED_TRACE(testing::Message() << "tad " << tad << " tih " << tih << " tmove " << tmove
                                          << " drag " << drag);
          DimensionData d;
          d.typeFlags = 5 | 0x20;
          DimGeometryVars v = PlainVars();
          v.tad = tad;
          v.tih = tih;
          v.toh = tih;
          v.tmove = tmove;
          DimGeometryRecorder host;
          ASSERT_EQ(LayoutAngularDimension(d, v, drag, drag == 2 ? 0 : 1, host), 1);
          EXPECT_TRUE(host.AllFinite()) << host.Shape();
          EXPECT_NE(host.Text(), nullptr);
          EXPECT_EQ(host.OfKind('P').size(), 3u);
          EXPECT_TRUE(host.OfKind('C').empty());
        }
}

}  // namespace
