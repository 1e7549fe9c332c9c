// Radius and diameter dimension blocks laid out against a fixed text box: every DIMFIT
// placement, the centre mark and its centre lines, lines forced inside, underlines and
// landings, leaders that grow to their least length, suppressed halves, the frame of a
// negative gap, and the prefixes of the two kinds.
#include "cadapi/dimension/KvDimRadialLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "cadapi/dimension/tests/DimGeometryRecorder.h"
#include "cadapi/dimension/DimensionData.h"

namespace {

// Arrows 1, text 1 high with a gap of 0.5: a 2 x 1 text measures 3.1 x 2.1 (gap and height
// scaled by 1.1 for the measuring).
DimGeometryVars PlainVars() {
  DimGeometryVars v;
  v.asz = 1;
  v.txt = 1;
  // The measured box adds the scaled gap, 0.55, on both sides: 2 + 1.1 = 3.1 wide and 1 + 1.1 =
  // 2.1 high. The half width of 1.55 turns up in most of the expected coordinates below.
  v.gap = 0.5;
  v.cen = 0.5;
  // Text is horizontal both inside and outside by default; rows that want it aligned with the line
  // clear the flag for that side.
  v.tih = 1;
  v.toh = 1;
  v.fit = 0;
  // Colours and line weights differ between the dimension line (1 and 13) and the centre mark (2
  // and 18), so a check can tell which settings an entity was drawn with.
  v.clrd = 1;
  v.clre = 2;
  v.lwd = 13;
  v.lwe = 18;
  return v;
}

DimensionData Radius(const QyGePoint3d& chord, const QyGePoint3d& text) {
  DimensionData d;
  // The 4 makes this a radius, with the prefix R; Diameter replaces it by 3, which gives D.
  d.typeFlags = 4 | 0x20;
  // For a radius the definition point is the centre, and the chord point lies on the circle.
  d.defPoint = QyGePoint3d(0, 0, 0);
  d.xLine1Point = d.defPoint;
  d.chordPoint = chord;
  // The wanted text point is stored in both fields, so they agree before the layout starts; the
  // layout then overwrites textPosition with the place it chose.
  d.xLine2Point = text;
  d.textPosition = text;
  return d;
}

DimensionData Diameter(const QyGePoint3d& chord, const QyGePoint3d& text) {
  DimensionData d = Radius(chord, text);
  d.typeFlags = 3 | 0x20;
  // For a diameter the definition point is the opposite end of the chord. Mirroring through the
  // origin keeps the centre at (0, 0), which the layout has to find again as the middle of the
  // two.
  d.defPoint = QyGePoint3d(-chord.x, -chord.y, 0);
  return d;
}

void ExpectPoint(const QyGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// One case of the table. set may change both the variables and the recorder's text size, and runs
// before the layout; set and check may be null. shape names the entities in the order they were
// emitted: L line, A arrow, T text, P point.
struct Row {
  const char* name;
  std::function<DimensionData()> make;
  std::function<void(DimGeometryVars&, DimGeometryRecorder&)> set;
  const char* shape;
  std::function<void(const DimensionData&, const DimGeometryRecorder&)> check;
};

// With radius 10, the 3.1 wide text and the arrow of 1 fit between centre and circle.
DimensionData FittingRadius() { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(5, 0, 0)); }

// The measured box becomes 30 + 1.1 = 31.1 wide, which fits inside neither the radius of 10 nor
// the diameter of 20.
void Wide(DimGeometryVars&, DimGeometryRecorder& h) { h.textWidth = 30; }

// One table of settings: the entities of the block in order, and what each setting changes.
TEST(KvDimRadialLayout, SettingsShapeTheBlock) {
  // The shapes are strict about order, and many checks index into the recorded entities, so
  // emitting something earlier or later in the layout shifts those indices.
  const Row rows[] = {
      {"DIMFIT 0, radius fits: the line is cut around the text at mid-radius", FittingRadius,
       nullptr, "LLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The text box covers 5 - 1.55 to 5 + 1.55, hence the cut at 3.45 and 6.55. The outer
         // piece starts at 9, where the arrow of length 1 with its tip at 10 ends.
         const auto lines = h.OfKind('L');
         ExpectPoint(lines[0].a, 0, 0);
         ExpectPoint(lines[0].b, 3.45, 0);
         ExpectPoint(lines[1].a, 9, 0);
         ExpectPoint(lines[1].b, 6.55, 0);
         EXPECT_EQ(lines[0].colour, 1);
         EXPECT_EQ(lines[0].lineWeight, 13);
         const RecordedEntity arrow = h.OfKind('A')[0];
         EXPECT_EQ(arrow.which, 2);
         ExpectPoint(arrow.a, 10, 0);
         EXPECT_NEAR(arrow.start, -std::numbers::pi, 1e-12);
         EXPECT_EQ(arrow.directionFlag, 1);
         ExpectPoint(h.Text()->a, 5, 0);
         EXPECT_EQ(h.Text()->height, 1);
         // The text is measured at 1.1 times its height but drawn at the plain height of 1.
         EXPECT_NEAR(h.measuredHeights[0], 1.1, 1e-12);
         EXPECT_EQ(h.measuredAttachments[0], 7);
         EXPECT_EQ(h.prefix, CString(_T("R")));
         EXPECT_EQ(d.measurement, 10);
         EXPECT_EQ(d.radius, 10);
         const auto points = h.OfKind('P');
         ExpectPoint(points[0].a, 0, 0);
         ExpectPoint(points[1].a, 10, 0);
         EXPECT_EQ(points[0].colour, 1);
       }},
      {"DIMFIT 0, diameter fits: two inside arrows, cut at the centre",
       [] { return Diameter(QyGePoint3d(10, 0, 0), QyGePoint3d(3, 0, 0)); }, nullptr, "LLAATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The text was asked for at x = 3 but is centred at 0, so the cut runs from -1.55 to
         // 1.55. The far half comes first, and the arrows keep the same order.
         const auto lines = h.OfKind('L');
         ExpectPoint(lines[0].a, -9, 0);
         ExpectPoint(lines[0].b, -1.55, 0);
         ExpectPoint(lines[1].a, 9, 0);
         ExpectPoint(lines[1].b, 1.55, 0);
         const auto arrows = h.OfKind('A');
         ExpectPoint(arrows[0].a, -10, 0);
         ExpectPoint(arrows[1].a, 10, 0);
         ExpectPoint(h.Text()->a, 0, 0);
         EXPECT_EQ(h.prefix, CString(_T("D")));
         EXPECT_EQ(d.measurement, 20);
         ExpectPoint(d.centre, 0, 0);
       }},
      {"DIMFIT 0, text wider than the radius: stub, text beyond it, centre mark", FittingRadius,
       Wide, "LLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The first two lines are the centre mark, reaching 0.5 either way. The third is the
         // stub: the outside arrow takes 10 to 11, and the stub runs one more arrow size to 12.
         const auto lines = h.OfKind('L');
         EXPECT_EQ(lines[0].colour, 2);
         EXPECT_EQ(lines[0].lineWeight, 18);
         ExpectPoint(lines[0].a, -0.5, 0);
         ExpectPoint(lines[0].b, 0.5, 0);
         ExpectPoint(lines[1].a, 0, 0.5);
         ExpectPoint(lines[1].b, 0, -0.5);
         ExpectPoint(lines[2].a, 11, 0);
         ExpectPoint(lines[2].b, 12, 0);
         EXPECT_EQ(h.OfKind('A')[0].directionFlag, 0);
         // The text starts where the stub ends, so its middle lies half its measured width further
         // out, at 27.55.
         ExpectPoint(d.textPosition, 12 + 31.1 / 2, 0);
       }},
      {"DIMTOFL puts the line inside instead of the mark", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tofl = 1;
         h.textWidth = 30;
       },
       "LLATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // The two lines of the mark are gone, and one line from the chord point to the centre
         // takes their place after the stub.
         const RecordedEntity inside = h.OfKind('L')[1];
         ExpectPoint(inside.a, 10, 0);
         ExpectPoint(inside.b, 0, 0);
       }},
      {"DIMTOFL on a diameter: both arrows and the far stub",
       [] { return Diameter(QyGePoint3d(10, 0, 0), QyGePoint3d(3, 0, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tofl = 1;
         h.textWidth = 30;
       },
       "LLLAATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         const auto lines = h.OfKind('L');
         ExpectPoint(lines[1].a, -11, 0);
         ExpectPoint(lines[1].b, -12, 0);
         ExpectPoint(lines[2].b, -10, 0);
       }},
      {"DIMCEN negative adds centre lines", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.cen = -0.5;
         h.textWidth = 30;
       },
       "LLLLLLLATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // After the two mark lines come four centre lines. Each starts at twice the mark size, 1,
         // which leaves a gap after the mark's end at 0.5, and runs past the circle by the mark
         // size, to 10.5.
         const auto lines = h.OfKind('L');
         ExpectPoint(lines[2].a, -10.5, 0);
         ExpectPoint(lines[2].b, -1, 0);
         ExpectPoint(lines[5].a, 0, -10.5);
       }},
      {"DIMCEN negative on a circle under twice the mark: no centre lines", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         // Twice the mark is 12, more than the radius of 10, so the centre lines would begin
         // outside the circle.
         v.cen = -6;
         h.textWidth = 30;
       },
       "LLLATPP", nullptr},
      {"DIMCEN 0 adds two zero-length marks", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.cen = 0;
         h.textWidth = 30;
       },
       "LLLATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // The mark is still emitted as two entities, each with both ends at one point, so the
         // entity count is the same as for a positive size.
         for (int i = 0; i < 2; ++i) EXPECT_EQ(h.entities[i].a.distanceTo(h.entities[i].b), 0);
       }},
      {"DIMTAD with horizontal outside text: the underline spans the text", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder& h) {
         v.tad = 1;
         h.textWidth = 30;
       },
       "LLLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The underline continues from the stub's end at 12 to 43.1, the full measured width. The
         // text is raised by half its height plus the gap, 0.5 + 0.5 = 1, and not by half the
         // measured box, 1.05.
         const RecordedEntity under = h.OfKind('L')[3];
         ExpectPoint(under.a, 12, 0);
         ExpectPoint(under.b, 12 + 31.1, 0);
         ExpectPoint(d.textPosition, 12 + 31.1 / 2, 1);
       }},
      {"DIMTAD with aligned text that fits: the line stays whole under the lifted text",
       FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder&) {
         // Both settings are needed here: with tih left at 1 the text would be horizontal inside,
         // and this row is about text aligned with its line.
         v.tad = 1;
         v.tih = 0;
       },
       "LATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         ExpectPoint(h.entities[0].a, 9, 0);
         ExpectPoint(h.entities[0].b, 0, 0);
         ExpectPoint(d.textPosition, 5, 1);
       }},
      {"negative DIMGAP frames the unrotated box", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.gap = -0.5; }, "LLATPPLLLL",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // The frame is the last four entities, after the points. Its sides are 3.1 and 2.1, the
         // same box as for a positive gap, so the sign selects the frame and the magnitude sets
         // the size.
         EXPECT_NEAR(h.entities[6].a.distanceTo(h.entities[6].b), 3.1, 1e-9);
         EXPECT_NEAR(h.entities[7].a.distanceTo(h.entities[7].b), 2.1, 1e-9);
         EXPECT_EQ(h.entities[9].colour, 1);
         EXPECT_EQ(h.entities[9].lineWeight, 13);
       }},
      {"DIMSD1 and DIMSD2 drop the line and arrows", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.sd1 = v.sd2 = 1; }, "TPP", nullptr},
      {"DIMSD1 on a diameter keeps the near half",
       [] { return Diameter(QyGePoint3d(10, 0, 0), QyGePoint3d(3, 0, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.sd1 = 1; }, "LATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // The suppressed half is the far one, which takes its line and its arrow with it; the
         // arrow that remains is number 2, at the chord point.
         ExpectPoint(h.entities[0].a, 9, 0);
         EXPECT_EQ(h.OfKind('A')[0].which, 2);
       }},
      {"text beyond the centre: leader through it, arrow at the opposite chord point",
       [] {
         // The text lies at 225 degrees, outside the arc from 0 to 90, but the opposite direction,
         // 45 degrees, is on the arc. The chord point therefore moves there, and the leader passes
         // through the centre.
         DimensionData d = Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(-5, -5, 0));
         d.extArcStartAngle = 0;
         d.extArcEndAngle = std::numbers::pi / 2;
         return d;
       },
       nullptr, "LLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         const double c = std::sqrt(0.5);
         ExpectPoint(h.entities[0].a, 9 * c, 9 * c);
         ExpectPoint(h.entities[0].b, -5, -5);
         // A landing to the left: the text reads from left to right.
         ExpectPoint(h.entities[1].b, -6, -5);
         ExpectPoint(d.chordPoint, 10 * c, 10 * c);
         // From the leader's end at -5 the landing takes 1 to the left and half the text another
         // 1.55, so the middle is at -7.55.
         ExpectPoint(d.textPosition, -5 - 1 - 1.55, -5);
       }},
      {"text outside the extension arc: the nearer arc end takes the chord point",
       [] {
         // Neither the text's direction, about -76 degrees, nor its opposite at about 104 degrees
         // lies on the arc. The end at 0 degrees is nearer, so the chord point goes there at the
         // unchanged radius, the square root of 98.
         DimensionData d = Radius(QyGePoint3d(7, 7, 0), QyGePoint3d(5, -20, 0));
         d.extArcStartAngle = 0;
         d.extArcEndAngle = std::numbers::pi / 2;
         return d;
       },
       nullptr, "LLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder&) {
         ExpectPoint(d.chordPoint, 9.899494936611665, 0);
       }},
      {"DIMFIT 3 puts the chord point in the text's direction",
       [] { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(0, 20, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.fit = 3; }, "LLLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The chord point turns from (10, 0) to (0, 10): the direction comes from the text and
         // the radius is kept.
         ExpectPoint(d.chordPoint, 0, 10);
         ExpectPoint(h.entities[2].a, 0, 11);
         ExpectPoint(h.entities[2].b, 0, 20);
         // A steep leader gets a horizontal landing DIMASZ long.
         ExpectPoint(h.entities[3].a, 0, 20);
         ExpectPoint(h.entities[3].b, 1, 20);
         // The text starts at the landing's end, 1, so its middle is at 1 + 1.55 = 2.55.
         ExpectPoint(d.textPosition, 2.55, 20);
         EXPECT_EQ(h.Text()->start, 0);
       }},
      {"DIMFIT 4 on a horizontal line: the leader stops at the text",
       [] { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(20, 5, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.fit = 4; }, "LLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The text point (20, 5) is projected onto the line through centre and chord point, which
         // gives (20, 0). The leader begins behind the arrow at 11 and stops at the near edge of
         // the text, 18.45.
         ExpectPoint(h.entities[2].a, 11, 0);
         ExpectPoint(h.entities[2].b, 20 - 1.55, 0);
         ExpectPoint(d.textPosition, 20, 0);
       }},
      {"DIMFIT 4 with DIMTAD on a horizontal line: the leader runs under the text",
       [] { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(20, 5, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) {
         v.fit = 4;
         v.tad = 1;
       },
       "LLLATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // With the text raised by 1 nothing blocks the line, so the leader goes on to the far
         // edge of the text at 21.55.
         ExpectPoint(h.entities[2].b, 20 + 1.55, 0);
         ExpectPoint(d.textPosition, 20, 1);
       }},
      {"DIMFIT 5 leaves the text where it is",
       [] { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(5, 3, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.fit = 5; }, "LATPP",
       [](const DimensionData& d, const DimGeometryRecorder& h) {
         // The box around y = 3 reaches down to 1.95, so it does not touch the line along y = 0,
         // and the line stays in one piece from the centre to the arrow.
         ExpectPoint(d.textPosition, 5, 3);
         ExpectPoint(h.entities[0].a, 0, 0);
         ExpectPoint(h.entities[0].b, 9, 0);
       }},
      {"DIMFIT 5 with the text over the line: the line opens around it",
       [] { return Radius(QyGePoint3d(10, 0, 0), QyGePoint3d(5, 0, 0)); },
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.fit = 5; }, "LLATPP",
       [](const DimensionData&, const DimGeometryRecorder& h) {
         // Here the first piece starts from the centre side and ends at the text, as with DIMFIT
         // 0, although the text was placed by the user.
         ExpectPoint(h.entities[0].b, 3.45, 0);
         ExpectPoint(h.entities[1].a, 9, 0);
         ExpectPoint(h.entities[1].b, 6.55, 0);
       }},
      {"a DIMFIT beyond 5 places nothing", FittingRadius,
       [](DimGeometryVars& v, DimGeometryRecorder&) { v.fit = 6; }, "TPP", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The description, variables and recorder are made anew for each row, because the layout
    // writes its results back into the description and the recorder accumulates entities.
    DimensionData d = row.make();
    DimGeometryVars v = PlainVars();
    DimGeometryRecorder host;
    if (row.set) row.set(v, host);
    ASSERT_EQ(LayoutRadialDimension(d, v, host), 1);
    EXPECT_EQ(host.Shape(), row.shape);
    EXPECT_TRUE(host.AllFinite());
    if (row.check) row.check(d, host);
  }
}

