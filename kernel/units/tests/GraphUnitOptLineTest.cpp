// Lines, polylines, owners, block references and the dashes of straight segments.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/space/stuBlockReferencePropery.h"

namespace {

using namespace buildertest;

class GraphUnitOptLine : public BuilderFixture {};

TEST_F(GraphUnitOptLine, ALineBecomesOneUnitWithOneBufferOfItsTwoEnds) {
  param.userValue = 0;
  param.visible = 1;
  // ReInitOpt comes first because it drops the display param along with the last unit; set the
  // other way round, the param would be lost before the line is drawn.
  builder->ReInitOpt(42);
  builder->SetDisplayParam(&param);
  builder->Line(QyGePoint2d(0, 0), QyGePoint2d(10, 5));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(unit, nullptr);
  // Two notions of kind are checked: the one coded in the unit's flags says what its data is, and
  // the object reached through the unit has a type of its own, 1 for lines.
  EXPECT_EQ(SpaceData::KindOf(unit->flags), SpaceData::kKindGraphUnitObject);
  EXPECT_EQ(unit->id, 42);
  EXPECT_EQ(unit->color.value, param.color.value);
  EXPECT_EQ(builder->GetLastGraphUnitData(), unit);
  EXPECT_EQ(KindOf(unit)->GetType(), 1);
  EXPECT_EQ(KindOf(unit)->GetLayerKey(), param.layer);
  const std::vector<std::vector<Seg>> buffers = LineBuffers(unit);
  ASSERT_EQ(buffers.size(), 1u);
  ASSERT_EQ(buffers[0].size(), 1u);
  EXPECT_EQ(buffers[0][0].x1, static_cast<float>(L(0)));
  EXPECT_EQ(buffers[0][0].y1, static_cast<float>(L(0)));
  EXPECT_EQ(buffers[0][0].x2, static_cast<float>(L(10)));
  EXPECT_EQ(buffers[0][0].y2, static_cast<float>(L(5)));
  // The unit's box is kept in whole logic units, unlike the floats of the buffer.
  EXPECT_EQ(unit->x1, static_cast<uint32_t>(L(0)));
  EXPECT_EQ(unit->x2, static_cast<uint32_t>(L(10)));
}

// Both lines are drawn under one ReInitOpt, which makes them parts of one entity. Each new unit is
// linked behind the last one in both directions.
TEST_F(GraphUnitOptLine, TheUnitsOfOneEntityAreChainedInCreationOrder) {
  builder->ReInitOpt(7);
  builder->SetDisplayParam(&param);
  builder->Line(QyGePoint2d(0, 0), QyGePoint2d(1, 0));
  SpaceData::stuGraphUnit* first = builder->GetLastGraphUnitData();
  builder->Line(QyGePoint2d(0, 1), QyGePoint2d(1, 1));
  SpaceData::stuGraphUnit* second = builder->GetLastGraphUnitData();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(first->next, second);
  EXPECT_EQ(second->prev, first);
  // Starting the next entity forgets the last unit, so its first unit isn't chained to those of
  // entity 7. The display param has to be set again too.
  builder->ReInitOpt(8);
  EXPECT_EQ(builder->GetLastGraphUnitData(), nullptr);
  EXPECT_EQ(builder->GetDisplayParam(), nullptr);
}

TEST_F(GraphUnitOptLine, EndsCloserThanTheMinimumAreMovedApartAndStayALine) {
  // The ends are 0.00005 document units apart, about 0.05 logic units. The unit must still have
  // type 1, not the type 5 of a point.
  builder->Line(QyGePoint2d(1, 1), QyGePoint2d(1.00005, 1));
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(KindOf(unit)->GetType(), 1);
}

TEST_F(GraphUnitOptLine, EndsEqualUnderTheGlobalToleranceMakeAPoint) {
  // The tolerance is global state. It is put back right after the call and before the assertions,
  // because a failing ASSERT leaves the function and would carry the changed value into later
  // tests.
  const QyGeTol saved = QyGeContext::gTol;
  QyGeContext::gTol = QyGeTol(1e-3);
  builder->Line(QyGePoint2d(3, 4), QyGePoint2d(3, 4));
  QyGeContext::gTol = saved;
  SpaceData::stuGraphUnit* unit = OnlyUnit();
  ASSERT_NE(KindOf(unit), nullptr);
  EXPECT_EQ(KindOf(unit)->GetType(), 5);
  // A point has type 5 both as the unit's kind and as its buffer.
  EXPECT_EQ(CountBuffers(unit, 5), 1);
}

TEST_F(GraphUnitOptLine, ALineOutsideTheLogicRangeLeavesNothing) {
  builder->Line(QyGePoint2d(1e6, 1e6), QyGePoint2d(1e6 + 5, 1e6));
  EXPECT_TRUE(Units().empty());
  // The builder must not keep a pointer to a unit that never came to be, or the next unit would be
  // chained to it.
  EXPECT_EQ(builder->GetLastGraphUnitData(), nullptr);
}

// The builder marks a line kind whose first segment, as stored, lies in the unit's box grown by
// the margin; a crossing rectangle holding that grown box then takes the unit without reading
// its buffers. Kinds whose crossing test is not a segment's are never marked.
TEST_F(GraphUnitOptLine, TheBuilderMarksLineUnitsWhoseGeometryLiesInTheirBox) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; all they need comes
    // in through the builder.
    void (*draw)(GraphUnitOpt&);
    bool marked;
  };
  const Case cases[] = {
      {"segment", [](GraphUnitOpt& b) { b.Line(QyGePoint2d(1.3, 2.7), QyGePoint2d(-8.1, 9.9)); },
       true},
      {"segment near the top of the logic range",
       [](GraphUnitOpt& b) { b.Line(QyGePoint2d(524000.3, 1), QyGePoint2d(524287.9, 3.3)); }, true},
      {"short segment", [](GraphUnitOpt& b) { b.Line(QyGePoint2d(1, 1), QyGePoint2d(1.00005, 1)); },
       true},
      {"polyline",
       [](GraphUnitOpt& b) {
         b.Lines(std::vector<QyGePoint2d>{{0, 0}, {4, 1}, {2, 7}}, false, false);
       },
       true},
      {"circle", [](GraphUnitOpt& b) { b.circle(QyGePoint3d(5, 5, 0), 3.0); }, true},
      {"point",
       [](GraphUnitOpt& b) {
         // The tolerance is changed inside the lambda and restored there, so the cases after this
         // one draw with the usual value.
         const QyGeTol saved = QyGeContext::gTol;
         QyGeContext::gTol = QyGeTol(1e-3);
         b.Line(QyGePoint2d(3, 4), QyGePoint2d(3, 4));
         QyGeContext::gTol = saved;
       },
       false},
      {"segment cut at the border of the logic range",
       [](GraphUnitOpt& b) { b.Line(QyGePoint2d(0, 0), QyGePoint2d(1e6, 0.5)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again in each pass, since the fixture is rebuilt at the end of the loop.
    param.unitFlags = 0x20000;  // a display order, which selection asks for
    c.draw(*builder);
    SpaceData::stuGraphUnit* unit = builder->GetLastGraphUnitData();
    ASSERT_NE(unit, nullptr);
    // The stored mark is turned into a bool before the comparison, so its exact nonzero value
    // doesn't matter.
    EXPECT_EQ(unit->geometryInBox != 0, c.marked);
    // Marked or not, a rectangle holding the grown box crosses the unit.
    const double m = SpaceData::c_uiGeometryMargin;
    // The search must give one hit in both cases: the mark may only shorten the way to the answer,
    // not change it.
    std::vector<int64_t> ids;
    Space()->GetIds(unit->x1 - m, unit->y1 - m, unit->x2 + m, unit->y2 + m, SpaceData::kGetCross,
                    ids);
    EXPECT_EQ(ids.size(), 1u);
    // Rebuilding the fixture empties the space, so the count of one id belongs to the current
    // case. SetUp follows at once because the framework calls TearDown once more after the last
    // pass.
    TearDown();
    SetUp();
  }
}

// A falling selection line is picked where it runs and not along the other diagonal of its
// box, in three-dimensional space data as in the plane.
TEST_F(GraphUnitOptLine, AFallingSelectionLineIsPickedWhereItRunsInEitherSpace) {
  // A crossing rectangle in document units and the number of ids it should find. Each is 2 units
  // wide and high around its probe point.
  struct Pick {
    const char* what;
    double x1, y1, x2, y2;
    size_t found;
  };
  // From (10, 70) down to (90, 10): at x = 20 the line is at 62.5, the other diagonal at 17.5.
  const Pick picks[] = {
      {"on the line", 19, 61.5, 21, 63.5, 1},
      {"on the other diagonal", 19, 16.5, 21, 18.5, 0},
      {"on the line's other end", 79, 16.5, 81, 18.5, 1},
  };
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "three-dimensional" : "two-dimensional");
    // The mode is chosen while the space is still empty, before the line goes in.
    Space()->Set3dMode(deep);
    if (deep) {
      // Depth is kept in the space too: the plane of the drawing lies where plane units
      // lie, one logic unit up, where a plan search looks.
      QyGeMatrix3d m = QyGeMatrix3d::scaling(kScale);
      m(0, 3) = m(1, 3) = kCentre;
      m(2, 3) = 1.0;
      View()->SetDToL(m);
    }
    param.unitFlags = 0x20000;  // a display order, which selection asks for
    // Param is filled first, then the entity is started, then param is handed over; ReInitOpt
    // after SetDisplayParam would leave the builder without one.
    builder->ReInitOpt(6);
    builder->SetDisplayParam(&param);
    builder->SelectLine(QyGePoint2d(10, 70), QyGePoint2d(90, 10));
    ASSERT_NE(builder->GetLastGraphUnitData(), nullptr);
    for (const Pick& pick : picks) {
      std::vector<int64_t> ids;
      // The line falls by 0.75 per unit. At x = 80 it is at 70 - 0.75 * 70 = 17.5, inside the
      // third rectangle, while at x = 20 the second rectangle touches only the box. A search that
      // stopped at the box would find all three.
      Space()->GetIds(L(pick.x1), L(pick.y1), L(pick.x2), L(pick.y2), SpaceData::kGetCross, ids);
      EXPECT_EQ(ids.size(), pick.found) << pick.what;
    }
    TearDown();
    SetUp();
  }
}

