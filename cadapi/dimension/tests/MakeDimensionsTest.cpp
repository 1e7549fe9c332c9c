// The dimension block builder with the linear layout: what a rotated or aligned dimension's
// block holds (definition points, extension lines, dimension-line parts, arrowheads, the text
// and the reference box), the direction it chooses, what a new dimension gets back, and the
// extension lines and arrow tips against python3-ezdxf's rendering of the same dimension.
#include "cadapi/dimension/MakeDimensions.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/KvDimArrowHead.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"

namespace {

struct Segment {
  QyGePoint3d a, b;
  double Length() const { return a.distanceTo(b); }
};

struct Arrow {
  QyGePoint3d tip;
  double rotation = 0;
  CString name;  // empty for the default filled arrow
};

// What one dimension block holds, entity kind by entity kind.
struct Contents {
  std::vector<Segment> lines;
  std::vector<QyGePoint3d> points;
  std::vector<CString> pointLayers;
  std::vector<Arrow> arrows;
  struct Text {
    QyGePoint3d at;
    double rotation, height;
    CString contents;
  };
  std::vector<Text> texts;
};

// Every text is measured as a box of this width and the text height.
double g_textWidth = 1.0;

bool FixedBox(const CString&, double height, double rotation, const QyDbObjectId&, QyDbDatabase*,
              double& width, double& boxHeight) {
  const double c = std::fabs(std::cos(rotation)), s = std::fabs(std::sin(rotation));
  width = g_textWidth * c + height * s;
  boxHeight = g_textWidth * s + height * c;
  return true;
}

class DimBlockBuild : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    m_builder.emplace(&m_measuring);
    g_textWidth = 1.0;
  }
  void TearDown() override {
    m_builder.reset();
    DimensionTest::TearDown();
  }

  void Style(const std::function<void(QyDbDimStyleTableRecord*)>& f) {
    Change<QyDbDimStyleTableRecord>(standard, f);
  }

  // A rotated dimension in the model space, built.
  QyDbObjectId Rotated(double rotation, QyGePoint3d p1, QyGePoint3d p2, QyGePoint3d line) {
    auto* d = new QyDbRotatedDimension(rotation, p1, p2, line, nullptr, standard);
    const QyDbObjectId id = AddToModel(d);
    Change<QyDbDimension>(
        id, [](QyDbDimension* dim) { EXPECT_EQ(dim->recomputeDimBlock(true), Qycore::eOk); });
    return id;
  }

  Contents Read(const QyDbObjectId& dimension) {
    QyDbObjectPointer<QyDbDimension> dim(dimension, QyDb::kForRead);
    EXPECT_EQ(dim.openStatus(), Qycore::eOk);
    return ReadBlock(dim->dimBlockId());
  }

  static Contents ReadBlock(const QyDbObjectId& blockId) {
    Contents c;
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return c;
    QyDbBlockTableRecordIterator* walk = nullptr;
    block->newIterator(walk, true, true);
    for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
      QyDbEntity* e = nullptr;
      if (walk->getEntity(e, QyDb::kForRead) != Qycore::eOk) continue;
      if (auto* l = QyDbLine::cast(e)) {
        c.lines.push_back({l->startPoint(), l->endPoint()});
      } else if (auto* p = QyDbPoint::cast(e)) {
        c.points.push_back(p->position());
        c.pointLayers.push_back(p->layerEx());
      } else if (auto* r = QyDbBlockReference::cast(e)) {
        Arrow a{r->position(), r->rotation(), CString()};
        QyDbObjectPointer<QyDbBlockTableRecord> b(r->blockTableRecord(), QyDb::kForRead);
        const TCHAR* name = nullptr;
        if (b.openStatus() == Qycore::eOk && b->getName(name) == Qycore::eOk) a.name = name;
        c.arrows.push_back(a);
      } else if (auto* s = QyDbSolid::cast(e)) {
        Arrow a;
        s->getPointAt(0, a.tip);
        QyGePoint3d b1, b2;
        s->getPointAt(1, b1);
        s->getPointAt(2, b2);
        a.rotation = std::atan2(a.tip.y - (b1.y + b2.y) / 2, a.tip.x - (b1.x + b2.x) / 2);
        c.arrows.push_back(a);
      } else if (auto* t = QyDbMText::cast(e)) {
        c.texts.push_back({t->location(), t->rotation(), t->textHeight(), t->contents()});
      }
      e->close();
    }
    delete walk;
    return c;
  }

 private:
  // The builder, measuring every text as the fixed box above.
  FixedMeasureBuilder m_measuring{&FixedBox};
  std::optional<KvScopedDimensionBlockFiller> m_builder;
};

bool Near(const QyGePoint3d& p, double x, double y, double tolerance = 1e-9) {
  return std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance;
}

// Whether the block holds the line between the points (either way round).
bool HasLine(const Contents& c, double x1, double y1, double x2, double y2) {
  for (const Segment& s : c.lines)
    if ((Near(s.a, x1, y1) && Near(s.b, x2, y2)) || (Near(s.a, x2, y2) && Near(s.b, x1, y1)))
      return true;
  return false;
}

bool HasPoint(const Contents& c, double x, double y) {
  for (const QyGePoint3d& p : c.points)
    if (Near(p, x, y)) return true;
  return false;
}

// The arrow whose tip is at the point; null when there is none.
const Arrow* ArrowAt(const Contents& c, double x, double y) {
  for (const Arrow& a : c.arrows)
    if (Near(a.tip, x, y)) return &a;
  return nullptr;
}

// The angle difference brought into (-pi, pi].
double AngleGap(double a, double b) {
  double d = std::fmod(a - b, 2 * std::numbers::pi);
  if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
  if (d <= -std::numbers::pi) d += 2 * std::numbers::pi;
  return std::fabs(d);
}

// The lines lying on the dimension line (at y = level), in x order.
std::vector<Segment> OnLevel(const Contents& c, double level) {
  std::vector<Segment> out;
  for (const Segment& s : c.lines)
    if (std::fabs(s.a.y - level) < 1e-9 && std::fabs(s.b.y - level) < 1e-9) out.push_back(s);
  return out;
}

