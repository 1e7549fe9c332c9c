// Angular, radius and diameter dimensions rebuilt through the dimension block builder: the
// layouts' entities reach the block with their layers, the texts carry the builder's formats
// (the radius letter, the diameter sign, the degree sign), the arcs are real arcs and the
// chord point of a radius dimension is written back.
#include "cadapi/dimension/KvDimBuilderHost.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/tests/DimensionTestSupport.h"
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPoint.h"
#include "cadapi/entities/QyDbSolid.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbMText.h"

namespace {

// Every text measures one unit per character wide and its height high.
bool CharacterBox(const CString& contents, double height, double, const QyDbObjectId&,
                  QyDbDatabase*, double& width, double& boxHeight) {
  // The width grows with the height: three characters at height 2 measure 6 by 2. Formatting codes
  // in the contents count as characters too.
  width = contents.GetLength() * height;
  boxHeight = height;
  return true;
}

// What Read finds in a dimension's block, in the order of the walk. The tests also print shape
// when a check fails, to show what was drawn.
struct BlockContents {
  std::string shape;  // a letter per entity: L line, C arc, P point, A arrow, T text
  std::vector<CString> pointLayers;
  std::vector<CString> texts;
  std::vector<double> arcRadii;
  int unlayered = 0;  // entities on a layer other than "0" that are not definition points
};

// Rebuilds a dimension with fixed text sizes, so that the layouts do not depend on fonts. Build
// adds the dimension to the model and recomputes its block while m_builder is in place; Read then
// opens that block and sorts its entities into a BlockContents for the test to check.
class DimGeometryBuild : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    m_builder.emplace(&m_measuring);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the filler goes before the base fixture clears up.
    m_builder.reset();
    DimensionTest::TearDown();
  }

  QyDbObjectId Build(QyDbDimension* dimension, const QyGePoint3d* text) {
    const QyDbObjectId id = AddToModel(dimension);
    Change<QyDbDimension>(id, [text](QyDbDimension* d) {
      // The position must be set before the recompute, which lays the block out around it. A null
      // text leaves the placing to the layout.
      if (text != nullptr) d->setTextPosition(*text);
      EXPECT_EQ(d->recomputeDimBlock(true), Qycore::eOk);
    });
    return id;
  }

  static BlockContents Read(const QyDbObjectId& dimension) {
    BlockContents c;
    QyDbObjectPointer<QyDbDimension> dim(dimension, QyDb::kForRead);
    EXPECT_EQ(dim.openStatus(), Qycore::eOk);
    QyDbObjectPointer<QyDbBlockTableRecord> block(dim->dimBlockId(), QyDb::kForRead);
    // Without a block the contents stay empty, and the tests then stop at their check for one
    // text.
    if (block.openStatus() != Qycore::eOk) return c;
    QyDbBlockTableRecordIterator* walk = nullptr;
    block->newIterator(walk, true, true);
    for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
      QyDbEntity* e = nullptr;
      if (walk->getEntity(e, QyDb::kForRead) != Qycore::eOk) continue;
      const CString layer = e->layerEx();
      // Definition points have a layer of their own, so they are kept out of the unlayered count.
      if (QyDbPoint::cast(e) != nullptr) {
        c.shape += 'P';
        c.pointLayers.push_back(layer);
      } else {
        if (layer != CString(_T("0"))) ++c.unlayered;
        if (QyDbArc::cast(e) != nullptr) {
          c.shape += 'C';
          c.arcRadii.push_back(QyDbArc::cast(e)->radius());
        } else if (QyDbLine::cast(e) != nullptr) {
          c.shape += 'L';
        } else if (QyDbBlockReference::cast(e) != nullptr || QyDbSolid::cast(e) != nullptr) {
          // An arrowhead may be a block reference or a solid; both count as one arrow.
          c.shape += 'A';
        } else if (auto* t = QyDbMText::cast(e)) {
          c.shape += 'T';
          c.texts.push_back(t->contents());
        }
      }
      // Each entity the walk opened is closed here, whatever its kind.
      e->close();
    }
    delete walk;
    return c;
  }

 private:
  // The builder, measuring every text as the fixed box above.
  FixedMeasureBuilder m_measuring{&CharacterBox};
  // Declared after m_measuring because it holds a pointer to it: members are destroyed in reverse
  // order, so the pointer stays valid.
  std::optional<KvScopedDimensionBlockFiller> m_builder;
};