TEST_F(GraphUnitOptLine, PolylinesNeedTwoPoints) {
  // One point has no segment, so nothing is made. Two points make one segment, and OnlyUnit
  // further down also shows that the refused call left no unit behind.
  builder->Lines(std::vector<QyGePoint2d>{QyGePoint2d(0, 0)}, true, false);
  EXPECT_TRUE(Units().empty());
  builder->Lines(std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(2, 3)}, true, false);
  const std::vector<std::vector<Seg>> buffers = LineBuffers(OnlyUnit());
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0].size(), 1u);
}

// A polyline longer than a buffer holds runs on from one buffer into the next: every segment
// starts where the one before ended, each point in its place, in 2d and in 3d.
TEST_F(GraphUnitOptLine, ALongPolylineRunsOnAcrossItsBuffers) {
  std::vector<QyGePoint2d> flat;
  std::vector<QyGePoint3d> raised;
  for (int i = 0; i < 6000; ++i) {
    // The y values jump between neighbours: 0, 0.7, 0.1, 0.8 and so on. Two points in a row never
    // share a height, so a point repeated or skipped at a buffer's edge shows up.
    flat.emplace_back(i * 0.01, (i * 7 % 13) * 0.1);
    raised.emplace_back(i * 0.01, (i * 7 % 13) * 0.1, 1.0);
  }
  // Separate ids for the flat and the raised polyline; both have the same x and y, so one list of
  // expected points serves for both units.
  builder->ReInitOpt(2);
  builder->SetDisplayParam(&param);
  builder->Lines(flat, false, false);
  builder->ReInitOpt(3);
  builder->SetDisplayParam(&param);
  builder->Lines(raised, false, false);
  const std::vector<SpaceData::stuGraphUnit*> units = Units();
  ASSERT_EQ(units.size(), 2u);
  for (const SpaceData::stuGraphUnit* unit : units) {
    SCOPED_TRACE(unit->id);
    const std::vector<std::vector<Seg>> buffers = LineBuffers(unit);
    ASSERT_EQ(buffers.size(), 3u);
    EXPECT_EQ(buffers[0].size(), 2560u);
    EXPECT_EQ(buffers[1].size(), 2560u);
    // 6000 points give 5999 segments: two full buffers of 2560 and the remaining 879.
    EXPECT_EQ(buffers[2].size(), 5999u - 5120u);
    // The index runs on over all buffers and isn't reset. Segment 2560, the first of the second
    // buffer, must therefore start at point 2560, where segment 2559 ended.
    size_t k = 0;
    for (const std::vector<Seg>& buffer : buffers) {
      for (const Seg& s : buffer) {
        ASSERT_EQ(s.x1, static_cast<float>(L(flat[k].x))) << k;
        ASSERT_EQ(s.y1, static_cast<float>(L(flat[k].y))) << k;
        ASSERT_EQ(s.x2, static_cast<float>(L(flat[k + 1].x))) << k;
        ASSERT_EQ(s.y2, static_cast<float>(L(flat[k + 1].y))) << k;
        ++k;
      }
    }
  }
}