TEST_F(DimBlockBuild, PlainRotatedDimensionHoldsItsPiecesOnTheirLayers) {
  const QyDbObjectId id = Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0});
  const Contents c = Read(id);
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_TRUE(HasPoint(c, 0, 0));
  EXPECT_TRUE(HasPoint(c, 10, 0));
  EXPECT_EQ(c.pointLayers[0], CString(_T("DEFPOINTS")));
  EXPECT_EQ(c.pointLayers[1], CString(_T("DEFPOINTS")));
  // Extension lines from DIMEXO off the points to DIMEXE past the line, and the line whole
  // between the arrowheads under the raised text.
  ASSERT_EQ(c.lines.size(), 3u);
  EXPECT_TRUE(HasLine(c, 0, 0.0625, 0, 2.18));
  EXPECT_TRUE(HasLine(c, 10, 0.0625, 10, 2.18));
  EXPECT_TRUE(HasLine(c, 0.18, 2, 9.82, 2));
  // Default arrows inside, pointing outward.
  ASSERT_EQ(c.arrows.size(), 2u);
  ASSERT_NE(ArrowAt(c, 0, 2), nullptr);
  ASSERT_NE(ArrowAt(c, 10, 2), nullptr);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 0, 2)->rotation, std::numbers::pi), 0, 1e-9);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 10, 2)->rotation, 0), 0, 1e-9);
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_EQ(c.texts[0].contents, CString(_T("\\A1;10,0000")));  // the style's DIMDSEP
  EXPECT_NEAR(c.texts[0].height, 0.18, 1e-12);
  // DIMTAD 1: above the line by half the box height (text and two gaps).
  EXPECT_TRUE(Near(c.texts[0].at, 5, 2 + (0.18 + 2 * 0.09) / 2));
}

// DIMTAD 0 opens the dimension line where the text stands; DIMTAD 1 keeps it whole under the
// raised text.
TEST_F(DimBlockBuild, TheLineOpensUnderACentredTextOnly) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtad(0); });
  Contents c = Read(Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}));
  std::vector<Segment> on = OnLevel(c, 2);
  ASSERT_EQ(on.size(), 2u);
  const double half = (1.0 + 2 * 0.09) / 2;
  EXPECT_TRUE(HasLine(c, 0.18, 2, 5 - half, 2));
  EXPECT_TRUE(HasLine(c, 9.82, 2, 5 + half, 2));
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, 5, 2));
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtad(1); });
  c = Read(Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}));
  on = OnLevel(c, 2);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_TRUE(HasLine(c, 0.18, 2, 9.82, 2));
}

TEST_F(DimBlockBuild, RotatedDimensionTurnsVerticalWhenItsLineStandsBesideThePoints) {
  // The line point right of both points and between their offsets across: vertical.
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 5, 0}, {15, 2, 0}, nullptr, standard);
  ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
  EXPECT_NEAR(d->rotation(), std::numbers::pi / 2, 1e-12);
  // Between the points along the line: the rotation stays.
  auto* e = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 5, 0}, {5, 8, 0}, nullptr, standard);
  ASSERT_EQ(e->recomputeDimBlock(true), Qycore::eOk);
  EXPECT_NEAR(e->rotation(), 0, 1e-12);
  // A new dimension receives the computed text position.
  EXPECT_NEAR(e->textPosition().x, 5, 1e-9);
  EXPECT_GT(e->textPosition().y, 8);
  delete d;
  delete e;
}

TEST_F(DimBlockBuild, AlignedDimensionDrawnBackwardsTurnsHalfAWay) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtad(0); });
  auto* d = new QyDbAlignedDimension({10, 0, 0}, {0, 0, 0}, {5, 3, 0}, nullptr, standard);
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(
      id, [](QyDbDimension* dim) { ASSERT_EQ(dim->recomputeDimBlock(), Qycore::eOk); });
  const Contents c = Read(id);
  // The first end at (10, 3) and its arrow along +x: the line runs from +x toward -x.
  ASSERT_EQ(c.arrows.size(), 2u);
  ASSERT_NE(ArrowAt(c, 10, 3), nullptr);
  ASSERT_NE(ArrowAt(c, 0, 3), nullptr);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 10, 3)->rotation, 0), 0, 1e-9);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 0, 3)->rotation, std::numbers::pi), 0, 1e-9);
  // The text reads upright.
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_NEAR(c.texts[0].rotation, 0, 1e-9);
  EXPECT_TRUE(Near(c.texts[0].at, 5, 3));
}

TEST_F(DimBlockBuild, NegativeGapAddsTheReferenceBox) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtad(0);
    s->setDimgap(-0.1);
  });
  const Contents c = Read(Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}));
  // Two extension lines, two parts of the dimension line and four sides of the box.
  ASSERT_EQ(c.lines.size(), 8u);
  const double hw = (1.0 + 0.2) / 2, hh = (0.18 + 0.2) / 2;
  int sides = 0;
  for (const Segment& s : c.lines) {
    const bool horizontal =
        std::fabs(s.Length() - 2 * hw) < 1e-9 && std::fabs(std::fabs(s.a.y - 2) - hh) < 1e-9;
    const bool vertical =
        std::fabs(s.Length() - 2 * hh) < 1e-9 && std::fabs(std::fabs(s.a.x - 5) - hw) < 1e-9;
    if (horizontal || vertical) ++sides;
  }
  EXPECT_EQ(sides, 4);
}

TEST_F(DimBlockBuild, SuppressedExtensionLinesStillLeaveBothDefinitionPoints) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimse1(true);
    s->setDimse2(true);
  });
  const Contents c = Read(Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}));
  ASSERT_EQ(c.points.size(), 2u);
  for (const CString& layer : c.pointLayers) EXPECT_EQ(layer, CString(_T("DEFPOINTS")));
  for (const Segment& s : c.lines) EXPECT_GT(std::fabs(s.a.x - s.b.x), 1e-9);  // none upright
}