TEST_F(DimGeometryBuild, RadiusDimensionTextLeadsWithTheLetterR) {
  const QyGePoint3d text(20, 5, 0);
  const QyDbObjectId id = Build(
      new QyDbRadialDimension(QyGePoint3d(0, 0, 0), QyGePoint3d(0, 10, 0), 0, nullptr, standard),
      &text);
  const BlockContents c = Read(id);
  ASSERT_EQ(c.texts.size(), 1u) << c.shape;
  // Only a part of the contents is looked for, since formatting may surround it. Find gives -1
  // when it is absent.
  EXPECT_NE(c.texts[0].Find(_T("R10")), -1) << c.texts[0].GetString();
  EXPECT_EQ(c.pointLayers.size(), 2u);
  for (const CString& layer : c.pointLayers) EXPECT_EQ(layer, CString(_T("DEFPOINTS")));
  EXPECT_EQ(c.unlayered, 0);
  // The chord point follows the text's direction and is written back.
  QyDbObjectPointer<QyDbRadialDimension> dim(id, QyDb::kForRead);
  // The chord point starts at (0, 10). The text at (20, 5) turns it to about 14 degrees, so it
  // ends near (9.70, 2.43), still 10 from the centre.
  const QyGePoint3d chord = dim->chordPoint();
  EXPECT_NEAR(chord.distanceTo(QyGePoint3d(0, 0, 0)), 10, 1e-9);
  EXPECT_NEAR(std::atan2(chord.y, chord.x), std::atan2(5.0, 20.0), 1e-9);
}

TEST_F(DimGeometryBuild, DiameterDimensionTextLeadsWithTheDiameterSign) {
  const QyGePoint3d text(3, 0, 0);
  const QyDbObjectId id =
      Build(new QyDbDiametricDimension(QyGePoint3d(10, 0, 0), QyGePoint3d(-10, 0, 0), 0, nullptr,
                                       standard),
            &text);
  const BlockContents c = Read(id);
  ASSERT_EQ(c.texts.size(), 1u) << c.shape;
  // %%c is the text code of the diameter sign; 20 is the distance from (10, 0) to (-10, 0).
  EXPECT_NE(c.texts[0].Find(_T("%%c20")), -1) << c.texts[0].GetString();
  EXPECT_EQ(c.pointLayers.size(), 2u);
  EXPECT_EQ(c.unlayered, 0);
}

// The lines run along x and y and meet at the origin. The arc point (-6, -8) lies 10 from there,
// which gives the radius, and in the opposite quadrant, whose angle is also 90 degrees.
TEST_F(DimGeometryBuild, TwoLineAngularDimensionDrawsItsArcAndDegrees) {
  const QyDbObjectId id =
      Build(new QyDb2LineAngularDimension(QyGePoint3d(1, 0, 0), QyGePoint3d(10, 0, 0),
                                          QyGePoint3d(0, 2, 0), QyGePoint3d(0, 10, 0),
                                          QyGePoint3d(-6, -8, 0), nullptr, standard),
            nullptr);
  const BlockContents c = Read(id);
  ASSERT_EQ(c.texts.size(), 1u) << c.shape;
  EXPECT_NE(c.texts[0].Find(_T("90")), -1) << c.texts[0].GetString();
  // Without this check the loop over the radii would pass on a block with no arc.
  ASSERT_FALSE(c.arcRadii.empty()) << c.shape;
  for (double r : c.arcRadii) EXPECT_NEAR(r, 10, 1e-9);
  EXPECT_EQ(c.pointLayers.size(), 4u);
  EXPECT_EQ(std::count(c.shape.begin(), c.shape.end(), 'A'), 2) << c.shape;
  EXPECT_EQ(c.unlayered, 0);
}

// The lines y = 0 and y = 1 never meet, so there is no vertex to measure from. Build is not used
// because it expects the recompute to succeed.
TEST_F(DimGeometryBuild, ParallelTwoLineDimensionFailsItsRebuild) {
  auto* dimension = new QyDb2LineAngularDimension(QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0),
                                                  QyGePoint3d(0, 1, 0), QyGePoint3d(10, 1, 0),
                                                  QyGePoint3d(5, 5, 0), nullptr, standard);
  const QyDbObjectId id = AddToModel(dimension);
  Change<QyDbDimension>(
      id, [](QyDbDimension* d) { EXPECT_NE(d->recomputeDimBlock(true), Qycore::eOk); });
}

// The legs point to 0 and 90 degrees and the arc point (-7, -7) to 225, outside the quarter
// between them, so the larger sector of 360 - 90 = 270 is measured. The radius is the arc point's
// distance from the vertex, the root of 49 + 49.
TEST_F(DimGeometryBuild, ThreePointAngularDimensionMeasuresTheSectorOfItsArcPoint) {
  const QyDbObjectId id =
      Build(new QyDb3PointAngularDimension(QyGePoint3d(0, 0, 0), QyGePoint3d(5, 0, 0),
                                           QyGePoint3d(0, 5, 0), QyGePoint3d(-7, -7, 0), nullptr,
                                           standard),
            nullptr);
  const BlockContents c = Read(id);
  ASSERT_EQ(c.texts.size(), 1u) << c.shape;
  EXPECT_NE(c.texts[0].Find(_T("270")), -1) << c.texts[0].GetString();
  for (double r : c.arcRadii) EXPECT_NEAR(r, std::sqrt(98.0), 1e-9);
}

}  // namespace