TEST_F(GraphUnitOptLine, The3dExtentsHoldTheTrueRangeOfZ) {
  double minX, minY, minZ, maxX, maxY, maxZ;
  // In each axis the smallest and the largest value come from different points: z has -3 in the
  // second and 9 in the third. Every point has to be compared in all three axes.
  builder->GetLinesExtents(std::vector<QyGePoint3d>{{1, 2, 5}, {-1, 4, -3}, {0, 0, 9}}, minX, minY,
                           minZ, maxX, maxY, maxZ);
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(maxX, 1);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxY, 4);
  EXPECT_EQ(minZ, -3);
  EXPECT_EQ(maxZ, 9);
}

// --- The dash test ---

struct SpaceCase {
  double logicSpace;
  bool dashed;       // the builders draw dashes
  bool askedDashed;  // TestCurrentIsDrawDashedLine
};

class GraphUnitOptDashTest : public BuilderFixture,
                             public ::testing::WithParamInterface<SpaceCase> {};

// The two questions treat the limit differently. At exactly 4096 logic units the builders already
// draw dashes, while TestCurrentIsDrawDashedLine still says no; only above the limit do both
// agree.
TEST_P(GraphUnitOptDashTest, TheLimitIsIncludedByTheBuildersOnly) {
  const SpaceCase& c = GetParam();
  param.dashes = {1, -1};
  // The parameter is in document units and the limit in logic units, so the case is divided by the
  // scale: 4096 / 1024 = 4.
  param.lineTypeSpace = c.logicSpace / kScale;
  EXPECT_EQ(builder->IsCreateDashed(), c.dashed);
  EXPECT_EQ(builder->TestCurrentIsDrawDashedLine(), c.askedDashed);
  builder->Lines(std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(100, 0)}, true, false);
  // Dashed: 50 dashes of 1024 logic units and the piece that ends the line; solid: one
  // segment.
  EXPECT_EQ(AllSegments(OnlyUnit()).size(), c.dashed ? 51u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Limits, GraphUnitOptDashTest,
                         ::testing::Values(SpaceCase{4095.9, false, false},
                                           SpaceCase{4096.0, true, false},
                                           SpaceCase{4096.5, true, true}),
                         [](const ::testing::TestParamInfo<SpaceCase>& info) {
                           // Multiplying by ten keeps one decimal in the name: 4096.0 and 4096.5
                           // become Space40960 and Space40965. Without it both would get the same
                           // name, and a test name can't contain a dot.
                           return "Space" +
                                  std::to_string(static_cast<int>(info.param.logicSpace * 10));
                         });