TEST_F(DimBlockBuild, FixedExtensionLinesAreNotScaled) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimfxlon(true);
    s->setDimfxl(2);
    s->setDimscale(10);
  });
  const Contents c = Read(Rotated(0, {0, 0, 0}, {100, 0, 0}, {50, 30, 0}));
  EXPECT_TRUE(HasLine(c, 0, 31.8 - 2, 0, 31.8));
  EXPECT_TRUE(HasLine(c, 100, 31.8 - 2, 100, 31.8));
}

// A dimension that always shows its line weight passes the mark and its weight to every entity
// of its block (the server family has no such mark).
TEST_F(DimBlockBuild, AlwaysShownLineWeightReachesTheBlockEntities) {
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, nullptr, standard);
  d->setLineWeight(QyDb::kLnWt050);
  d->setAlwaysShowLineWeight(true);
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  QyDbObjectPointer<QyDbDimension> dim(id, QyDb::kForRead);
  QyDbObjectPointer<QyDbBlockTableRecord> block(dim->dimBlockId(), QyDb::kForRead);
  ASSERT_EQ(block.openStatus(), Qycore::eOk);
  QyDbBlockTableRecordIterator* walk = nullptr;
  block->newIterator(walk, true, true);
  int seen = 0;
  for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
    QyDbEntity* e = nullptr;
    ASSERT_EQ(walk->getEntity(e, QyDb::kForRead), Qycore::eOk);
#ifndef KV_SERVER_FAMILY
    EXPECT_TRUE(e->isAlwaysShowLineWeight());
    EXPECT_EQ(e->lineWeight(), QyDb::kLnWt050);
#else
    EXPECT_FALSE(e->isAlwaysShowLineWeight());
#endif
    e->close();
    ++seen;
  }
  delete walk;
  EXPECT_EQ(seen, 8);
}

// Too short for arrows or text inside: the arrows stand outside on stubs and the text beyond
// the second stub, lifted by DIMTAD 1 over the stub lengthened under it.
TEST_F(DimBlockBuild, ShortDimensionPutsArrowsAndTextOutside) {
  const Contents c = Read(Rotated(0, {0, 0, 0}, {0.3, 0, 0}, {0.15, 2, 0}));
  ASSERT_EQ(c.arrows.size(), 2u);
  ASSERT_NE(ArrowAt(c, 0, 2), nullptr);
  ASSERT_NE(ArrowAt(c, 0.3, 2), nullptr);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 0, 2)->rotation, 0), 0, 1e-9);
  EXPECT_NEAR(AngleGap(ArrowAt(c, 0.3, 2)->rotation, std::numbers::pi), 0, 1e-9);
  const double box = 1.0 + 2 * 0.09;
  EXPECT_TRUE(HasLine(c, -0.18, 2, -0.36, 2));
  EXPECT_TRUE(HasLine(c, 0.48, 2, 0.66 + box, 2));
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, 0.66 + box / 2, 2 + (0.18 + 2 * 0.09) / 2));
}

// A text dragged off its line with DIMTMOVE 1 keeps where it was put; the line stays whole and a
// leader runs from its middle to the corner of the text box that faces it.
TEST_F(DimBlockBuild, DraggedTextGetsALeaderFromTheMiddleOfTheLine) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtmove(1);
    s->setDimtad(0);
  });
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, nullptr, standard);
  d->setTextPosition({7, 6, 0});
  const QyDbObjectId id = AddToModel(d);
  {
    CSetDimDragStatus dragging(2, 0);
    Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  }
  const Contents c = Read(id);
  EXPECT_TRUE(HasLine(c, 0.18, 2, 9.82, 2));
  const double hw = (1.0 + 2 * 0.09) / 2, hh = (0.18 + 2 * 0.09) / 2;
  EXPECT_TRUE(HasLine(c, 5, 2, 7 - hw, 6 - hh));
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, 7, 6));
}

// With DIMTMOVE 2 the dragged text stands where it was put over the whole line, without a
// leader.
TEST_F(DimBlockBuild, DraggedTextWithoutLeaderKeepsTheLineWhole) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtmove(2);
    s->setDimtad(0);
  });
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, nullptr, standard);
  d->setTextPosition({7, 6, 0});
  const QyDbObjectId id = AddToModel(d);
  {
    CSetDimDragStatus dragging(2, 0);
    Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  }
  const Contents c = Read(id);
  ASSERT_EQ(c.lines.size(), 3u);  // two extension lines and the dimension line
  EXPECT_TRUE(HasLine(c, 0.18, 2, 9.82, 2));
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, 7, 6));
}

// A text put by the user over extension line 1 is moved once, just past the arrowhead, and the
// line opens there.
TEST_F(DimBlockBuild, UserTextOverTheFirstExtensionLineIsMovedOnce) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtad(0); });
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, nullptr, standard);
  d->setTextPosition({0.2, 2, 0});
  d->useSetTextPosition();
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  const Contents c = Read(id);
  const double half = (1.0 + 2 * 0.09) / 2, x = 1.25 * 0.18 + half;
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, x, 2));
  EXPECT_TRUE(HasLine(c, 0.18, 2, x - half, 2));
  EXPECT_TRUE(HasLine(c, 9.82, 2, x + half, 2));
}

// With one dimension line suppressed, the kept one runs from its arrowhead past a text standing
// on the line to the far side of the text's box, and all the way to the suppressed end when the
// text stands above the line. The suppressed end gets no arrowhead.
TEST_F(DimBlockBuild, OneSuppressedDimensionLineRunsPastTheTextFromTheKeptEnd) {
  struct Row {
    const char* what;
    bool sd1, sd2;
    int tad;
    double from, to;  // the one line on the dimension line's level
    double arrowAt;
  };
  const double half = (1.0 + 2 * 0.09) / 2;
  const Row rows[] = {
      {"DIMSD2, text on the line", false, true, 0, 0.18, 5 + half, 0},
      {"DIMSD1, text on the line", true, false, 0, 9.82, 5 - half, 10},
      {"DIMSD2, text above the line", false, true, 1, 0.18, 10, 0},
      {"DIMSD1, text above the line", true, false, 1, 9.82, 0, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Style([&](QyDbDimStyleTableRecord* s) {
      s->setDimsd1(row.sd1);
      s->setDimsd2(row.sd2);
      s->setDimtad(row.tad);
    });
    const Contents c = Read(Rotated(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}));
    const std::vector<Segment> on = OnLevel(c, 2);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_TRUE(HasLine(c, row.from, 2, row.to, 2));
    ASSERT_EQ(c.arrows.size(), 1u);
    EXPECT_NE(ArrowAt(c, row.arrowAt, 2), nullptr);
  }
}

