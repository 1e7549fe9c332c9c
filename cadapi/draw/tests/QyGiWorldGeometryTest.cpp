// The world geometry sink, driven by an entity that draws through worldDraw: the graph units
// it leaves in the display's space data, their points, their colours resolved by layer, by
// block and by sub-entity changes, their linetype, and the primitives that write nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>

#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiTextStyle.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "kernel/builder/tests/BuilderTestSupport.h"
#include "kernel/core/IKernel.h"
#include "kernel/core/KernelData.h"
#include "platform/ui/Gdiplus.h"

namespace {

using buildertest::L;
using buildertest::Seg;

// The builder tests' readers of units and buffers.
struct Readers : buildertest::BuilderFixture {
  using buildertest::BuilderFixture::AllSegments;
  using buildertest::BuilderFixture::LineBuffers;
};

// Tests write units in two ways. Some give an entity to Regen with an owner number, others call
// ReInitOpt with the number and then call the sink directly. Both read the result back with
// UnitsOf for the same number, so a number used twice in one test would mix two results.
class WorldGeometry : public DrawTest {
 protected:
  static QyCmColor Index(uint16_t index) {
    QyCmColor color;
    color.setColorIndex(index);
    return color;
  }
  // A unit without line buffers gives an empty list here and is not passed to AllSegments. A count
  // of 0 therefore means that the unit holds no lines.
  static std::vector<Seg> Segments(const SpaceData::stuGraphUnit* unit) {
    return Readers::LineBuffers(unit).empty() ? std::vector<Seg>() : Readers::AllSegments(unit);
  }
};

TEST_F(WorldGeometry, AnEntityOnARedLayerWritesRedUnitsWhereItsPointsAre) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  DrawTestEntity entity;
  entity.setLayer(red);
  entity.draw = [](QyGiWorldDraw* wd) {
    wd->geometry().line(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 5, 0));
    wd->geometry().circle(QyGePoint3d(20, 0, 0), 2.0, QyGeVector3d::kZAxis);
    wd->geometry().Arc(QyGePoint2d(30, 0), 3.0, 0.0, std::numbers::pi / 2);
  };
  // The number 42 is the owner under which the units are filed. UnitsOf returns them in drawing
  // order, which is why the checks below can take index 0 for the line, 1 for the circle and 2 for
  // the arc.
  Regen(&entity, 42);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(42);
  ASSERT_EQ(units.size(), 3u);
  for (const SpaceData::stuGraphUnit* unit : units) {
    EXPECT_EQ(RgbOfUnit(unit), 0xFF0000u);
    EXPECT_EQ(unit->color.bytes[3], 255);
    EXPECT_EQ(unit->visible, 1);
  }
  const std::vector<Seg> line = Segments(units[0]);
  ASSERT_EQ(line.size(), 1u);
  // The line's ends are compared exactly, so the expected logic coordinate is narrowed to float
  // first, the type in which it is stored. The curves below are compared through their boxes, with
  // a tolerance of 2 logic units.
  EXPECT_EQ(line[0].x1, static_cast<float>(L(0)));
  EXPECT_EQ(line[0].y1, static_cast<float>(L(0)));
  EXPECT_EQ(line[0].x2, static_cast<float>(L(10)));
  EXPECT_EQ(line[0].y2, static_cast<float>(L(5)));
  // The circle's box is its centre plus and minus its radius.
  EXPECT_NEAR(units[1]->x1, L(18), 2.0);
  EXPECT_NEAR(units[1]->x2, L(22), 2.0);
  EXPECT_NEAR(units[1]->y1, L(-2), 2.0);
  EXPECT_NEAR(units[1]->y2, L(2), 2.0);
  // The quarter arc from (33, 0) to (30, 3).
  EXPECT_NEAR(units[2]->x1, L(30), 2.0);
  EXPECT_NEAR(units[2]->x2, L(33), 2.0);
  EXPECT_NEAR(units[2]->y1, L(0), 2.0);
  EXPECT_NEAR(units[2]->y2, L(3), 2.0);
}

TEST_F(WorldGeometry, SubEntityColourChangesTakeEffectAtTheNextPrimitive) {
  DrawTestEntity entity;
  entity.setColor(Index(1));
  entity.draw = [](QyGiWorldDraw* wd) {
    wd->geometry().line(QyGePoint2d(0, 0), QyGePoint2d(1, 0));
    // The trait changes between two primitives. The first unit has to stay red, so a unit keeps
    // the colour that was resolved when it was written and does not follow later changes of the
    // traits.
    wd->subEntityTraits().setColor(3);
    wd->geometry().line(QyGePoint2d(0, 1), QyGePoint2d(1, 1));
    wd->subEntityTraits().setColor(256);  // no layer: white
    wd->geometry().line(QyGePoint2d(0, 2), QyGePoint2d(1, 2));
  };
  Regen(&entity, 7);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(7);
  ASSERT_EQ(units.size(), 3u);
  EXPECT_EQ(RgbOfUnit(units[0]), 0xFF0000u);
  EXPECT_EQ(RgbOfUnit(units[1]), 0x00FF00u);
  EXPECT_EQ(RgbOfUnit(units[2]), 0xFFFFFFu);
}