TEST_F(GraphUnitOptLine, NoPatternNoDashes) {
  // The spacing is far above the limit of 4 document units, so the lack of a pattern alone decides
  // the answer.
  param.lineTypeSpace = 100.0;
  EXPECT_FALSE(builder->IsCreateDashed());
  EXPECT_FALSE(builder->TestCurrentIsDrawDashedLine());
}

TEST_F(GraphUnitOptLine, ADashedLineStartsWithItsFirstGap) {
  // Positive entries are dashes and negative ones gaps. The pattern opens with a gap from 0 to 1,
  // then draws 1 to 3, and repeats every 3 units.
  param.dashes = {-1, 2};
  param.lineTypeSpace = 10.0;
  builder->Line(QyGePoint2d(0, 0), QyGePoint2d(20, 0));
  const std::vector<Seg> segs = AllSegments(OnlyUnit());
  ASSERT_FALSE(segs.empty());
  EXPECT_EQ(segs[0].x1, static_cast<float>(L(1)));
  EXPECT_EQ(segs[0].x2, static_cast<float>(L(3)));
  // Gaps stay empty: no piece covers (0, 1) or (3, 4).
  for (const Seg& s : segs) {
    // An overlap check with strict comparisons: a piece that only touches the gap passes. The dash
    // from 1 to 3 starts at L(1), which is not less than L(1), so it isn't counted as covering (0,
    // 1).
    EXPECT_FALSE(s.x1 < L(1) && s.x2 > L(0)) << s.x1;
    EXPECT_FALSE(s.x1 < L(4) && s.x2 > L(3)) << s.x1;
  }
}