// A short dimension whose user text stands on extension line 1: the text goes beyond the second
// end (x2 + a + w1) and the stub there keeps the length of an arrow up to the text.
TEST_F(DimBlockBuild, TextMovedOffTheFirstExtensionLineKeepsItsStub) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimtad(0); });
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {0.3, 0, 0}, {0.15, 2, 0}, nullptr, standard);
  d->setTextPosition({0, 2, 0});
  d->useSetTextPosition();
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  const Contents c = Read(id);
  const double a = 0.18, half = (1.0 + 2 * 0.09) / 2;
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, 0.3 + a + half, 2));
  EXPECT_TRUE(HasLine(c, 0.3 + 2 * a, 2, 0.3 + a, 2));
  for (const Segment& s : c.lines) EXPECT_GT(s.Length(), 1e-9);
}

// A corrected aligned text outside, with the arrows inside, stands at least an arrow and half
// its box from the arrow tip, also when DIMTIH turned its box while it stood on the line; the
// extension runs from the tip to the box.
TEST_F(DimBlockBuild, CorrectedTextOutsideKeepsClearOfTheArrowUnderDimtih) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtad(0);
    s->setDimtih(true);
    s->setDimtoh(false);
  });
  // Turned a quarter: the frame's x runs up the world's y, its y to the world's -x.
  auto* d = new QyDbRotatedDimension(std::numbers::pi / 2, {0, 0, 0}, {0, 10, 0}, {-2, 5, 0},
                                     nullptr, standard);
  d->setTextPosition({-2, 10, 0});
  d->useSetTextPosition();
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  const Contents c = Read(id);
  const double a = 0.18, half = (1.0 + 2 * 0.09) / 2;
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_TRUE(Near(c.texts[0].at, -2, 10 + a + half));
  EXPECT_TRUE(HasLine(c, -2, 10, -2, 10 + a));
}

// A point of the frame of a dimension turned by r, with its origin at the world origin.
QyGePoint3d Turned(double r, double x, double y) {
  return QyGePoint3d(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r), 0);
}

bool HasLine(const Contents& c, const QyGePoint3d& a, const QyGePoint3d& b) {
  return HasLine(c, a.x, a.y, b.x, b.y);
}

// Horizontal text outside a turned line with the arrows inside hangs on a landing as it does
// beside stubs: at 30 degrees the landing leaves the line's extension in the direction
// 2 pi - r (the landing angle pi - r turned back), an arrow long, and the text centre stands
// half its box further.
TEST_F(DimBlockBuild, HorizontalTextOutsideATurnedLineHangsOnALanding) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtad(0);
    s->setDimtih(false);
    s->setDimtoh(true);
    s->setDimtix(false);
  });
  const double r = std::numbers::pi / 6, a = 0.18, half = (1.0 + 2 * 0.09) / 2;
  const Contents c = Read(Rotated(r, {0, 0, 0}, Turned(r, 0.6, 0), Turned(r, 0.3, 2)));
  // Arrows inside, the text outside beyond the second end's extension.
  ASSERT_EQ(c.arrows.size(), 2u);
  EXPECT_TRUE(HasLine(c, Turned(r, 0.6, 2), Turned(r, 0.6 + a, 2)));
  const double lx = 0.6 + a + a * std::cos(-r), ly = 2 + a * std::sin(-r);
  EXPECT_TRUE(HasLine(c, Turned(r, 0.6 + a, 2), Turned(r, lx, ly)));
  ASSERT_EQ(c.texts.size(), 1u);
  const QyGePoint3d at = Turned(r, lx + half * std::cos(-r), ly + half * std::sin(-r));
  EXPECT_TRUE(Near(c.texts[0].at, at.x, at.y));
  EXPECT_NEAR(c.texts[0].rotation, 0, 1e-12);
}

// A corrected horizontal text beside a turned line: the landing leaves from an arrow and half
// the box beyond the text's centre in the landing direction pi - r, the dimension line moves
// across to the landing's start and its extension ends there.
TEST_F(DimBlockBuild, CorrectedHorizontalTextMovesTheTurnedLineToItsLanding) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtad(0);
    s->setDimtih(false);
    s->setDimtoh(true);
  });
  const double r = std::numbers::pi / 6, a = 0.18, half = (1.0 + 2 * 0.09) / 2;
  auto* d =
      new QyDbRotatedDimension(r, {0, 0, 0}, Turned(r, 10, 0), Turned(r, 5, 2), nullptr, standard);
  d->setTextPosition(Turned(r, 10, 2));
  d->useSetTextPosition();
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  const Contents c = Read(id);
  // The text's turned box is 1.0 cos r + 0.18 sin r wide plus the gaps; the text goes an arrow
  // and half that beyond the second end.
  const double turned = 1.0 * std::cos(r) + 0.18 * std::sin(r) + 2 * 0.09;
  const double tx = 10 + a + turned / 2, ty = 2;
  const double phi = std::numbers::pi - r;
  const double gx = tx + (half + a) * std::cos(phi), gy = ty + (half + a) * std::sin(phi);
  ASSERT_EQ(c.texts.size(), 1u);
  const QyGePoint3d at = Turned(r, tx, ty);
  EXPECT_TRUE(Near(c.texts[0].at, at.x, at.y));
  // The extension from the second tip, moved across, ends where the landing starts.
  EXPECT_TRUE(HasLine(c, Turned(r, 10, gy), Turned(r, gx, gy)));
  EXPECT_TRUE(HasLine(c, Turned(r, gx, gy),
                      Turned(r, tx + half * std::cos(phi), ty + half * std::sin(phi))));
  // The arrow tips moved with the line.
  const QyGePoint3d tip2 = Turned(r, 10, gy);
  EXPECT_NE(ArrowAt(c, tip2.x, tip2.y), nullptr);
}