TEST_F(WorldGeometry, InsideAReferenceByBlockAndLayerZeroTakeTheReferencesColour) {
  const QyDbObjectId blue = AddLayer(_T("BLUE"), 5);
  DrawTestEntity reference;
  reference.setLayer(blue);
  // The reference itself is not drawn. Its traits are resolved just far enough to obtain the blue
  // parameters that its contents inherit, and UpdateLineGraphProperty has to run before they are
  // copied on the next line.
  traits->setEntityTraits(&reference, false);
  traits->UpdateLineGraphProperty();
  CDisplayParam handedDown = traits->GetDisplayParam();

  // A second set of traits, sink and draw object stands for the drawing inside the reference. It
  // shares the writer, so its units land in the same space data, but it resolves colours against
  // its own parent.
  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  QyGiWorldGeometryImp innerSink(writer.get());
  QyGiWorldDrawImp innerDraw(&innerSink, &inner, false, kQyGiStandardDisplay);
  // SetParent takes the address of the local copy, so handedDown has to stay alive and unchanged
  // while the two inner entities are drawn.
  inner.SetParent(&handedDown);
  DrawTestEntity byBlock;
  // Index 0 means by block and has to take the parent's colour. The second entity keeps its
  // default colour and lies on layer zero, which inside a reference gives way to the reference's
  // layer, so both end up blue.
  byBlock.setColor(Index(0));
  DrawTestEntity onZero;
  onZero.setLayer(db->zeroLayerId());
  for (DrawTestEntity* e : {&byBlock, &onZero})
    e->draw = [](QyGiWorldDraw* wd) { wd->geometry().line(QyGePoint2d(0, 0), QyGePoint2d(4, 4)); };
  // The inner entities do not go through Regen, so the test takes its steps by hand: name the
  // owner, load the entity's traits, then draw. Drawing before setEntityTraits would use the
  // traits of the entity before it.
  writer->ReInitOpt(1);
  inner.setEntityTraits(&byBlock, false);
  byBlock.worldDraw(&innerDraw);
  writer->ReInitOpt(2);
  inner.setEntityTraits(&onZero, false);
  onZero.worldDraw(&innerDraw);
  ASSERT_EQ(UnitsOf(1).size(), 1u);
  ASSERT_EQ(UnitsOf(2).size(), 1u);
  EXPECT_EQ(RgbOfUnit(UnitsOf(1)[0]), 0x0000FFu);
  EXPECT_EQ(RgbOfUnit(UnitsOf(2)[0]), 0x0000FFu);
  // Outside the reference the same by-block entity draws white.
  writer->ReInitOpt(3);
  // Regen is given neither the inner traits nor the handed-down parameters. Without a parent to
  // ask, the colour index 0 falls back to white.
  Regen(&byBlock, 3);
  ASSERT_EQ(UnitsOf(3).size(), 1u);
  EXPECT_EQ(RgbOfUnit(UnitsOf(3)[0]), 0xFFFFFFu);
}

TEST_F(WorldGeometry, ALinetypeCutsTheLineIntoDashes) {
  db->setLtscale(2.0);  // DASHED becomes 10 on, 5 off
  DrawTestEntity dashed;
  dashed.setLinetype(LinetypeId(_T("DASHED")));
  DrawTestEntity continuous;
  continuous.setLinetype(LinetypeId(_T("Continuous")));
  for (DrawTestEntity* e : {&dashed, &continuous})
    e->draw = [](QyGiWorldDraw* wd) {
      wd->geometry().line(QyGePoint2d(0, 0), QyGePoint2d(100, 0));
    };
  Regen(&dashed, 1);
  Regen(&continuous, 2);
  ASSERT_EQ(UnitsOf(1).size(), 1u);
  ASSERT_EQ(UnitsOf(2).size(), 1u);
  // Six periods end at 6 * 15 = 90, and the seventh dash starts there and reaches the end of the
  // line at 100, so its gap has no room. That gives seven segments in one unit, as the dashes of a
  // line share a unit.
  const std::vector<Seg> dashes = Segments(UnitsOf(1)[0]);
  // 100 units of a 15-unit pattern: six whole dashes and a seventh cut short.
  ASSERT_EQ(dashes.size(), 7u);
  // Segments are in logic coordinates, 1024 to a document unit here, so a dash of 10 units is
  // 10240 long.
  EXPECT_NEAR(dashes[0].x2 - dashes[0].x1, 10.0 * 1024.0, 2.0);
  EXPECT_EQ(Segments(UnitsOf(2)[0]).size(), 1u);
}

TEST_F(WorldGeometry, AComplexLinetypeWritesItsDashesAndTexts) {
  // The linetype carries a text, and texts can be written only while a font manager is present, so
  // the scope has to cover the drawing below.
  FontManagerScope fonts;
  // Positive lengths are dashes and negative ones gaps. One period is 10 + 4 + 6 = 20 units, and
  // the text is attached below to entry 1, the gap of 4.
  const QyDbObjectId gas = AddLinetype(_T("GASLINE"), {10.0, -4.0, -6.0});
  {
    // The inner block limits the life of the record that is open for writing. It ends before the
    // entity takes the linetype and has it resolved.
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(gas, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->setTextAt(1, _T("GAS")), Qycore::eOk);
    record->setShapeStyleAt(1, db->textstyle());
    record->setShapeScaleAt(1, 2.0);
  }
  DrawTestEntity entity;
  entity.setLinetype(gas);
  entity.draw = [](QyGiWorldDraw* wd) {
    wd->geometry().line(QyGePoint2d(0, 0), QyGePoint2d(200, 0));
  };
  Regen(&entity, 4);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(4);
  ASSERT_EQ(units.size(), 1u);
  // Ten dashes of 10 along 200 units, each followed by its text.
  EXPECT_GE(Segments(units[0]).size(), 10u);
}