TEST_F(GraphUnitOptLine, TheDashWalkStartsAtTheLeftEnd) {
  // Ends are passed from right to left, yet the first stored x must be the left one. Ends are in
  // logic units, the pattern in document units: 10 becomes 10240.
  const std::vector<double> pattern{10, -5};
  SpaceData::stuDashedLineProperyUnit* last = nullptr;
  SpaceData::stuDashedLinePropery* prop =
      builder->CreateDashedLine(kCentre + 90000, kCentre, kCentre, kCentre, &pattern, false, &last);
  ASSERT_NE(prop, nullptr);
  ASSERT_NE(prop->first, nullptr);
  // The last argument returns the final unit of the list. With a single unit it equals the first.
  EXPECT_EQ(last, prop->first);
  EXPECT_EQ(prop->first->x[0], static_cast<uint32_t>(kCentre));
  EXPECT_EQ(prop->first->x[1], static_cast<uint32_t>(kCentre + 10240));
  // The pattern repeats every 15360 units, so the last dash ends at 87040 and the segment's end at
  // 90000 falls into a gap. The run is still closed by a piece that reaches the end.
  EXPECT_EQ(prop->first->x[prop->first->count - 1], static_cast<uint32_t>(kCentre + 90000));
  // CreateDashedLine hands its result to the caller, who has to free it.
  SpaceData::FreePropDataDashedLine(prop);
}

TEST_F(GraphUnitOptLine, AShortSegmentIsNullOrOneSolidRun) {
  const std::vector<double> pattern{1, -1};
  // Each side is 4095 and the diagonal about 5791, and the segment still counts as short. The
  // sixth argument decides what that means: null when false, a solid run of two points when true.
  EXPECT_EQ(builder->CreateDashedLine(kCentre, kCentre, kCentre + 4095, kCentre + 4095, &pattern,
                                      false, nullptr),
            nullptr);
  SpaceData::stuDashedLineProperyUnit* last = nullptr;
  SpaceData::stuDashedLinePropery* prop = builder->CreateDashedLine(
      kCentre, kCentre, kCentre + 4095, kCentre + 4095, &pattern, true, &last);
  ASSERT_NE(prop, nullptr);
  ASSERT_EQ(RunsOf(prop->first).size(), 1u);
  EXPECT_EQ(prop->first->count, 2u);
  EXPECT_EQ(last, prop->first);
  SpaceData::FreePropDataDashedLine(prop);
}