// A leader whose elbow would lie nearer the chord point than twice the arrow size grows to it,
// at every DIMSCALE.
TEST(KvDimRadialLayout, ShortLeadersGrowToTwiceTheArrowSize) {
  // The wanted text lies about 0.5 beyond the circle, less than two arrow sizes at any of these
  // scales. The leader starts behind the arrow at 10 + scale and is lengthened to 10 + 2 * scale;
  // at scale 2 it runs from 12 to 14.
  for (double scale : {1.0, 2.0, 0.5}) {
    DimensionData d = Radius(QyGePoint3d(0, 10, 0), QyGePoint3d(0.5, 10.5, 0));
    DimGeometryVars v = PlainVars();
    v.fit = 4;
    v.scale = scale;
    DimGeometryRecorder host;
    ASSERT_EQ(LayoutRadialDimension(d, v, host), 1);
    ASSERT_EQ(host.Shape(), "LLLLATPP") << scale;
    // Entities 0 and 1 are the centre mark, 2 is the leader and 3 its horizontal landing.
    const RecordedEntity& leader = host.entities[2];
    ExpectPoint(leader.a, 0, 10 + scale);
    ExpectPoint(leader.b, 0, 10 + 2 * scale);
    EXPECT_EQ(host.Text()->height, scale);
  }
  // Aligned text stands half its width further out, the leader stopping where it begins.
  DimensionData d = Radius(QyGePoint3d(0, 10, 0), QyGePoint3d(0.5, 10.5, 0));
  DimGeometryVars v = PlainVars();
  v.fit = 4;
  v.toh = 0;
  DimGeometryRecorder host;
  ASSERT_EQ(LayoutRadialDimension(d, v, host), 1);
  EXPECT_NEAR(host.entities[2].b.y, 12, 1e-9);
  // The leader ends at 12 and the text is centred 1.55 beyond it, at 13.55. Being aligned with the
  // vertical leader, it is turned by a quarter and needs no landing.
  ExpectPoint(d.textPosition, 0, 10 + 2 + 3.1 / 2);
  EXPECT_NEAR(host.Text()->start, std::numbers::pi / 2, 1e-12);
}