TEST_F(WorldGeometry, GivenDashesOverrideTheTraitsPatternForOnePolylineOnly) {
  DrawTestEntity entity;
  entity.draw = [this](QyGiWorldDraw*) {
    const std::vector<double> pattern{10.0, -5.0};
    // The pattern is handed over by pointer and counts for this call alone: 10 on and 5 off along
    // 100 units gives seven dashes. The null pointer in the next call means the traits' own
    // pattern, which is continuous for this entity, hence one segment.
    sink->lines({QyGePoint2d(0, 0), QyGePoint2d(100, 0)}, &pattern);
    sink->lines({QyGePoint2d(0, 1), QyGePoint2d(100, 1)}, nullptr);
  };
  Regen(&entity, 5);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(5);
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(Segments(units[0]).size(), 7u);
  EXPECT_EQ(Segments(units[1]).size(), 1u);
  // The addresses are compared, not the contents. After the override the writer has to point at
  // the traits' own parameters again, or later primitives would be drawn with something other than
  // what the traits say.
  EXPECT_EQ(writer->GetDisplayParam(), &traits->GetDisplayParam());
  // An empty given pattern draws continuous even over the traits' own complex pattern.
  FontManagerScope fonts;
  const QyDbObjectId gas = AddLinetype(_T("GASLINE"), {10.0, -4.0, -6.0});
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(gas, QyDb::kForWrite);
    ASSERT_EQ(record->setTextAt(1, _T("GAS")), Qycore::eOk);
  }
  traits->setLineType(gas);
  // Setting the linetype alone does not fill in the display parameters. They are resolved here,
  // and the assertion after it makes sure that there is a complex pattern for the empty one to
  // override.
  traits->resolveTraits();
  ASSERT_FALSE(traits->GetDisplayParam().complexDashes.empty());
  writer->ReInitOpt(6);
  // An empty pattern and a null pointer are different requests. Empty asks for a continuous line
  // and gives one segment, while null leaves the choice to the traits and gives the dashes of the
  // linetype.
  const std::vector<double> none;
  sink->lines({QyGePoint2d(0, 2), QyGePoint2d(100, 2)}, &none);
  sink->lines({QyGePoint2d(0, 3), QyGePoint2d(100, 3)}, nullptr);
  ASSERT_EQ(UnitsOf(6).size(), 2u);
  EXPECT_EQ(Segments(UnitsOf(6)[0]).size(), 1u);
  EXPECT_GT(Segments(UnitsOf(6)[1]).size(), 1u);
}

TEST_F(WorldGeometry, DegenerateAndEmptyPrimitives) {
  // The result and the number of units are separate expectations, because a primitive can succeed
  // without writing. A polyline of one point returns true and leaves no unit, while a ray without
  // a direction returns false.
  struct Row {
    const char* what;
    std::function<bool(QyGiWorldGeometryImp&)> call;
    bool result;
    size_t units;
  };
  const Row rows[] = {
      {"circle of radius 0",
       [](QyGiWorldGeometryImp& g) {
         return g.circle(QyGePoint3d(1, 1, 0), 0.0, QyGeVector3d::kZAxis);
       },
       true, 1},
      {"arc of radius 0", [](QyGiWorldGeometryImp& g) { return g.Arc(QyGePoint2d(1, 1), 0, 0, 1); },
       true, 1},
      {"ellipse of radii 0",
       [](QyGiWorldGeometryImp& g) {
         // The return value is supplied by the lambda, so this row tests the number of units and
         // not a result of Ellipse.
         g.Ellipse(QyGePoint3d(1, 1, 0), 0, 0, 0, 0, 1);
         return true;
       },
       true, 1},
      {"ray without a direction",
       [](QyGiWorldGeometryImp& g) { return g.ray(QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 0)); },
       false, 0},
      {"xline through one point",
       [](QyGiWorldGeometryImp& g) { return g.xline(QyGePoint3d(2, 2, 0), QyGePoint3d(2, 2, 0)); },
       false, 0},
      {"lines of one point",
       [](QyGiWorldGeometryImp& g) { return g.lines({QyGePoint2d(0, 0)}, nullptr); }, true, 0},
      {"wipeout of two points",
       [](QyGiWorldGeometryImp& g) {
         // Two points enclose no area to mask. The call still counts as successful, but writes
         // nothing.
         return g.Wiepout({QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0)}, false);
       },
       true, 0},
      {"wipeout without a frame",
       [](QyGiWorldGeometryImp& g) {
         return g.Wiepout({QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(1, 1, 0)},
                          false);
       },
       true, 1},
      {"wipeout with its frame",
       [](QyGiWorldGeometryImp& g) {
         // The mask is one unit and the frame a second one. The row above, with the same points
         // and no frame, leaves just the mask.
         return g.Wiepout({QyGePoint3d(0, 0, 0), QyGePoint3d(1, 0, 0), QyGePoint3d(1, 1, 0)}, true);
       },
       true, 2},
      {"polyline of three points",
       [](QyGiWorldGeometryImp& g) {
         const QyGePoint3d p[] = {QyGePoint3d(0, 0, 5), QyGePoint3d(1, 0, 5), QyGePoint3d(1, 1, 5)};
         return g.polyline(3, p, nullptr, 0);
       },
       true, 1},
      {"solid",
       [](QyGiWorldGeometryImp& g) {
         return g.Solid(QyGePoint2d(0, 0), QyGePoint2d(1, 0), QyGePoint2d(0, 1), QyGePoint2d(1, 1));
       },
       true, 1},
  };
  int64_t owner = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row gets an owner of its own, starting at 101, so the units counted for it cannot
    // include those of the rows before.
    writer->ReInitOpt(++owner);
    EXPECT_EQ(row.call(*sink), row.result);
    EXPECT_EQ(UnitsOf(owner).size(), row.units);
  }
}

// A host whose view shows a background of its own colour.
class BackgroundHost : public IKernel {
 public:
  // The three values differ, so swapped channels would show. In hexadecimal they are 0C, 22 and
  // 38, which makes the expected mask colour 0x0C2238.
  void GetViewColor(unsigned char& red, unsigned char& green, unsigned char& blue) override {
    red = 12;
    green = 34;
    blue = 56;
  }
};