TEST_F(GraphUnitOptLine, APatternWithoutFiniteLengthsDrawsTheSegmentSolid) {
  // NaN compares false with everything, so a walk that adds it could never tell that it has
  // reached the end. The whole segment has to come back as one run of two points.
  const std::vector<double> pattern{std::nan(""), -1};
  SpaceData::stuDashedLinePropery* prop = builder->CreateDashedLine(
      kCentre, kCentre, kCentre + 90000, kCentre, &pattern, false, nullptr);
  ASSERT_NE(prop, nullptr);
  ASSERT_EQ(RunsOf(prop->first).size(), 1u);
  EXPECT_EQ(prop->first->count, 2u);
  EXPECT_EQ(prop->first->x[1], static_cast<uint32_t>(kCentre + 90000));
  SpaceData::FreePropDataDashedLine(prop);
}

TEST_F(GraphUnitOptLine, ASegmentOutsideTheRangeHasNoDashes) {
  const std::vector<double> pattern{1, -1};
  // The flag that gives a short segment its solid run doesn't help here: outside the range the
  // result is null, and there is nothing to free.
  EXPECT_EQ(builder->CreateDashedLine(-5e6, -5e6, -1e6, -5e6, &pattern, true, nullptr), nullptr);
}

TEST_F(GraphUnitOptLine, BeyondTheStepLimitTheRestOfTheSegmentIsSolid) {
  const std::vector<double> pattern{1, -1};  // 1024 logic units each
  // The segment spans about 3906 pattern entries, well beyond the limit. The walk stops after 2000
  // of them, at 2000 * 1024 = 2048000 logic units.
  SpaceData::stuDashedLinePropery* prop = builder->CreateDashedLine(
      kCentre, kCentre, kCentre + 4000000, kCentre, &pattern, false, nullptr);
  ASSERT_NE(prop, nullptr);
  const std::vector<RunView> runs = RunsOf(prop->first);
  ASSERT_EQ(runs.size(), 1u);
  // 2000 steps: 1000 dashes, then the rest in one piece.
  ASSERT_EQ(runs[0].count, 2002u);
  // Points are stored in pairs, two for each dash. The 1000 dashes use the indices 0 to 1999, and
  // the solid rest takes 2000 and 2001.
  EXPECT_EQ(runs[0].x[2000], static_cast<uint32_t>(kCentre + 2000 * 1024));
  EXPECT_EQ(runs[0].x[2001], static_cast<uint32_t>(kCentre + 4000000));
  SpaceData::FreePropDataDashedLine(prop);
}

struct PolylineDashCase {
  bool continueDashed;
  std::vector<double> expectedXs;  // dash ends in document x
};

class GraphUnitOptPolylineDash : public BuilderFixture,
                                 public ::testing::WithParamInterface<PolylineDashCase> {};

TEST_P(GraphUnitOptPolylineDash, ThePatternRunsOnOrRestartsAtVertices) {
  param.dashes = {2, -2};
  // A spacing of 10 document units is 10240 logic units, above the limit, so the dashes really are
  // drawn.
  param.lineTypeSpace = 10.0;
  builder->Lines(std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(5, 0), QyGePoint2d(10, 0)},
                 true, GetParam().continueDashed);
  std::vector<double> xs;
  for (const Seg& s : AllSegments(OnlyUnit())) {
    // Converted back to document units and listed in pairs, start and end of each dash, to match
    // expectedXs.
    xs.push_back(D(s.x1));
    xs.push_back(D(s.x2));
  }
  EXPECT_EQ(xs, GetParam().expectedXs);
}

// The vertex at x = 5 cuts the dash that began at 4. When continued, the next segment draws the 1
// unit still owed, 5 to 6, then leaves the gap 6 to 8. When restarted, it begins a new dash of 2,
// from 5 to 7, and leaves 7 to 9 empty.
INSTANTIATE_TEST_SUITE_P(Vertices, GraphUnitOptPolylineDash,
                         ::testing::Values(PolylineDashCase{true, {0, 2, 4, 5, 5, 6, 8, 10}},
                                           PolylineDashCase{false, {0, 2, 4, 5, 5, 7, 9, 10}}),
                         [](const ::testing::TestParamInfo<PolylineDashCase>& info) {
                           return std::string(info.param.continueDashed ? "Continued"
                                                                        : "Restarted");
                         });