// The same beside the stubs of a short dimension whose user text stood on extension line 1: on
// the near side the landing direction is 2 pi - r, and the second stub, moved across with the
// whole line, ends where the landing starts.
TEST_F(DimBlockBuild, CorrectedHorizontalTextBesideStubsMeetsItsLanding) {
  Style([](QyDbDimStyleTableRecord* s) {
    s->setDimtad(0);
    s->setDimtih(false);
    s->setDimtoh(true);
    s->setDimtix(false);
  });
  const double r = std::numbers::pi / 6, a = 0.18, half = (1.0 + 2 * 0.09) / 2;
  auto* d = new QyDbRotatedDimension(r, {0, 0, 0}, Turned(r, 0.3, 0), Turned(r, 0.15, 2), nullptr,
                                     standard);
  d->setTextPosition(Turned(r, 0, 2));
  d->useSetTextPosition();
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  const Contents c = Read(id);
  const double tx = 0.3 + a + half, ty = 2;  // x2 + a + w1
  const double phi = 2 * std::numbers::pi - r;
  const double gx = tx + (half + a) * std::cos(phi), gy = ty + (half + a) * std::sin(phi);
  ASSERT_EQ(c.texts.size(), 1u);
  const QyGePoint3d at = Turned(r, tx, ty);
  EXPECT_TRUE(Near(c.texts[0].at, at.x, at.y));
  EXPECT_TRUE(HasLine(c, Turned(r, 0.3 + a, gy), Turned(r, gx, gy)));
  EXPECT_TRUE(HasLine(c, Turned(r, gx, gy),
                      Turned(r, tx + half * std::cos(phi), ty + half * std::sin(phi))));
}