// A wipeout covers what lies behind it in the view's background colour, whatever the entity's
// colour; its frame, when it has one, is drawn in the entity's colour.
TEST_F(WorldGeometry, AWipeoutMasksInTheViewsBackgroundColourAndFramesInItsOwn) {
  BackgroundHost host;
  IKernel* previous = KernelData::Instance().m_host;
  KernelData::Instance().m_host = &host;
  for (const bool frame : {false, true}) {
    SCOPED_TRACE(frame ? "with its frame" : "without a frame");
    DrawTestEntity entity;
    entity.setColor(Index(1));
    entity.draw = [frame](QyGiWorldDraw* wd) {
      // Wiepout is called on the concrete sink, so the interface is cast down first. A failed
      // ASSERT inside a lambda leaves the lambda only, and the test then goes on to the unit
      // count, which fails too because nothing was drawn.
      auto* geometry = dynamic_cast<QyGiWorldGeometryImp*>(&wd->geometry());
      ASSERT_NE(geometry, nullptr);
      geometry->Wiepout(
          {QyGePoint3d(0, 0, 0), QyGePoint3d(4, 0, 0), QyGePoint3d(4, 3, 0), QyGePoint3d(0, 3, 0)},
          frame);
      wd->geometry().line(QyGePoint3d(5, 0, 0), QyGePoint3d(6, 0, 0));
    };
    const int64_t owner = frame ? 51 : 50;
    Regen(&entity, owner);
    const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(owner);
    // The mask and the closing line make two units, and the frame adds a third between them. The
    // mask comes first, so what the entity draws afterwards lies over it.
    ASSERT_EQ(units.size(), frame ? 3u : 2u);
    EXPECT_EQ(RgbOfUnit(units[0]), 0x0C2238u);
    // The frame and what the entity draws after the mask keep the entity's red.
    for (size_t i = 1; i < units.size(); ++i) EXPECT_EQ(RgbOfUnit(units[i]), 0xFF0000u) << i;
  }
  KernelData::Instance().m_host = previous;
}

TEST_F(WorldGeometry, ANearlyFullEllipseIsWrittenWhole) {
  writer->ReInitOpt(9);
  // The end angle is 0.00005 radians short of a full turn, a gap of about 2 * 0.00005 = 0.0001
  // units at the end of the major axis. The box has to be that of the whole ellipse, 10 plus and
  // minus 4 across and 10 plus and minus 2 up.
  sink->Ellipse(QyGePoint3d(10, 10, 0), 4.0, 2.0, 0.0, 0.0, 2 * std::numbers::pi - 0.00005);
  const std::vector<SpaceData::stuGraphUnit*> units = UnitsOf(9);
  ASSERT_EQ(units.size(), 1u);
  EXPECT_NEAR(units[0]->x1, L(6), 4.0);
  EXPECT_NEAR(units[0]->x2, L(14), 4.0);
  EXPECT_NEAR(units[0]->y1, L(8), 4.0);
  EXPECT_NEAR(units[0]->y2, L(12), 4.0);
  // A quarter: from the end of the major axis to the end of the minor one.
  writer->ReInitOpt(10);
  // The quarter runs from (14, 10) to (10, 12). Its left edge is therefore at the centre's x,
  // where the whole ellipse reached 6, and its top is still at 12.
  sink->Ellipse(QyGePoint3d(10, 10, 0), 4.0, 2.0, 0.0, 0.0, std::numbers::pi / 2);
  ASSERT_EQ(UnitsOf(10).size(), 1u);
  EXPECT_NEAR(UnitsOf(10)[0]->x1, L(10), 4.0);
  EXPECT_NEAR(UnitsOf(10)[0]->y2, L(12), 4.0);
}

// The farthest a segment's middle lies from the ellipse of centre (0, 0), radii a and b and
// major axis at the rotation, in document units.
double FarthestFromEllipse(const std::vector<Seg>& segments, double a, double b, double rotation) {
  const double c = std::cos(rotation), s = std::sin(rotation);
  // The distance from (x, y) to the point of the ellipse at parameter t. That point is computed on
  // the unrotated axes and then turned by the rotation, so t is the ellipse's parameter and not
  // the polar angle.
  auto distance = [&](double x, double y, double t) {
    const double ex = a * std::cos(t), ey = b * std::sin(t);
    return std::hypot(c * ex - s * ey - x, s * ex + c * ey - y);
  };
  double farthest = 0.0;
  for (const Seg& g : segments) {
    // A chord's ends lie on the curve and its middle strays from it, so the middle is what gets
    // measured. The sum is formed in double to avoid a further float rounding, and D turns logic
    // coordinates back into document units.
    const double x = buildertest::D((static_cast<double>(g.x1) + g.x2) / 2.0);
    const double y = buildertest::D((static_cast<double>(g.y1) + g.y2) / 2.0);
    // The nearest of a fine walk, then narrowed about it.
    constexpr int kWalk = 3600;
    // The distance can have more than one local minimum around an ellipse, so narrowing alone
    // could settle on the wrong one. The walk in steps of a tenth of a degree first finds the
    // neighbourhood of the nearest point.
    double best = 0.0, near = distance(x, y, 0.0);
    for (int k = 1; k < kWalk; ++k) {
      const double t = 2 * std::numbers::pi * k / kWalk;
      if (const double d = distance(x, y, t); d < near) near = d, best = t;
    }
    // The bracket reaches one step of the walk to each side of the best sample. Its ends may lie
    // below 0 or above a full turn, which does no harm because sine and cosine are periodic.
    double lo = best - 2 * std::numbers::pi / kWalk, hi = best + 2 * std::numbers::pi / kWalk;
    // A ternary search: each round drops the third next to the worse probe, so two thirds of the
    // bracket remain. After 60 rounds that is about 3e-11 of its starting width.
    for (int k = 0; k < 60; ++k) {
      const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (distance(x, y, m1) < distance(x, y, m2))
        hi = m2;
      else
        lo = m1;
    }
    farthest = std::max(farthest, distance(x, y, (lo + hi) / 2));
  }
  return farthest;
}