TEST_F(GraphUnitOptLine, VisibleStretchesOfAPolylineBecomeRuns) {
  double minX, minY, maxX, maxY;
  // In, out beyond the left border of the logic range, and in again.
  SpaceData::stuLinesPropery* prop =
      builder->CreateLines({QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(-600000, 0),
                            QyGePoint2d(20, 0), QyGePoint2d(30, 0)},
                           minX, minY, maxX, maxY);
  ASSERT_NE(prop, nullptr);
  const std::vector<RunView> runs = RunsOf(prop->first);
  ASSERT_EQ(runs.size(), 2u);
  // The first run holds the points for x = 0 and 10 and the crossing of the border; the second
  // starts at the crossing on the way back. Joining them would draw a line along the border that
  // isn't part of the polyline.
  EXPECT_EQ(runs[0].count, 3u);
  EXPECT_EQ(runs[0].x[2], 0u);
  EXPECT_EQ(runs[1].count, 3u);
  EXPECT_EQ(runs[1].x[0], 0u);
  EXPECT_EQ(runs[1].x[2], static_cast<uint32_t>(L(30)));
  // The extents are those of all points given, including the one outside, so minX lies below logic
  // 0 although no run does.
  EXPECT_DOUBLE_EQ(minX, L(-600000));
  EXPECT_DOUBLE_EQ(maxX, L(30));
  // The free function takes a flags value, not a bare kind, so the kind is shifted up by eight
  // bits first.
  SpaceData::FreePropDataEx(prop, static_cast<int>(SpaceData::kKindLines << 8));
}

TEST_F(GraphUnitOptLine, AComplexPatternRunningOnAcrossVerticesMarksEveryVertex) {
  Kv::stuComplexLineTypeUnit dash, gap;
  // Positive and negative lengths mean dash and gap, as in a simple pattern.
  dash.length = 2.0;
  gap.length = -1.0;
  param.complexDashes = {dash, gap};
  param.lineTypeSpace = 10.0;
  builder->Lines(
      std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(10, 0), QyGePoint2d(10, 10)}, false,
      false);
  std::vector<std::pair<double, double>> marks;
  // Marks are stored as segments of no length, which separates them from the dashes in the same
  // unit.
  for (const Seg& s : AllSegments(OnlyUnit()))
    if (s.x1 == s.x2 && s.y1 == s.y2) marks.emplace_back(D(s.x1), D(s.y1));
  // Both ends of every visible segment.
  EXPECT_EQ(marks, (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 0}, {10, 10}}));
}

// --- Owners and block references ---

TEST_F(GraphUnitOptLine, AnOwnerUnitIsStaticAndIgnoresItsBox) {
  // Only the address matters: the unit keeps the pointer as it is, so any object can stand for the
  // owner.
  int owner = 0;
  builder->ReInitOpt(9);
  builder->SetDisplayParam(&param);
  builder->Owner3d(&owner, true, 1, 2, 3, 4, 5, 6);
  SpaceData::stuGraphUnit* a = builder->GetLastGraphUnitData();
  builder->ReInitOpt(10);
  builder->SetDisplayParam(&param);
  // The box is as far from the first one as possible, and still both units must end up with the
  // same stored extents.
  builder->Owner3d(&owner, false, -1e300, 0, 0, 1e300, 0, 0);
  SpaceData::stuGraphUnit* b = builder->GetLastGraphUnitData();
  for (SpaceData::stuGraphUnit* unit : {a, b}) {
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(SpaceData::KindOf(unit->flags), SpaceData::kKindOwner3d);
    EXPECT_EQ(unit->isStatic, 1);
    // The unit's data is untyped. The kind checked above is what makes this cast valid.
    auto* prop = static_cast<SpaceData::stu3dOwnerDrawTypePropery*>(unit->data);
    EXPECT_EQ(prop->owner, &owner);
    EXPECT_EQ(prop->layer, param.layer);
    EXPECT_EQ(unit->x1, b->x1);
    EXPECT_EQ(unit->x2, b->x2);
  }
  // Static units stay out of the search space.
  EXPECT_TRUE(Units().empty());
}