// Arrows inside and the text outside a dimension too short for it (0.6 long, a = 0.18, box
// 1.18 by 0.36): a DIMFIT 4 text hangs on a leader of (DIMEXE + DIMDLI + DIMEXO) x DIMSCALE at
// 75 degrees (aligned text, from the middle of the line between the arrowheads) or upright
// (horizontal text, from the middle between the extension lines), with a landing of the gap,
// or of one box width under a lifted text; otherwise the extension beyond the second end is
// lengthened by one box width under a text lifted by DIMTAD or set off by DIMTVP. Points are
// given in the frame of the dimension.
TEST_F(DimBlockBuild, TextOutsideBesideInsideArrowsHangsOnItsLeaderOrStandsOnItsExtension) {
  struct Seg {
    double x1, y1, x2, y2;
  };
  struct Row {
    const char* what;
    double r;
    bool toh;
    int tmove, tad;
    double tvp, tsz, dle;
    double userX;  // 0: the default text position
    size_t lines;
    std::vector<Seg> has;
    double tx, ty;
  };
  // DIMSCALE 2 scales the arrow, the gap, the text height and the leader's length.
  const double s = 2;
  const double as = 0.18 * s, gs = 0.09 * s, bws = 1.0 + 2 * gs, bhs = 0.18 * s + 2 * gs;
  const double len = (0.2 + 0.4 + 0.1) * s;  // DIMEXE + DIMDLI + DIMEXO
  const double steep = 1.3089969389958334;
  const double M = 1.2, y = 4;  // the dimension line, scaled with the rest
  const double mid = M / 2;
  const double lx = mid + len * std::cos(steep), ly = y + len * std::sin(steep);
  const double lx2 = (M - 0.2) / 2 + len * std::cos(steep), ly2 = y + len * std::sin(steep);
  // clang-format off
  const Row rows[] = {
      {"DIMFIT 4, aligned, DIMTAD 0: a landing of the gap",
       0, false, 1, 0, 0, 0, 0, 0, 5,
       {{mid, y, lx, ly}, {lx, ly, lx + gs, ly}, {as, y, M - as, y}},
       lx + gs + bws / 2, ly},
      {"DIMFIT 4, aligned, DIMTAD 1: a landing of one box, the text not lifted",
       0, false, 1, 1, 0, 0, 0, 0, 5,
       {{mid, y, lx, ly}, {lx, ly, lx + bws, ly}},
       lx + bws / 2, ly},
      {"DIMFIT 4, aligned, tick ends: the leader from the middle of the longer line",
       0, false, 1, 0, 0, 0.1, 0.1, 0, 8,
       {{-0.2, y, M, y}, {M, y, M + 0.2, y}, {(M - 0.2) / 2, y, lx2, ly2},
        {-0.2, y - 0.2, 0.2, y + 0.2}, {M - 0.2, y - 0.2, M + 0.2, y + 0.2}},
       lx2 + gs + bws / 2, ly2},
      {"DIMFIT 4, horizontal, DIMTAD 0: upright leader, landing along the line",
       0, true, 1, 0, 0, 0, 0, 0, 5,
       {{mid, y, mid, y + len}, {mid, y + len, mid + gs, y + len}},
       mid + gs + bws / 2, y + len},
      {"DIMFIT 4, horizontal, DIMTAD 1: landing of one box, the text lifted over it",
       0, true, 1, 1, 0, 0, 0, 0, 5,
       {{mid, y, mid, y + len}, {mid, y + len, mid + bws, y + len}},
       mid + bws / 2, y + len + bhs / 2},
      {"DIMFIT 4, horizontal beside a line at 30 degrees: the landing turns back",
       std::numbers::pi / 6, true, 1, 0, 0, 0, 0, 0, 5,
       {{mid, y, mid, y + len}, {mid, y + len, mid - gs, y + len}},
       mid - gs - bws / 2, y + len},
      {"DIMFIT 4, horizontal, corrected: only the leader, the text stays",
       0, true, 1, 0, 0, 0, 0, 6, 4,
       {{mid, y, mid, y + len}},
       6, y},
      {"DIMFIT 4, aligned, corrected: the text still goes to the leader",
       0, false, 1, 0, 0, 0, 0, 6, 5,
       {{mid, y, lx, ly}, {lx, ly, lx + gs, ly}},
       lx + gs + bws / 2, ly},
      {"DIMFIT 3, DIMTAD 0: an arrow's extension, the text beyond it on the line",
       0, false, 0, 0, 0, 0, 0, 0, 4,
       {{M, y, M + as, y}},
       M + as + bws / 2, y},
      {"DIMFIT 3, DIMTAD 1: the extension lengthened by one box under the lifted text",
       0, false, 0, 1, 0, 0, 0, 0, 4,
       {{M, y, M + as + bws, y}},
       M + as + bws / 2, y + bhs / 2},
      {"DIMFIT 3, DIMTVP 0.5: lengthened as well, the text set off by DIMTVP",
       0, false, 0, 0, 0.5, 0, 0, 0, 4,
       {{M, y, M + as + bws, y}},
       M + as + bws / 2, y + bhs / 2 + 0.5 * s},
      {"DIMFIT 3, horizontal half a turn round, DIMTAD 1: the landing's end moves one box on",
       std::numbers::pi, true, 0, 1, 0, 0, 0, 0, 5,
       {{M, y, M + as + bws, y}, {M + as, y, M + as + bws, y}},
       M + as + bws / 2, y - bhs / 2},
      {"DIMFIT 3, horizontal half a turn round, DIMTAD 0: an arrow's landing, nothing moves on",
       std::numbers::pi, true, 0, 0, 0, 0, 0, 0, 5,
       {{M, y, M + as, y}, {M + as, y, M + 2 * as, y}},
       M + 2 * as + bws / 2, y},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Style([&](QyDbDimStyleTableRecord* st) {
      st->setDimscale(s);
      st->setDimexe(0.2);
      st->setDimdli(0.4);
      st->setDimexo(0.1);
      st->setDimtih(false);
      st->setDimtoh(row.toh);
      st->setDimtix(false);
      st->setDimtmove(row.tmove);
      st->setDimatfit(3);
      st->setDimtad(row.tad);
      st->setDimtvp(row.tvp);
      st->setDimtsz(row.tsz);
      st->setDimdle(row.dle);
    });
    const double r = row.r;
    auto* d = new QyDbRotatedDimension(r, {0, 0, 0}, Turned(r, M, 0), Turned(r, M / 2, y), nullptr,
                                       standard);
    if (row.userX != 0) {
      d->setTextPosition(Turned(r, row.userX, y));
      d->useSetTextPosition();
    }
    const QyDbObjectId id = AddToModel(d);
    Change<QyDbDimension>(
        id, [](QyDbDimension* dim) { EXPECT_EQ(dim->recomputeDimBlock(), Qycore::eOk); });
    const Contents c = Read(id);
    // Both arrows stand inside, at the ends of the dimension line (ticks are lines).
    if (row.tsz == 0) {
      ASSERT_EQ(c.arrows.size(), 2u);
      const QyGePoint3d t1 = Turned(r, 0, y), t2 = Turned(r, M, y);
      EXPECT_NE(ArrowAt(c, t1.x, t1.y), nullptr);
      EXPECT_NE(ArrowAt(c, t2.x, t2.y), nullptr);
    }
    EXPECT_EQ(c.lines.size(), row.lines);
    for (const Seg& seg : row.has)
      EXPECT_TRUE(HasLine(c, Turned(r, seg.x1, seg.y1), Turned(r, seg.x2, seg.y2)))
          << seg.x1 << "," << seg.y1 << " - " << seg.x2 << "," << seg.y2;
    ASSERT_EQ(c.texts.size(), 1u);
    const QyGePoint3d at = Turned(r, row.tx, row.ty);
    EXPECT_TRUE(Near(c.texts[0].at, at.x, at.y))
        << c.texts[0].at.x << "," << c.texts[0].at.y << " expected " << at.x << "," << at.y;
    // Aligned text follows the line (upright at 0), horizontal text stays level.
    EXPECT_NEAR(c.texts[0].rotation, 0, 1e-12);
  }
}