TEST(KvDimRadialLayout, RefusedEntitiesAndBlocksStopTheBuild) {
  // The fitting radius emits six entities, LLATPP, so failAfter from 0 to 5 makes each of them the
  // refused one in turn. The entity count shows that nothing more was added after the refusal.
  for (int failAfter = 0; failAfter < 6; ++failAfter) {
    DimensionData d = FittingRadius();
    DimGeometryRecorder host;
    host.failAfter = failAfter;
    EXPECT_EQ(LayoutRadialDimension(d, PlainVars(), host), 0) << failAfter;
    EXPECT_EQ(static_cast<int>(host.entities.size()), failAfter);
  }
  DimensionData d = FittingRadius();
  DimGeometryRecorder closed;
  // If the block does not open, the layout must return 0 before emitting anything.
  closed.blockOpens = false;
  EXPECT_EQ(LayoutRadialDimension(d, PlainVars(), closed), 0);
  EXPECT_TRUE(closed.entities.empty());
}

}  // namespace

namespace {

// A chord point on the centre (radius 0) and a text on the centre, under every placement and
// text setting: the block still gets its text and points, and no number in it is NaN.
TEST(KvDimRadialLayout, DegenerateCirclesStayFinite) {
  // The loops run 48 combinations. DIMFIT stops at 5, the last value that places a line and text.
  for (int fit = 0; fit <= 5; ++fit)
    for (int tad = 0; tad <= 1; ++tad)
      for (int toh = 0; toh <= 1; ++toh)
        for (bool diametric : {false, true}) {
          SCOPED_TRACE(testing::Message() << "fit " << fit << " tad " << tad << " toh " << toh
                                          << " diametric " << diametric);
          // Centre, chord point and text coincide, so there is no direction to normalise and each
          // division by a length would be by 0.
          DimensionData d = diametric ? Diameter(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0))
                                      : Radius(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0));
          DimGeometryVars v = PlainVars();
          v.fit = fit;
          v.tad = tad;
          v.toh = toh;
          v.cen = -0.5;
          DimGeometryRecorder host;
          ASSERT_EQ(LayoutRadialDimension(d, v, host), 1);
          EXPECT_TRUE(host.AllFinite()) << host.Shape();
          // A finite result is not sufficient, since an empty block would be finite too; the text
          // and both definition points must still be present.
          EXPECT_NE(host.Text(), nullptr);
          EXPECT_EQ(host.OfKind('P').size(), 2u);
        }
}

}  // namespace