TEST_F(GraphUnitOptLine, ABlockReferenceKeepsItsOwnCopyOfTheClipBoundary) {
  QyGeMatrix3d m = QyGeMatrix3d::scaling(2.0);
  // Three ways to pass the boundary: none, an empty array and an array with points. The copy must
  // keep null and empty apart, since both have no points but only one has an array.
  builder->BlockReference(m, 77, 88, true, 0, 0, 0, 10, 10, 0, nullptr);
  SpaceData::stuGraphUnit* plain = builder->GetLastGraphUnitData();
  QyArray<QyGePoint3d> empty;
  builder->BlockReference(m, 78, 89, false, 0, 0, 0, 10, 10, 0, &empty);
  SpaceData::stuGraphUnit* clipped = builder->GetLastGraphUnitData();
  // Room for 8 points with a growth of 4, and only two in use, so capacity, growth and length can
  // be checked separately on the copy.
  QyArray<QyGePoint3d> boundary(8, 4);
  boundary.append(QyGePoint3d(1, 1, 0));
  boundary.append(QyGePoint3d(2, 1, 0));
  builder->BlockReference(m, 79, 90, false, 0, 0, 0, 10, 10, 0, &boundary);
  SpaceData::stuGraphUnit* withPoints = builder->GetLastGraphUnitData();

  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(SpaceData::KindOf(plain->flags), SpaceData::kKindBlockReference);
  auto* p = static_cast<stuBlockReferencePropery*>(plain->data);
  EXPECT_EQ(p->clipBoundary, nullptr);
  EXPECT_EQ(p->entityHandle, 77u);
  EXPECT_EQ(p->blockRecordHandle, 88u);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->color, param.color.value);
  EXPECT_EQ(p->layer, param.layer);
  EXPECT_DOUBLE_EQ(p->transform(0, 0), 2.0);

  auto* c = static_cast<stuBlockReferencePropery*>(clipped->data);
  ASSERT_NE(c->clipBoundary, nullptr);
  // The caller's arrays are locals, so the unit must own a different array even if it is empty.
  EXPECT_NE(c->clipBoundary, &empty);
  EXPECT_EQ(c->clipBoundary->physicalLength(), 0);
  EXPECT_EQ(c->clipBoundary->length(), 0);

  auto* w = static_cast<stuBlockReferencePropery*>(withPoints->data);
  ASSERT_NE(w->clipBoundary, nullptr);
  EXPECT_EQ(w->clipBoundary->physicalLength(), boundary.physicalLength());
  EXPECT_EQ(w->clipBoundary->growLength(), 4);
  ASSERT_EQ(w->clipBoundary->length(), 2);
  EXPECT_EQ((*w->clipBoundary)[1].x, 2.0);
  // Unlike owner units, block references are found in the search space, all three of them.
  EXPECT_EQ(Units().size(), 3u);
}

// --- A builder that hands its units over ---

TEST_F(GraphUnitOptLine, WithoutBuffersLinesLeaveNothingAndTheChainStaysClean) {
  UseReceivingBuilder();
  // A block reference needs no buffers, so this builder can still hand it over. It also becomes
  // the last unit, the one that the next unit is linked behind.
  builder->BlockReference(QyGeMatrix3d(), 1, 2, false, 0, 0, 0, 10, 10, 0, nullptr);
  ASSERT_EQ(builder->received.size(), 1u);
  SpaceData::stuGraphUnit* reference = builder->received[0];
  EXPECT_EQ(builder->GetLastGraphUnitData(), reference);
  // The line's unit is made behind the reference and released again: the reference must not
  // keep pointing at it.
  builder->Line(QyGePoint2d(0, 0), QyGePoint2d(1, 1));
  builder->Lines(std::vector<QyGePoint2d>{QyGePoint2d(0, 0), QyGePoint2d(1, 1)}, true, false);
  EXPECT_EQ(builder->received.size(), 1u);
  // Releasing a refused unit has to undo its link. Otherwise next would point at freed memory, and
  // anyone walking the chain would follow it.
  EXPECT_EQ(reference->next, nullptr);
  // A unit that was handed over belongs to the receiver's list and does not appear in the space.
  EXPECT_TRUE(Units().empty());
}

}  // namespace