// Arrows and a DIMFIT 4 text outside a dimension too short for either (0.3 long): the inside
// line is drawn and the leader leaves its middle, at 75 degrees for aligned text and upright for
// horizontal text, of length (DIMEXE + DIMDLI + DIMEXO) x DIMSCALE, with its landing of the gap
// (one box width under a lifted text) along the line.
TEST_F(DimBlockBuild, TextOutsideBesideOutsideArrowsHangsOnALeaderFromTheInsideLine) {
  struct Row {
    const char* what;
    bool toh;
    int tad;
    double angle, landing, tx, ty;  // text centre from the leader end
  };
  const double g = 0.09, bw = 1.0 + 2 * g, bh = 0.18 + 2 * g;
  const double len = 0.2 + 0.4 + 0.1, M = 0.3, y = 2;
  const Row rows[] = {
      {"aligned, DIMTAD 0", false, 0, 1.3089969389958334, g, g + bw / 2, 0},
      {"aligned, DIMTAD 1", false, 1, 1.3089969389958334, bw, bw / 2, 0},
      {"horizontal, DIMTAD 0", true, 0, 1.570796326795, g, g + bw / 2, 0},
      {"horizontal, DIMTAD 1", true, 1, 1.570796326795, bw, bw / 2, bh / 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Style([&](QyDbDimStyleTableRecord* st) {
      st->setDimexe(0.2);
      st->setDimdli(0.4);
      st->setDimexo(0.1);
      st->setDimtih(false);
      st->setDimtoh(row.toh);
      st->setDimtix(false);
      st->setDimtmove(1);
      st->setDimtad(row.tad);
    });
    const Contents c = Read(Rotated(0, {0, 0, 0}, {M, 0, 0}, {M / 2, y, 0}));
    const double lx = M / 2 + len * std::cos(row.angle), ly = y + len * std::sin(row.angle);
    // Extension lines, two stubs, the inside line, the leader and the landing.
    EXPECT_EQ(c.lines.size(), 7u);
    EXPECT_TRUE(HasLine(c, 0, y, M, y));
    EXPECT_TRUE(HasLine(c, M / 2, y, lx, ly));
    EXPECT_TRUE(HasLine(c, lx, ly, lx + row.landing, ly));
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_TRUE(Near(c.texts[0].at, lx + row.tx, ly + row.ty));
  }
}

// The horizontal rotation turns the layout; a new dimension gets its own rotation back.
TEST_F(DimBlockBuild, HorizontalRotationTurnsTheLayoutAndComesBackOut) {
  Style([](QyDbDimStyleTableRecord* s) { s->setDimexo(0); });
  auto* d = new QyDbRotatedDimension(0, {0, 0, 0}, {10, 0, 0}, {5, 2, 0}, nullptr, standard);
  d->setHorizontalRotation(std::numbers::pi / 6);
  ASSERT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
  EXPECT_NEAR(d->rotation(), 0, 1e-12);
  EXPECT_NEAR(d->horizontalRotation(), std::numbers::pi / 6, 1e-12);
  // The first extension line leaves the first point across a line at 30 degrees.
  const Contents c = ReadBlock(d->dimBlockId());
  bool across = false;
  for (const Segment& s : c.lines) {
    if (!Near(s.a, 0, 0)) continue;
    const double angle = std::atan2(s.b.y - s.a.y, s.b.x - s.a.x);
    across = across || AngleGap(angle, std::numbers::pi / 6 + std::numbers::pi / 2) < 1e-9 ||
             AngleGap(angle, std::numbers::pi / 6 - std::numbers::pi / 2) < 1e-9;
  }
  EXPECT_TRUE(across);
  delete d;
}

TEST_F(DimBlockBuild, OrdinateBlocksAreLeftAlone) {
  auto* d = new QyDbOrdinateDimension();
  d->setDimensionStyle(standard);
  const QyDbObjectId id = AddToModel(d);
  Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
  QyDbObjectPointer<QyDbDimension> dim(id, QyDb::kForRead);
  EXPECT_EQ(ReadBlock(dim->dimBlockId()).lines.size(), 0u);
}

TEST_F(DimBlockBuild, DimensionInADrawingKeepsItsStoredPoints) {
  const QyDbObjectId id = Rotated(0, {0, 0, 0}, {10, 5, 0}, {15, 2, 0});
  QyDbObjectPointer<QyDbRotatedDimension> d(id, QyDb::kForRead);
  EXPECT_EQ(d->rotation(), 0.0);
  EXPECT_TRUE(Near(d->dimLinePoint(), 15, 2));
}

// Without a described dimension the angular and radial geometry has nothing to build.
TEST_F(DimBlockBuild, AngularAndRadialShellsReportFailure) {
  MakeDimensions builder;
  EXPECT_EQ(builder.MakeAngular(), 0);
  EXPECT_EQ(builder.MakeRadial(), 0);
}

TEST_F(DimBlockBuild, TextBoxCrossing) {
  const QyGePoint3d c(5, 0, 0);
  EXPECT_TRUE(DimTextBoxCrossesLine({0, 0, 0}, {10, 0, 0}, c, 2, 1, 0));
  EXPECT_FALSE(DimTextBoxCrossesLine({0, 1, 0}, {10, 1, 0}, c, 2, 1, 0));
  EXPECT_TRUE(DimTextBoxCrossesLine({0, 1, 0}, {10, 1, 0}, c, 2, 1, std::numbers::pi / 2));
  EXPECT_FALSE(DimTextBoxCrossesLine({0, 0, 0}, {3.9, 0, 0}, c, 2, 1, 0));
}

bool HaveEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

std::vector<std::string> RunPython(const std::string& script) {
  // A file of its own: both families' test programs run this at the same time.
  std::string path = ::testing::TempDir() + "dim_block_check_XXXXXX.py";
  const int fd = mkstemps(path.data(), 3);
  if (fd < 0) return {};
  close(fd);
  std::vector<std::string> lines;
  FILE* f = fopen(path.c_str(), "w");
  if (f == nullptr) return lines;
  fputs(script.c_str(), f);
  fclose(f);
  if (FILE* p = popen(("/usr/bin/python3 " + path + " 2>&1").c_str(), "r")) {
    char line[4096];
    while (fgets(line, sizeof line, p) != nullptr) lines.push_back(line);
    pclose(p);
  }
  remove(path.c_str());
  return lines;
}

// The built-in arrow blocks whose outlines ezdxf draws the same way span the same box at size
// 1 (the closed, datum, architectural-tick and integral arrows have shapes of their own here).
TEST_F(DimBlockBuild, ArrowBlocksAtSizeOneSpanWhatEzdxfsDo) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const char* names[] = {"OBLIQUE",  "ORIGIN", "DOTBLANK", "BOXFILLED",
                         "BOXBLANK", "OPEN90", "OPEN30"};
  std::string script =
      "import ezdxf\n"
      "from ezdxf.render.arrows import ARROWS\n"
      "from ezdxf import bbox\n"
      "doc = ezdxf.new()\n"
      "for name in [";
  for (const char* n : names) script += std::string("'") + n + "',";
  script +=
      "]:\n"
      "    e = bbox.extents(list(doc.blocks.get(ARROWS.create_block(doc.blocks, name))))\n"
      "    print(e.extmin.x, e.extmin.y, e.extmax.x, e.extmax.y)\n";
  const std::vector<std::string> lines = RunPython(script);
  ASSERT_EQ(lines.size(), std::size(names)) << (lines.empty() ? "" : lines[0]);
  for (size_t i = 0; i < std::size(names); ++i) {
    double want[4];
    ASSERT_EQ(sscanf(lines[i].c_str(), "%lf %lf %lf %lf", &want[0], &want[1], &want[2], &want[3]),
              4);
    const CString name = CString("_") + CString(names[i]);
    ASSERT_EQ(Kv::MakeArrowBlock(db.get(), name, 0), 1) << names[i];
    QyDbObjectId blockId;
    {
      QyDbSymbolTable* table = nullptr;
      ASSERT_EQ(db->getBlockTable(table, QyDb::kForRead), Qycore::eOk);
      table->getAt(name.GetString(), blockId);
      table->close();
    }
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
    ASSERT_EQ(block.openStatus(), Qycore::eOk);
    QyDbExtents all;
    QyDbBlockTableRecordIterator* walk = nullptr;
    block->newIterator(walk, true, true);
    for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
      QyDbEntity* e = nullptr;
      if (walk->getEntity(e, QyDb::kForRead) != Qycore::eOk) continue;
      QyDbExtents one;
      if (e->getGeomExtents(one) == Qycore::eOk) all.addExt(one);
      e->close();
    }
    delete walk;
    EXPECT_NEAR(all.minPoint().x, want[0], 1e-9) << names[i];
    EXPECT_NEAR(all.minPoint().y, want[1], 1e-9) << names[i];
    EXPECT_NEAR(all.maxPoint().x, want[2], 1e-9) << names[i];
    EXPECT_NEAR(all.maxPoint().y, want[3], 1e-9) << names[i];
  }
}