// A view on which a radius of 100 is 96 view units: a circle's chords stray no more than half a
// unit from it, and an ellipse's, whole or an arc, of any ratio, no more than the circle's.
TEST_F(WorldGeometry, EllipsesKeepToTheChordToleranceOfACircleOfTheirMajorRadius) {
  constexpr double kRadius = 100.0;
  // The factor from logic to view coordinates. A radius of 100 is 100 * kScale logic units, and
  // multiplied by this it gives 96.
  const double toView = 96.0 / (kRadius * buildertest::kScale);
  // The view's scale has to be in place before the first curve is written, since the number of
  // chords is expected to follow from it.
  KvDisplay::ViewData(handle)->SetLToW(QyGeMatrix3d::scaling(toView));
  writer->ReInitOpt(30);
  sink->circle(QyGePoint3d(0, 0, 0), kRadius, QyGeVector3d::kZAxis);
  ASSERT_EQ(UnitsOf(30).size(), 1u);
  const std::vector<Seg> circle = Segments(UnitsOf(30)[0]);
  // Guards against a coarse or empty circle, which would spoil the reference for the ellipses.
  // With 16 chords the middles would stray 96 * (1 - cos(pi / 16)), about 1.8 view units, well
  // over the half unit allowed.
  ASSERT_GT(circle.size(), 16u);
  const double circleFarthest = FarthestFromEllipse(circle, kRadius, kRadius, 0.0);
  // The measured distance is in document units and is taken back to view units for the comparison.
  // One document unit is 0.96 view units here, so the limit of 0.5 is about 0.52 document units.
  EXPECT_LE(circleFarthest * buildertest::kScale * toView, 0.5);
  const double kPi = std::numbers::pi;
  // Whole ellipses and arcs of several ratios. The last arc ends at a smaller angle than it
  // starts: taken counterclockwise from 5.5 it passes through angle 0 and sweeps about 1.78
  // radians to 1.0.
  const struct {
    double ratio, start, end;
  } cases[] = {{0.2, 0, 2 * kPi}, {0.5, 0, 2 * kPi}, {1.0, 0, 2 * kPi},
               {0.2, 0.3, 4.0},   {0.5, 0.3, 4.0},   {1.0, 5.5, 1.0}};
  int64_t owner = 31;
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ratio << " " << k.start << " " << k.end);
    writer->ReInitOpt(owner);
    sink->Ellipse(QyGePoint3d(0, 0, 0), kRadius, kRadius * k.ratio, 0.4, k.start, k.end);
    ASSERT_EQ(UnitsOf(owner).size(), 1u);
    const std::vector<Seg> chords = Segments(UnitsOf(owner)[0]);
    ++owner;
    // An empty list has to be ruled out first, because FarthestFromEllipse returns 0 for it and
    // the bound would then hold without anything having been drawn.
    ASSERT_FALSE(chords.empty());
    // The logic coordinates are floats: a little more than the circle's is their rounding.
    EXPECT_LE(FarthestFromEllipse(chords, kRadius, kRadius * k.ratio, 0.4),
              circleFarthest * 1.05 + 0.05);
  }
}

// The farthest the middle of a chord between consecutive points lies from the circle.
double FarthestFromCircle(const QyArray<QyGePoint2d>& points, const QyGePoint2d& centre,
                          double radius) {
  // For a circle the nearest point lies on the ray from the centre, so the distance follows
  // directly and needs no search as for the ellipse. Fewer than two points give 0, so callers
  // check the number of points themselves.
  double farthest = 0.0;
  for (int32_t i = 0; i + 1 < points.length(); ++i) {
    const QyGePoint2d middle((points[i].x + points[i + 1].x) / 2,
                             (points[i].y + points[i + 1].y) / 2);
    farthest = std::max(farthest, std::fabs(middle.distanceTo(centre) - radius));
  }
  return farthest;
}

// On the same view, the arcs of polyline bulges and hatch edges and a circle in a tilted plane
// (drawn as chords, its outline seen from +Z an ellipse) keep to a circle's chord tolerance.
TEST_F(WorldGeometry, BulgesHatchArcsAndTiltedCirclesKeepToTheChordToleranceOfACircle) {
  constexpr double kRadius = 100.0;
  const double toView = 96.0 / (kRadius * buildertest::kScale);
  KvDisplay::ViewData(handle)->SetLToW(QyGeMatrix3d::scaling(toView));
  writer->ReInitOpt(40);
  sink->circle(QyGePoint3d(0, 0, 0), kRadius, QyGeVector3d::kZAxis);
  ASSERT_EQ(UnitsOf(40).size(), 1u);
  const double circleFarthest = FarthestFromEllipse(Segments(UnitsOf(40)[0]), kRadius, kRadius, 0);
  // In document units, as both helpers return them. The allowance over the circle's own distance
  // is 5 percent plus 0.05.
  const double bound = circleFarthest * 1.05 + 0.05;

  const QyGePoint2d centre(0, 0);
  const struct {
    const char* name;
    // A bulge is the tangent of a quarter of the arc's angle, negative when clockwise. So 1.0 is a
    // half turn, and -tan(pi / 8) is a quarter turn clockwise.
    double bulge;  // 0: the arc below
    QyOdCircArc2d arc;
  } arcs[] = {
      {"a half-turn bulge", 1.0, QyOdCircArc2d()},
      {"a clockwise quarter-turn bulge", -std::tan(std::numbers::pi / 8), QyOdCircArc2d()},
      {"a hatch edge", 0.0, QyOdCircArc2d(centre, kRadius, 0.3, 4.0, QyGeVector2d(0, 1), true)},
  };
  for (const auto& k : arcs) {
    SCOPED_TRACE(k.name);
    QyArray<QyGePoint2d> points;
    QyGePoint2d lo, hi;
    // A bulge of 0 would be a straight edge, so it serves here to pick the row's ready-made arc.
    // The end points are chosen so that both bulges belong to the circle about the origin: (100,
    // 0) to (-100, 0) for the half turn, and (100, 0) to (0, -100) for the quarter.
    if (k.bulge != 0.0)
      writer->ToolDisperseArc(QyGePoint2d(kRadius, 0),
                              QyGePoint2d(k.bulge > 0 ? -kRadius : 0, k.bulge > 0 ? 0 : -kRadius),
                              k.bulge, points, lo, hi);
    else
      writer->ToolDisperseArc(k.arc, points, lo, hi, 1.0);
    // Two points would be a single chord across the whole arc. The start and end directions are
    // not tested, only that the chords keep to the circle.
    ASSERT_GT(points.length(), 2);
    EXPECT_LE(FarthestFromCircle(points, centre, kRadius), bound);
  }

  // Turned 60 degrees about the x axis, the circle is seen as an ellipse of half its height.
  const QyGeMatrix3d tilt = QyGeMatrix3d::rotation(std::numbers::pi / 3, QyGeVector3d::kXAxis);
  // The wrapping sink applies the tilt and passes the result on to the fixture's sink, so its
  // units are found through the same writer.
  QyGiWorldGeometryImpWithEcs tilted(sink.get(), tilt, false, 1.0);
  writer->ReInitOpt(41);
  tilted.circle(QyGePoint3d(0, 0, 0), kRadius, QyGeVector3d::kZAxis);
  ASSERT_EQ(UnitsOf(41).size(), 1u);
  const std::vector<Seg> chords = Segments(UnitsOf(41)[0]);
  EXPECT_GT(chords.size(), 16u);
  // The cosine of 60 degrees is 0.5, so seen from above the circle keeps its radius of 100 along x
  // and shrinks to 50 along y. The chords are compared with that ellipse.
  EXPECT_LE(FarthestFromEllipse(chords, kRadius, kRadius / 2, 0.0), bound);
}