// Extension-line ends and arrow tips of horizontal, turned and reversed dimensions with DIMTAD
// 0 and 1 against ezdxf's rendering with the same style values.
TEST_F(DimBlockBuild, ExtensionLinesAndArrowTipsAgreeWithEzdxf) {
  if (!HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  struct Case {
    double angle, x1, y1, x2, y2, bx, by;
    int tad;
  };
  const Case cases[] = {
      {0, 0, 0, 10, 0, 3, 2, 0},   {0, 0, 0, 10, 0, 3, 2, 1}, {0, 1, 1, 9, 4, 4, 6, 0},
      {0, 1, 1, 9, 4, 4, 6, 1},    {30, 0, 0, 8, 3, 2, 6, 0}, {30, 0, 0, 8, 3, 2, 6, 1},
      {90, 0, 0, 3, 10, -4, 5, 1}, {0, 10, 0, 0, 0, 5, 3, 1},
  };
  std::string script =
      "import ezdxf\n"
      "doc = ezdxf.new()\n"
      "msp = doc.modelspace()\n"
      "cases = [\n";
  for (const Case& c : cases) {
    char row[200];
    snprintf(row, sizeof row, "(%.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %d),\n", c.angle,
             c.x1, c.y1, c.x2, c.y2, c.bx, c.by, c.tad);
    script += row;
  }
  script +=
      "]\n"
      "for a, x1, y1, x2, y2, bx, by, tad in cases:\n"
      "    dim = msp.add_linear_dim(base=(bx, by), p1=(x1, y1), p2=(x2, y2), angle=a,\n"
      "        override={'dimtad': tad, 'dimexo': 0.0625, 'dimexe': 0.18, 'dimasz': 0.18,\n"
      "                  'dimtxt': 0.18, 'dimgap': 0.09, 'dimblk': ''})\n"
      "    dim.render()\n"
      "    out = []\n"
      "    for e in doc.blocks.get(dim.dimension.dxf.geometry):\n"
      "        t = e.dxftype()\n"
      "        if t == 'LINE' and abs(e.dxf.start.x - e.dxf.end.x) + abs(e.dxf.start.y - "
      "e.dxf.end.y) > 0:\n"
      "            out += ['L', e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y]\n"
      "        elif t == 'INSERT':\n"
      "            out += ['A', e.dxf.insert.x, e.dxf.insert.y]\n"
      "    print(' '.join(str(v) for v in out))\n";
  std::vector<std::string> lines = RunPython(script);
  ASSERT_EQ(lines.size(), std::size(cases)) << (lines.empty() ? "" : lines[0]);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& k = cases[i];
    Style([&](QyDbDimStyleTableRecord* s) { s->setDimtad(k.tad); });
    const double r = k.angle * std::numbers::pi / 180;
    auto* d = new QyDbRotatedDimension(r, {k.x1, k.y1, 0}, {k.x2, k.y2, 0}, {k.bx, k.by, 0},
                                       nullptr, standard);
    const QyDbObjectId id = AddToModel(d);
    Change<QyDbDimension>(id, [](QyDbDimension* dim) { dim->recomputeDimBlock(); });
    const Contents ours = Read(id);
    // ezdxf's extension lines (the upright ones of the rendering) and arrow tips.
    std::vector<Segment> theirLines;
    std::vector<QyGePoint3d> theirTips;
    char* cursor = lines[i].data();
    while (*cursor != '\0' && *cursor != '\n') {
      char kind = 0;
      int used = 0;
      if (sscanf(cursor, " %c%n", &kind, &used) != 1) break;
      cursor += used;
      double v[4] = {};
      const int n = kind == 'L' ? 4 : 2;
      for (int j = 0; j < n; ++j) {
        ASSERT_EQ(sscanf(cursor, " %lf%n", &v[j], &used), 1) << lines[i];
        cursor += used;
      }
      if (kind == 'L')
        theirLines.push_back({{v[0], v[1], 0}, {v[2], v[3], 0}});
      else
        theirTips.push_back({v[0], v[1], 0});
    }
    ASSERT_EQ(theirTips.size(), 2u) << i;
    ASSERT_EQ(ours.arrows.size(), 2u) << i;
    for (int j = 0; j < 2; ++j) {
      bool found = false;
      for (const Arrow& a : ours.arrows) found = found || a.tip.distanceTo(theirTips[j]) < 1e-9;
      EXPECT_TRUE(found) << "case " << i << " tip " << theirTips[j].x << "," << theirTips[j].y;
    }
    // The first two lines of ezdxf's rendering are the extension lines.
    ASSERT_GE(theirLines.size(), 2u);
    for (int j = 0; j < 2; ++j) {
      const Segment& s = theirLines[j];
      EXPECT_TRUE(HasLine(ours, s.a.x, s.a.y, s.b.x, s.b.y))
          << "case " << i << " extension line " << s.a.x << "," << s.a.y << " - " << s.b.x << ","
          << s.b.y;
    }
  }
}

}  // namespace