TEST_F(WorldGeometry, RaysAndXlinesReachAcrossTheLogicSquare) {
  writer->ReInitOpt(11);
  // The second argument of ray is a direction, while that of xline is another point on the line.
  // The ray keeps its start and runs to the far edge of the square, and the xline runs from edge
  // to edge.
  EXPECT_TRUE(sink->ray(QyGePoint3d(0, 0, 0), QyGeVector3d(1, 0, 0)));
  writer->ReInitOpt(12);
  EXPECT_TRUE(sink->xline(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 1, 0)));
  ASSERT_EQ(UnitsOf(11).size(), 1u);
  ASSERT_EQ(UnitsOf(12).size(), 1u);
  EXPECT_NEAR(UnitsOf(11)[0]->x1, L(0), 2.0);
  EXPECT_GE(UnitsOf(11)[0]->x2, KvViewData::c_uiLxy2 - 2);
  EXPECT_LE(UnitsOf(12)[0]->y1, 2u);
  EXPECT_GE(UnitsOf(12)[0]->y2, KvViewData::c_uiLxy2 - 2);
}

TEST_F(WorldGeometry, TextsNeedTheFontManagerAndTakeTheTraitsColour) {
  DrawTestEntity entity;
  entity.setColor(Index(3));
  entity.draw = [](QyGiWorldDraw* wd) {
    const QyGiTextStyle style;
    wd->geometry().text(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, _T("AB"), -1, false, style,
                        QyDb::kTextLeft, QyDb::kTextBase, 0.0);
  };
  {
    FontManagerScope fonts;
    // The drawing has to happen while the font manager of the scope exists. The unit it leaves can
    // still be read after the scope has ended.
    Regen(&entity, 20);
  }
  ASSERT_EQ(UnitsOf(20).size(), 1u);
  EXPECT_EQ(RgbOfUnit(UnitsOf(20)[0]), 0x00FF00u);
  EXPECT_EQ(SpaceData::KindOf(UnitsOf(20)[0]->flags), SpaceData::kKindGraphUnitObject);

  // Without a font manager nothing is written, and nothing crashes.
  std::shared_ptr<KvShxFilesManage> saved = KernelData::Instance().m_shxFilesManager;
  // The saved pointer shares ownership, so the manager survives the reset and can be put back. The
  // checks in between are EXPECT and not ASSERT, so a failure does not skip the restoring and
  // disturb later tests.
  KernelData::Instance().m_shxFilesManager.reset();
  writer->ReInitOpt(21);
  EXPECT_FALSE(sink->text(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 1.0, 1.0, 0.0, _T("AB"),
                          QyDb::kTextLeft, QyDb::kTextBase));
  KernelData::Instance().m_shxFilesManager = saved;
  EXPECT_TRUE(UnitsOf(21).empty());
}

TEST_F(WorldGeometry, AShapeIsWrittenAsItsStrokesWhereThePositionPutsIt) {
  TestFontsScope fonts;
  ASSERT_NE(fonts.shapes, 0);
  QyGiTextStyle style;
  style.setFileName(_T("dshape.shx"));
  writer->ReInitOpt(1);
  // At height 10 the shape is a square of side 2 that starts at the position, so it covers 5 to 7
  // both ways.
  EXPECT_TRUE(sink->shape(QyGePoint3d(5, 5, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0, 1, style,
                          QyDb::kTextLeft, QyDb::kTextBase));
  ASSERT_EQ(UnitsOf(1).size(), 1u);
  const SpaceData::stuGraphUnit* square = UnitsOf(1)[0];
  EXPECT_NEAR(square->x1, L(5), 2.0);
  EXPECT_NEAR(square->x2, L(7), 2.0);
  EXPECT_NEAR(square->y1, L(5), 2.0);
  EXPECT_NEAR(square->y2, L(7), 2.0);
  // Twice the height, a quarter turn: the square lies left of the position.
  writer->ReInitOpt(2);
  // The side grows with the height to 4. A quarter turn counterclockwise takes the square from 0
  // to 4 in x over to -4 to 0, while y still runs from 0 to 4.
  EXPECT_TRUE(sink->shape(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, std::numbers::pi / 2, 20.0,
                          1.0, 0.0, 1, style, QyDb::kTextLeft, QyDb::kTextBase));
  ASSERT_EQ(UnitsOf(2).size(), 1u);
  EXPECT_NEAR(UnitsOf(2)[0]->x1, L(-4), 2.0);
  EXPECT_NEAR(UnitsOf(2)[0]->x2, L(0), 2.0);
  EXPECT_NEAR(UnitsOf(2)[0]->y2, L(4), 2.0);
  // A number the file does not hold writes nothing.
  writer->ReInitOpt(3);
  sink->shape(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, 0.0, 10.0, 1.0, 0.0, 99, style,
              QyDb::kTextLeft, QyDb::kTextBase);
  EXPECT_TRUE(UnitsOf(3).empty());
}

// A sink that records the plain texts it is given.
class TextRecorder : public QyGiWorldGeometryImp {
 public:
  using QyGiWorldGeometryImp::QyGiWorldGeometryImp;
  using QyGiWorldGeometryImp::text;
  // Overriding this form would hide the other overloads of text, which is why the class brings
  // them back with a using declaration. The form with a direction is inherited and ends in a
  // virtual call to this one, where its arguments are caught.
  bool text(const QyGePoint3d&, const QyGeVector3d&, double rotation, double height,
            double widthFactor, double obliquingAngle, LPCTSTR, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert) override {
    calls.push_back({rotation, height, widthFactor, obliquingAngle, horz, vert});
    return true;
  }
  struct Call {
    double rotation, height, widthFactor, obliquingAngle;
    QyDb::TextHorzMode horz;
    QyDb::TextVertMode vert;
  };
  std::vector<Call> calls;
};

TEST_F(WorldGeometry, TheDirectionFormOfTextTurnsByTheDirectionsAngle) {
  TextRecorder recorder(writer.get());
  struct Row {
    QyGeVector3d direction;
    double rotation;
  };
  // The last direction has length 2, so a direction need not be a unit vector. Its angle is
  // expected as 1.5 pi and not as -pi / 2, as the angles are counted from 0 up to a full turn.
  for (const Row& row :
       {Row{QyGeVector3d(1, 0, 0), 0.0}, Row{QyGeVector3d(0, 1, 0), std::numbers::pi / 2},
        Row{QyGeVector3d(-1, 0, 0), std::numbers::pi},
        Row{QyGeVector3d(0, -2, 0), 1.5 * std::numbers::pi}}) {
    recorder.calls.clear();
    EXPECT_TRUE(recorder.text(QyGePoint3d(0, 0, 0), QyGeVector3d::kZAxis, row.direction, 2.5, 99.0,
                              0.1, _T("A")));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_NEAR(recorder.calls[0].rotation, row.rotation, 1e-12);
    EXPECT_EQ(recorder.calls[0].height, 2.5);
    EXPECT_EQ(recorder.calls[0].widthFactor, 1.0);  // the width is not used
    EXPECT_EQ(recorder.calls[0].obliquingAngle, 0.1);
    EXPECT_EQ(recorder.calls[0].horz, QyDb::kTextLeft);
    EXPECT_EQ(recorder.calls[0].vert, QyDb::kTextBottom);
  }
}

// A sink that records what a picture file turns into: edges, select lines, pictures and
// names.
class PictureRecorder : public QyGiWorldGeometryImp {
 public:
  using QyGiWorldGeometryImp::line;
  using QyGiWorldGeometryImp::QyGiWorldGeometryImp;
  using QyGiWorldGeometryImp::text;
  bool line(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    edges.push_back({p1, p2});
    return true;
  }
  bool SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) override {
    selectLines.push_back({p1, p2});
    return true;
  }
  // The image belongs to this override once it is called. Its size is recorded first, and then it
  // is deleted, so the record keeps no pointer to it. Of the clip outline only the number of
  // points is kept.
  bool DrawImage(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                 const QyGePoint2d& p3, Gdiplus::Image* image,
                 const std::vector<QyGePoint2d>& clip) override {
    pictures.push_back({{p0, p1, p2, p3}, image->GetWidth(), image->GetHeight(), clip.size()});
    delete image;
    return true;
  }
  // Catches the name that is written in place of a picture. The normal and the obliquing angle are
  // not recorded.
  bool text(const QyGePoint3d& position, const QyGeVector3d&, double rotation, double height,
            double widthFactor, double, LPCTSTR string, QyDb::TextHorzMode horz,
            QyDb::TextVertMode vert) override {
    names.push_back({position, rotation, height, widthFactor, CString(string), horz, vert});
    return true;
  }
  struct Segment {
    QyGePoint2d from, to;
  };
  struct Picture {
    std::vector<QyGePoint2d> corners;
    UINT width, height;
    size_t clipPoints;
  };
  struct Name {
    QyGePoint3d position;
    double rotation, height, widthFactor;
    CString text;
    QyDb::TextHorzMode horz;
    QyDb::TextVertMode vert;
  };
  std::vector<Segment> edges, selectLines;
  std::vector<Picture> pictures;
  std::vector<Name> names;
};

// An uncompressed 24-bit BMP of the size, every pixel grey.
std::string BmpBytes(uint32_t width, uint32_t height) {
  // Each row of pixels is padded to a multiple of four bytes. Four pixels take 12 bytes and need
  // no padding, while five would take 15 and be padded to 16.
  const uint32_t row = (width * 3 + 3) / 4 * 4;
  // The 54 bytes are the two headers, 14 and 40 long. A picture of 4 by 2 has 54 + 12 * 2 = 78
  // bytes.
  const uint32_t size = 54 + row * height;
  std::string bytes(size, '\x80');
  // Writes the lowest count bytes of the value, least significant first, as the format wants them
  // whatever the machine's own byte order.
  auto put = [&bytes](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, size, 4);
  put(6, 0, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  // One colour plane and 24 bits per pixel, both fields of two bytes where the others are four.
  put(26, 1, 2);
  put(28, 24, 2);
  put(30, 0, 4);
  put(34, row * height, 4);
  put(38, 2835, 4);
  put(42, 2835, 4);
  put(46, 0, 4);
  put(50, 0, 4);
  return bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  // Binary mode keeps bytes that equal a line feed from being expanded on Windows. The stream is a
  // temporary, so the file is closed and complete when the function returns.
  std::ofstream(path, std::ios::binary) << bytes;
}

#ifndef KV_SERVER_FAMILY
// Only the desktop family reads pictures.
void ExpectPoint(const QyGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(WorldGeometry, APictureFileIsCentredScaledAndTurnedWithSelectLinesOnItsDiagonals) {
  ScratchFolder dir;
  const std::string file = dir.Path() + "/four-by-two.bmp";
  WriteFile(file, BmpBytes(4, 2));
  const std::vector<QyGePoint2d> clip{QyGePoint2d(0, 0), QyGePoint2d(9, 0), QyGePoint2d(9, 9)};
  struct Row {
    double rotation;
    // Lower-left, upper-left, upper-right, lower-right.
    double corners[4][2];
  };
  // The position is the picture's centre, and a pixel is one unit times the scale: 4 by 2 pixels
  // at scale 2 are 8 by 4 units about (10, 20). Turned a quarter, the lower-left offset (-4, -2)
  // becomes (2, -4), which gives (12, 16). The corners turn with the picture, so the lower-left
  // one does not stay at the lower left.
  const Row rows[] = {
      {0.0, {{6, 18}, {6, 22}, {14, 22}, {14, 18}}},
      {std::numbers::pi / 2, {{12, 16}, {8, 16}, {8, 24}, {12, 24}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rotation);
    PictureRecorder recorder(writer.get());
    EXPECT_TRUE(recorder.DrawImageEx(QyGePoint3d(10, 20, 3), row.rotation, 2.0,
                                     CString(file.c_str()), clip, true, 5.0, false));
    ASSERT_EQ(recorder.pictures.size(), 1u);
    const PictureRecorder::Picture& picture = recorder.pictures[0];
    EXPECT_EQ(picture.width, 4u);
    EXPECT_EQ(picture.height, 2u);
    EXPECT_EQ(picture.clipPoints, 3u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      ExpectPoint(picture.corners[i], row.corners[i][0], row.corners[i][1]);
    }
    // The diagonals, so that the picture can be picked anywhere on it.
    ASSERT_EQ(recorder.selectLines.size(), 2u);
    ExpectPoint(recorder.selectLines[0].from, row.corners[0][0], row.corners[0][1]);
    ExpectPoint(recorder.selectLines[0].to, row.corners[2][0], row.corners[2][1]);
    ExpectPoint(recorder.selectLines[1].from, row.corners[1][0], row.corners[1][1]);
    ExpectPoint(recorder.selectLines[1].to, row.corners[3][0], row.corners[3][1]);
    EXPECT_TRUE(recorder.edges.empty());
    EXPECT_TRUE(recorder.names.empty());
  }
}

TEST_F(WorldGeometry, APictureOutlineIsItsFourEdges) {
  ScratchFolder dir;
  // The extension is in capitals here and in small letters in the test above, and both files are
  // read as BMP.
  const std::string file = dir.Path() + "/outline.BMP";
  WriteFile(file, BmpBytes(4, 2));
  PictureRecorder recorder(writer.get());
  EXPECT_TRUE(recorder.DrawImageEx(QyGePoint3d(10, 20, 0), 0.0, 0.5, CString(file.c_str()), {},
                                   true, 5.0, true));
  EXPECT_TRUE(recorder.pictures.empty());
  EXPECT_TRUE(recorder.selectLines.empty());
  ASSERT_EQ(recorder.edges.size(), 4u);
  // At scale 0.5 the picture is 2 by 1 units about (10, 20). The first corner is repeated at the
  // end, so edge i runs from corner i to corner i + 1 and the fourth one closes the outline.
  const double corners[5][2] = {{9, 19.5}, {9, 20.5}, {11, 20.5}, {11, 19.5}, {9, 19.5}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(recorder.edges[i].from, corners[i][0], corners[i][1]);
    ExpectPoint(recorder.edges[i].to, corners[i + 1][0], corners[i + 1][1]);
  }
}

#endif

TEST_F(WorldGeometry, APictureFileThatCannotBeReadShowsItsNameWhenAsked) {
  ScratchFolder dir;
  const std::string tif = dir.Path() + "/picture.TIF";
  WriteFile(tif, BmpBytes(4, 2));  // readable bytes, but TIFF files are not read
  const std::string broken = dir.Path() + "/broken.bmp";
  // The content starts with the two letters of a BMP file but has no header after them, so the
  // extension and the signature alone do not make it readable.
  WriteFile(broken, "BM not a picture");
  // This file is deliberately not written, so its path leads to nothing.
  const std::string missing = dir.Path() + "/missing.png";
  struct Row {
    std::string file;
    bool show;
    const TCHAR* shown;  // null: nothing
  };
  const Row rows[] = {
      {tif, true, nullptr},      {broken, true, nullptr},
      {missing, true, nullptr},  {"", true, _T("Empty FileName")},
      {missing, false, nullptr}, {tif, false, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file + (row.show ? " shown" : " hidden"));
    PictureRecorder recorder(writer.get());
    // The call returns true for each of these files, so the result does not tell a caller whether
    // a picture was drawn. What was written has to be looked at instead.
    EXPECT_TRUE(recorder.DrawImageEx(QyGePoint3d(1, 2, 3), 0.25, 2.0, CString(row.file.c_str()), {},
                                     row.show, 7.0, false));
    EXPECT_TRUE(recorder.pictures.empty());
    EXPECT_TRUE(recorder.selectLines.empty());
    EXPECT_TRUE(recorder.edges.empty());
    if (!row.show) {
      EXPECT_TRUE(recorder.names.empty());
      continue;
    }
    ASSERT_EQ(recorder.names.size(), 1u);
    const PictureRecorder::Name& name = recorder.names[0];
    // Where the row gives no text, the name expected is the whole path as it was passed in. The
    // empty path has nothing to show and gets a fixed text.
    EXPECT_EQ(name.text, row.shown != nullptr ? CString(row.shown) : CString(row.file.c_str()));
    EXPECT_EQ(name.position, QyGePoint3d(1, 2, 3));
    EXPECT_EQ(name.rotation, 0.25);
    // The height comes from its own argument, 7.0, and is not multiplied by the picture's scale of
    // 2.0. The text is centred both ways on the position, where the picture's centre would have
    // been.
    EXPECT_EQ(name.height, 7.0);
    EXPECT_EQ(name.widthFactor, 1.0);
    EXPECT_EQ(name.horz, QyDb::kTextCenter);
    EXPECT_EQ(name.vert, QyDb::kTextVertMid);
  }
}

TEST_F(WorldGeometry, ASinkWithoutTraitsWritesNothing) {
  // This sink has a writer but is not given traits. With no colour or linetype to draw with, it
  // refuses the line and returns false, and the owner stays without units.
  QyGiWorldGeometryImp lone(writer.get());
  writer->ReInitOpt(30);
  EXPECT_FALSE(lone.line(QyGePoint2d(0, 0), QyGePoint2d(1, 1)));
  EXPECT_TRUE(UnitsOf(30).empty());
}

}  // namespace
