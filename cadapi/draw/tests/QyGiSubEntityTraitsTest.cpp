// Sub-entity traits: which changes mark the traits dirty, how colour, line weight and layer
// state resolve into the shared kernel line property (by layer through the layer's cells, by
// block through the enclosing reference), the packed draw order and the scaled dash pattern.
#include <gtest/gtest.h>

#include <functional>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/tests/DrawTestSupport.h"
#include "platform/win/KvFamily.h"

namespace {

class SubEntityTraits : public DrawTest {
 protected:
  // The colour the kernel gets now, as 0x00RRGGBB.
  uint32_t KernelRgb(QyGiSubEntityTraitsImp& t) {
    t.UpdateLineGraphProperty();
    const KvPixel c = t.GetDisplayParam().color;
    EXPECT_EQ(c.bytes[3], 255);
    return (uint32_t{c.bytes[0]} << 16) | (uint32_t{c.bytes[1]} << 8) | c.bytes[2];
  }
  static QyCmColor Index(uint16_t index) {
    QyCmColor color;
    color.setColorIndex(index);
    return color;
  }
};

TEST_F(SubEntityTraits, OnlyRealChangesOfColourWeightLayerAndVisibilityMarkDirty) {
  EXPECT_TRUE(traits->IsDirty());
  traits->UpdateLineGraphProperty();
  EXPECT_FALSE(traits->IsDirty());
  // The present colour again (same RGB, same method) leaves the traits clean.
  traits->setColor(7);
  EXPECT_FALSE(traits->IsDirty());
  traits->setColor(256);
  EXPECT_TRUE(traits->IsDirty());
  EXPECT_EQ(traits->color(), 256);
  traits->UpdateLineGraphProperty();
  // By-layer white and by-colour white differ by their method.
  traits->setColor(7);
  EXPECT_TRUE(traits->IsDirty());
  EXPECT_TRUE(traits->trueColor().isByColor());
  EXPECT_EQ(traits->color(), 7);
  traits->UpdateLineGraphProperty();

  // The index of a colour by colour is the palette's, red included.
  for (uint16_t index : {1, 3, 5, 30, 250}) {
    traits->setColor(index);
    EXPECT_EQ(traits->color(), index);
  }
  traits->setTrueColor(Index(7));
  traits->UpdateLineGraphProperty();

  traits->setLineType(LinetypeId(_T("DASHED")));
  traits->setLineTypeScale(5.0);
  EXPECT_FALSE(traits->IsDirty());
  EXPECT_EQ(traits->lineTypeScale(), 5.0);
  traits->setLineWeight(traits->lineWeight());
  traits->setVisibility(traits->visibility());
  EXPECT_FALSE(traits->IsDirty());
  traits->setLineWeight(30);
  EXPECT_TRUE(traits->IsDirty());
  traits->UpdateLineGraphProperty();
  traits->setVisibility(1);
  EXPECT_TRUE(traits->IsDirty());
  traits->UpdateLineGraphProperty();
  EXPECT_EQ(traits->GetDisplayParam().visible, 0);
  traits->UpdateLineGraphProperty();
  traits->setLayer(QyDbObjectId());
  EXPECT_TRUE(traits->IsDirty());
}

TEST_F(SubEntityTraits, ByLayerColourFollowsTheLayersCellWithoutRebuilding) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  traits->setLayer(red);
  EXPECT_EQ(traits->layerId(), red);
  traits->setColor(256);
  EXPECT_EQ(KernelRgb(*traits), 0xFF0000u);
  const Kv::stuLineGraphProperty* shared = traits->GetDisplayParam().lineProperty;
  EXPECT_EQ(shared->colorByReference, 1);
  EXPECT_EQ(shared->layer, red.record());
  // The layer's display colour changes under the clean traits: the next primitive gets the
  // new colour from the same shared record.
  traits->Layer()->layerImp()->SetColor(Index(3));
  EXPECT_FALSE(traits->IsDirty());
  EXPECT_EQ(KernelRgb(*traits), 0x00FF00u);
  EXPECT_EQ(traits->GetDisplayParam().lineProperty, shared);
}

TEST_F(SubEntityTraits, UnitsNameTheirLayerAsTheFamilyKeepsItsDisplayData) {
  // The server family's display data goes into its files and is read back in another process:
  // its units name the layer by handle. The desktop's stay in memory, under the record.
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  const QyDbObjectId blue = AddLayer(_T("BLUE"), 5);
  for (const QyDbObjectId& layer : {red, blue}) {
    traits->setLayer(layer);
    traits->setColor(256);
    traits->UpdateLineGraphProperty();
    const QyDbHandle handle = layer.handle();
    const uint64_t expected =
        kv::kServerFamily ? (uint64_t{handle.high()} << 32) | handle.low()
                          : static_cast<uint64_t>(reinterpret_cast<uintptr_t>(layer.record()));
    EXPECT_NE(expected, 0u);
    EXPECT_EQ(traits->GetDisplayParam().layer, expected);
  }
}

TEST_F(SubEntityTraits, ColoursWithoutALayerOrAReferenceDrawWhite) {
  traits->setColor(0);
  EXPECT_EQ(KernelRgb(*traits), 0xFFFFFFu);
  traits->setColor(256);
  EXPECT_EQ(KernelRgb(*traits), 0xFFFFFFu);
  traits->setColor(5);
  EXPECT_EQ(KernelRgb(*traits), 0x0000FFu);
  // A layer id that is no layer holds no layer.
  traits->setLayer(LinetypeId(_T("DASHED")));
  EXPECT_TRUE(traits->layerId().isNull());
  traits->setColor(256);
  EXPECT_EQ(KernelRgb(*traits), 0xFFFFFFu);
}

TEST_F(SubEntityTraits, InsideAReferenceLayerZeroAndByBlockFollowTheReference) {
  const QyDbObjectId blue = AddLayer(_T("BLUE"), 5);
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  // The reference: on BLUE, by layer.
  traits->setLayer(blue);
  traits->setColor(256);
  traits->UpdateLineGraphProperty();
  CDisplayParam reference = traits->GetDisplayParam();

  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.SetParent(&reference);
  struct Row {
    const TCHAR* what;
    QyDbObjectId layer;
    uint16_t color;
    uint32_t rgb;
  };
  const Row rows[] = {
      {_T("by layer on layer 0"), db->zeroLayerId(), 256, 0x0000FFu},
      {_T("by layer on its own layer"), red, 256, 0xFF0000u},
      {_T("by block"), red, 0, 0x0000FFu},
      {_T("by colour"), db->zeroLayerId(), 3, 0x00FF00u},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.what).GetString());
    inner.setLayer(row.layer);
    inner.setColor(row.color);
    EXPECT_EQ(KernelRgb(inner), row.rgb);
  }
  // The reference recoloured to green by colour: by block follows its value.
  traits->setColor(3);
  traits->UpdateLineGraphProperty();
  reference = traits->GetDisplayParam();
  inner.SetParent(&reference);
  inner.setColor(0);
  EXPECT_EQ(KernelRgb(inner), 0x00FF00u);
}

TEST_F(SubEntityTraits, AnOffReferenceLayerHidesTheBlocksContents) {
  const QyDbObjectId off = AddLayer(_T("OFF"), 2);
  ChangeLayer(off, [](QyDbLayerTableRecord* layer) { layer->setIsOff(true); });
  traits->setLayer(off);
  traits->UpdateLineGraphProperty();
  EXPECT_EQ(traits->GetDisplayParam().visible, 0);
  CDisplayParam reference = traits->GetDisplayParam();

  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.setLayer(AddLayer(_T("ON"), 3));
  inner.UpdateLineGraphProperty();
  EXPECT_EQ(inner.GetDisplayParam().visible, 1);
  inner.SetParent(&reference);
  inner.UpdateLineGraphProperty();
  EXPECT_EQ(inner.GetDisplayParam().visible, 0);
  EXPECT_EQ(inner.GetDisplayParam().layerOnCell, reference.layerOnCell);
}

TEST_F(SubEntityTraits, LineWeightsResolveToWhatTheKernelDraws) {
  const QyDbObjectId heavy = AddLayer(_T("HEAVY"), 7);
  ChangeLayer(heavy, [](QyDbLayerTableRecord* layer) { layer->setLineWeight(50); });
  traits->setLayer(heavy);
  struct Row {
    int32_t weight;
    int32_t kernel;
  };
  for (const Row& row : {Row{-3, 0}, Row{25, 25}, Row{-1, 50}, Row{-2, 0}, Row{0, 0}}) {
    SCOPED_TRACE(row.weight);
    traits->setLineWeight(row.weight);
    traits->UpdateLineGraphProperty();
    EXPECT_EQ(traits->GetDisplayParam().lineWeight, row.kernel);
    EXPECT_EQ(traits->GetDisplayParam().lineProperty->LineWeightInForce(), row.kernel);
  }
  // By block inside a reference of weight 30.
  traits->setLineWeight(30);
  traits->UpdateLineGraphProperty();
  CDisplayParam reference = traits->GetDisplayParam();
  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.SetParent(&reference);
  inner.setLineWeight(-2);
  inner.UpdateLineGraphProperty();
  EXPECT_EQ(inner.GetDisplayParam().lineWeight, 30);
}

TEST_F(SubEntityTraits, EqualContentSharesOneKernelRecord) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  QyGiSubEntityTraitsImp other(db.get(), handle, 1.0);
  for (QyGiSubEntityTraitsImp* t : {traits.get(), &other}) {
    t->setLayer(red);
    t->setColor(256);
    t->setLineWeight(13);
    t->UpdateLineGraphProperty();
  }
  EXPECT_EQ(traits->GetDisplayParam().lineProperty, other.GetDisplayParam().lineProperty);
  other.setLineWeight(14);
  other.UpdateLineGraphProperty();
  EXPECT_NE(traits->GetDisplayParam().lineProperty, other.GetDisplayParam().lineProperty);
}

TEST_F(SubEntityTraits, DrawOrdersPackIntoTheHighHalfAndNestedLanes) {
  traits->setDrawOrder(5);
  EXPECT_EQ(traits->GetDisplayParam().packedDrawOrder, (uint64_t{10005} << 32) | 0xFFFFFFFFu);
  CDisplayParam reference = traits->GetDisplayParam();
  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.SetParent(&reference);
  inner.setDrawOrder(2);
  EXPECT_EQ(inner.GetDisplayParam().packedDrawOrder, (uint64_t{10005} << 32) | (10002u << 16));
  CDisplayParam nested = inner.GetDisplayParam();
  QyGiSubEntityTraitsImp deeper(db.get(), handle, 1.0);
  deeper.SetParent(&nested);
  deeper.setDrawOrder(-10000);
  EXPECT_EQ(deeper.GetDisplayParam().packedDrawOrder,
            (uint64_t{10005} << 32) | (10002u << 16) | 1u);
  // Both lanes full: the order is dropped.
  CDisplayParam full = deeper.GetDisplayParam();
  QyGiSubEntityTraitsImp deepest(db.get(), handle, 1.0);
  deepest.SetParent(&full);
  deepest.setDrawOrder(70000);
  EXPECT_EQ(deepest.GetDisplayParam().packedDrawOrder, full.packedDrawOrder);
}

TEST_F(SubEntityTraits, LinetypesResolveIntoScaledDashPatterns) {
  db->setLtscale(2.0);
  const QyDbObjectId dashed = LinetypeId(_T("DASHED"));  // 5, -2.5 in a new drawing
  const QyDbObjectId leadingGap = AddLinetype(_T("GAPFIRST"), {-0.25, 0.5, -0.125});
  const QyDbObjectId dashedLayer = AddLayer(_T("DASHEDLAYER"), 1, dashed);
  // The desktop starts a pattern that opens with a gap at its first dash; the server keeps the
  // stored order.
  const std::vector<double> leadingGapDashes = kv::kServerFamily
                                                   ? std::vector<double>{-0.5, 1.0, -0.25}
                                                   : std::vector<double>{1.0, -0.25, -0.5};
  struct Row {
    const TCHAR* what;
    QyDbObjectId layer;
    QyDbObjectId linetype;
    double entityScale;
    std::vector<double> dashes;
    double largestGap;
  };
  const Row rows[] = {
      {_T("own pattern"), db->zeroLayerId(), dashed, 3.0, {30.0, -15.0}, 15.0},
      {_T("a leading gap"), db->zeroLayerId(), leadingGap, 1.0, leadingGapDashes, 0.5},
      {_T("by layer"), dashedLayer, LinetypeId(_T("ByLayer")), 1.0, {10.0, -5.0}, 5.0},
      {_T("by block without a reference"), dashedLayer, LinetypeId(_T("ByBlock")), 1.0, {}, 0.0},
      {_T("continuous"), dashedLayer, LinetypeId(_T("Continuous")), 1.0, {}, 0.0},
      {_T("no linetype"), dashedLayer, QyDbObjectId(), 1.0, {}, 0.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.what).GetString());
    traits->setLayer(row.layer);
    traits->setLineType(row.linetype);
    traits->setLineTypeScale(row.entityScale);
    traits->resolveTraits();
    EXPECT_EQ(traits->GetDisplayParam().dashes, row.dashes);
    EXPECT_DOUBLE_EQ(traits->GetDisplayParam().largestGap, row.largestGap);
    EXPECT_DOUBLE_EQ(traits->GetDisplayParam().lineTypeSpace, row.largestGap);
  }
  // On the desktop a viewport scale replaces the drawing's while it is positive; the server
  // keeps the drawing's.
  traits->setLayer(db->zeroLayerId());
  traits->setLineType(dashed);
  traits->setLineTypeScale(1.0);
  traits->SetViewportLinetypeScale(10.0);
  traits->resolveTraits();
  EXPECT_EQ(traits->GetDisplayParam().dashes, kv::kServerFamily
                                                  ? (std::vector<double>{10.0, -5.0})
                                                  : (std::vector<double>{50.0, -25.0}));
  EXPECT_EQ(traits->GetDisplayParam().resolvedLinetypeId, dashed);
}

// The scale of a pattern is LTSCALE (or, on the desktop only, a positive viewport scale in its
// place) times the entity's scale times the factor the traits were made with; the desktop keeps
// the largest gap in units of that factor, the server as drawn.
TEST_F(SubEntityTraits, EachFamilyScalesPatternsByItsOwnFactors) {
  const QyDbObjectId dashed = LinetypeId(_T("DASHED"));  // 5, -2.5
  db->setLtscale(2.0);
  struct Scales {
    std::vector<double> dashes;
    double largestGap;
  };
  struct Row {
    const char* what;
    double entityScale;
    double factor;
    double viewportScale;
    Scales desktop;
    Scales server;
  };
  const Row rows[] = {
      {"the drawing's scale alone", 1.0, 1.0, -1.0, {{10.0, -5.0}, 5.0}, {{10.0, -5.0}, 5.0}},
      {"a factor of 0 counts as 1", 1.0, 0.0, -1.0, {{10.0, -5.0}, 5.0}, {{10.0, -5.0}, 5.0}},
      {"entity scale and factor", 3.0, 0.5, -1.0, {{15.0, -7.5}, 15.0}, {{15.0, -7.5}, 7.5}},
      {"a viewport scale besides the factor",
       1.0,
       4.0,
       10.0,
       {{200.0, -100.0}, 25.0},
       {{40.0, -20.0}, 20.0}},
      {"a viewport scale of 0 is none", 1.0, 1.0, 0.0, {{10.0, -5.0}, 5.0}, {{10.0, -5.0}, 5.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyGiSubEntityTraitsImp t(db.get(), handle, row.factor);
    t.setLayer(db->zeroLayerId());
    t.setLineType(dashed);
    t.setLineTypeScale(row.entityScale);
    t.SetViewportLinetypeScale(row.viewportScale);
    t.resolveTraits();
    const Scales& want = kv::kServerFamily ? row.server : row.desktop;
    EXPECT_EQ(t.GetDisplayParam().dashes, want.dashes);
    EXPECT_DOUBLE_EQ(t.GetDisplayParam().largestGap, want.largestGap);
    EXPECT_DOUBLE_EQ(t.GetDisplayParam().lineTypeSpace, want.largestGap);
    EXPECT_TRUE(t.GetDisplayParam().complexDashes.empty());
  }
}

// A by-layer linetype draws its layer's pattern; it leaves both dash lists empty when the layer
// draws continuous or no layer is held.
TEST_F(SubEntityTraits, AByLayerLinetypeWithoutAPatternedLayerLeavesBothListsEmpty) {
  const QyDbObjectId byLayer = LinetypeId(_T("ByLayer"));
  const QyDbObjectId continuous = AddLayer(_T("SOLID"), 1, LinetypeId(_T("Continuous")));
  const QyDbObjectId gas = AddLinetype(_T("GASLINE"), {0.5, -0.2, -0.3});
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(gas, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->setTextAt(1, _T("GAS")), Qycore::eOk);
  }
  const QyDbObjectId gasLayer = AddLayer(_T("GAS"), 1, gas);
  struct Row {
    const char* what;
    QyDbObjectId layer;
    size_t complexCount;
  };
  const Row rows[] = {
      {"a continuous layer", continuous, 0},
      {"no layer", QyDbObjectId(), 0},
      {"a layer with a text pattern", gasLayer, 4},
      {"a continuous layer after a patterned one", continuous, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    traits->setLayer(row.layer);
    traits->setLineType(byLayer);
    traits->resolveTraits();
    EXPECT_TRUE(traits->GetDisplayParam().dashes.empty());
    EXPECT_EQ(traits->GetDisplayParam().complexDashes.size(), row.complexCount);
    if (row.complexCount == 0) {
      EXPECT_EQ(traits->GetDisplayParam().lineTypeSpace, 0.0);
    }
  }
}

// The minimum-gap option of the space build: the server replaces a largest gap below the
// minimum (and so decides whether the kernel dashes the line at all); the desktop replaces only
// the gap of text and shape elements.
TEST_F(SubEntityTraits, TheMinimumGapOptionReplacesOnlyGapsBelowItsMinimum) {
  const QyDbObjectId dashed = LinetypeId(_T("DASHED"));  // 5, -2.5
  struct Row {
    const char* what;
    double minimum;
    double desktopGap;
    double serverGap;
  };
  const Row rows[] = {
      {"a gap below the minimum", 3.0, 2.5, 0.125},
      {"a gap at the minimum", 2.5, 2.5, 2.5},
      {"a gap above the minimum", 2.0, 2.5, 2.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QyGiSubEntityTraitsImp t(db.get(), handle, 1.0);
    t.SetGapOverride(true, row.minimum, 0.125);
    t.setLayer(db->zeroLayerId());
    t.setLineType(dashed);
    t.resolveTraits();
    const double gap = kv::kServerFamily ? row.serverGap : row.desktopGap;
    EXPECT_DOUBLE_EQ(t.GetDisplayParam().largestGap, gap);
    EXPECT_DOUBLE_EQ(t.GetDisplayParam().lineTypeSpace, gap);
    EXPECT_EQ(t.GetDisplayParam().dashes, (std::vector<double>{5.0, -2.5}));
  }
}

TEST_F(SubEntityTraits, InsideAReferenceLinetypesFollowTheReference) {
  const QyDbObjectId dashed = LinetypeId(_T("DASHED"));  // 5, -2.5
  const QyDbObjectId hidden = LinetypeId(_T("HIDDEN"));  // 2.5, -1.25
  // The reference: on a layer drawn DASHED, itself drawn HIDDEN.
  traits->setLayer(AddLayer(_T("DASHEDLAYER"), 1, dashed));
  traits->setLineType(hidden);
  traits->resolveTraits();
  traits->UpdateLineGraphProperty();
  CDisplayParam reference = traits->GetDisplayParam();
  EXPECT_EQ(reference.nestedLinetypeId, dashed);
  EXPECT_EQ(reference.resolvedLinetypeId, hidden);

  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.SetParent(&reference);
  struct Row {
    const TCHAR* what;
    QyDbObjectId layer;
    QyDbObjectId linetype;
    std::vector<double> dashes;
  };
  const Row rows[] = {
      {_T("by layer on layer 0: the reference's layer"),
       db->zeroLayerId(),
       LinetypeId(_T("ByLayer")),
       {5.0, -2.5}},
      {_T("by layer on its own layer"), AddLayer(_T("PLAIN"), 2), LinetypeId(_T("ByLayer")), {}},
      {_T("by block: the reference's own"),
       db->zeroLayerId(),
       LinetypeId(_T("ByBlock")),
       {2.5, -1.25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.what).GetString());
    inner.setLayer(row.layer);
    inner.setLineType(row.linetype);
    inner.resolveTraits();
    EXPECT_EQ(inner.GetDisplayParam().dashes, row.dashes);
  }
}

TEST_F(SubEntityTraits, ComplexLinetypesPutAPlainDashBeforeEachLongTextOrShape) {
  // 0.5 on, a text "GAS" that takes 0.2, 0.3 off.
  const QyDbObjectId gas = AddLinetype(_T("GASLINE"), {0.5, -0.2, -0.3});
  {
    QyDbObjectPointer<QyDbLinetypeTableRecord> record(gas, QyDb::kForWrite);
    ASSERT_EQ(record.openStatus(), Qycore::eOk);
    ASSERT_EQ(record->setTextAt(1, _T("GAS")), Qycore::eOk);
    record->setShapeStyleAt(1, db->textstyle());
    record->setShapeScaleAt(1, 0.1);
    record->setShapeOffsetAt(1, QyGeVector2d(0.0, -0.05));
  }
  traits->setLineType(gas);
  traits->setLineTypeScale(2.0);
  traits->resolveTraits();
  const CDisplayParam& p = traits->GetDisplayParam();
  EXPECT_TRUE(p.dashes.empty());
  ASSERT_EQ(p.complexDashes.size(), 4u);
  const uint32_t kinds[] = {1, 1, 2, 1};
  const double lengths[] = {1.0, -0.4, 0.0, -0.6};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.complexDashes[i].type, kinds[i]);
    EXPECT_DOUBLE_EQ(p.complexDashes[i].length, lengths[i]);
  }
  EXPECT_EQ(p.complexDashes[2].text, "GAS");
  EXPECT_DOUBLE_EQ(p.complexDashes[2].scale, 0.2);
  EXPECT_DOUBLE_EQ(p.complexDashes[2].offsetY, -0.1);
  EXPECT_DOUBLE_EQ(p.largestGap, 0.6);
  EXPECT_DOUBLE_EQ(p.lineTypeSpace, 0.6);
  EXPECT_DOUBLE_EQ(p.largestElementGap, 0.4);
  // The list build's override replaces a small element gap on the desktop, the small largest
  // gap on the server.
  traits->SetGapOverride(true, 1.0, 7.5);
  traits->resolveTraits();
  EXPECT_DOUBLE_EQ(traits->GetDisplayParam().largestElementGap, kv::kServerFamily ? 0.4 : 7.5);
  EXPECT_DOUBLE_EQ(traits->GetDisplayParam().largestGap, kv::kServerFamily ? 7.5 : 0.6);
  EXPECT_DOUBLE_EQ(traits->GetDisplayParam().lineTypeSpace, kv::kServerFamily ? 7.5 : 0.6);
}

TEST_F(SubEntityTraits, WithoutTheDatabaseSwitchLayerAndLinetypeAreIgnored) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  {
    QyGiSubEntityTraitsImpNoTratisDatabase off(traits.get());
    traits->setLayer(red);
    traits->setLineType(LinetypeId(_T("DASHED")));
    EXPECT_TRUE(traits->layerId().isNull());
    EXPECT_TRUE(traits->lineTypeId().isNull());
  }
  traits->setLayer(red);
  EXPECT_EQ(traits->layerId(), red);
}

TEST_F(SubEntityTraits, EntityPropertiesLoadInOneCall) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  DrawTestEntity entity;
  entity.setLayer(red);
  entity.setLinetype(LinetypeId(_T("DASHED")));
  entity.setLinetypeScale(4.0);
  entity.setLineWeight(35);
  entity.setColor(Index(256));
  entity.setDrawOrder(7);
  entity.setAlwaysShowLineWeight(true);
  traits->setEntityTraits(&entity, true);
  EXPECT_EQ(traits->GetDisplayParam().showLineWeight, 1);
  EXPECT_EQ(traits->layerId(), red);
  EXPECT_EQ(traits->lineTypeId(), LinetypeId(_T("DASHED")));
  EXPECT_EQ(traits->lineTypeScale(), 4.0);
  EXPECT_EQ(traits->lineWeight(), 35);
  EXPECT_EQ(traits->color(), 256);
  EXPECT_EQ(traits->GetDisplayParam().dashes, (std::vector<double>{20.0, -10.0}));
  EXPECT_EQ(traits->GetDisplayParam().packedDrawOrder >> 32, 10007u);
}

// Entities come in runs with the same properties, and the second of two such entities finds
// them set already; whatever changed the traits in between (the first entity's own drawing, a
// switch, the enclosing reference) is undone as a first load of that entity would.
TEST_F(SubEntityTraits, AnEntityLikeTheOneBeforeItGetsItsOwnTraitsAfterAnyChangeInBetween) {
  const QyDbObjectId red = AddLayer(_T("RED"), 1);
  const QyDbObjectId green = AddLayer(_T("GREEN"), 3);
  const QyDbObjectId byLayer = LinetypeId(_T("ByLayer"));
  const QyDbObjectId byBlock = LinetypeId(_T("ByBlock"));
  CDisplayParam hiddenReference;
  {
    QyGiSubEntityTraitsImp outer(db.get(), handle, 1.0);
    outer.setLayer(green);
    outer.setLineType(LinetypeId(_T("HIDDEN")));
    outer.resolveTraits();
    outer.UpdateLineGraphProperty();
    hiddenReference = outer.GetDisplayParam();
  }
  struct Row {
    const char* what;
    QyDbObjectId linetype;
    std::function<void(QyGiSubEntityTraitsImp&)> change;
  };
  const Row rows[] = {
      {"nothing", byLayer, [](QyGiSubEntityTraitsImp&) {}},
      {"colour", byLayer, [](QyGiSubEntityTraitsImp& t) { t.setColor(3); }},
      {"line weight", byLayer, [](QyGiSubEntityTraitsImp& t) { t.setLineWeight(50); }},
      {"linetype", byLayer,
       [this](QyGiSubEntityTraitsImp& t) {
         t.setLineType(LinetypeId(_T("DASHED")));
         t.resolveTraits();
       }},
      {"linetype scale", byLayer, [](QyGiSubEntityTraitsImp& t) { t.setLineTypeScale(9.0); }},
      {"visibility", byLayer, [](QyGiSubEntityTraitsImp& t) { t.setVisibility(1); }},
      {"line-weight mark", byLayer, [](QyGiSubEntityTraitsImp& t) { t.setShowLineWeight(true); }},
      {"layer", byLayer, [green](QyGiSubEntityTraitsImp& t) { t.setLayer(green); }},
      {"dashes in the parameters", byLayer,
       [](QyGiSubEntityTraitsImp& t) {
         t.GetDisplayParam().dashes = {1.0, -1.0};
       }},
      {"linetype in force", byLayer,
       [green](QyGiSubEntityTraitsImp& t) { t.GetDisplayParam().resolvedLinetypeId = green; }},
      {"enclosing reference", byBlock,
       [&hiddenReference](QyGiSubEntityTraitsImp& t) { t.SetParent(&hiddenReference); }},
      {"layer's linetype", byLayer,
       [this, red](QyGiSubEntityTraitsImp&) {
         ChangeLayer(red, [this](QyDbLayerTableRecord* layer) {
           layer->setLinetypeObjectId(LinetypeId(_T("DASHED")));
         });
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ChangeLayer(red, [this](QyDbLayerTableRecord* layer) {
      layer->setLinetypeObjectId(LinetypeId(_T("Continuous")));
    });
    DrawTestEntity first, second;
    for (DrawTestEntity* entity : {&first, &second}) {
      entity->setLayer(red);
      entity->setLinetype(row.linetype);
      entity->setLineWeight(25);
      entity->setColor(Index(256));
    }
    second.setDrawOrder(4);
    QyGiSubEntityTraitsImp t(db.get(), handle, 1.0);
    t.setEntityTraits(&first, true);
    t.UpdateLineGraphProperty();
    row.change(t);
    t.setEntityTraits(&second, true);
    t.UpdateLineGraphProperty();

    // What a fresh load of the second entity gives, under the same enclosing reference.
    QyGiSubEntityTraitsImp fresh(db.get(), handle, 1.0);
    fresh.SetParent(t.GetParent());
    fresh.setEntityTraits(&second, true);
    fresh.UpdateLineGraphProperty();
    const CDisplayParam& got = t.GetDisplayParam();
    const CDisplayParam& want = fresh.GetDisplayParam();
    EXPECT_EQ(t.layerId(), fresh.layerId());
    EXPECT_EQ(t.color(), fresh.color());
    EXPECT_EQ(t.lineWeight(), fresh.lineWeight());
    EXPECT_EQ(t.lineTypeId(), fresh.lineTypeId());
    EXPECT_EQ(t.lineTypeScale(), fresh.lineTypeScale());
    EXPECT_EQ(t.visibility(), fresh.visibility());
    EXPECT_EQ(got.showLineWeight, want.showLineWeight);
    EXPECT_EQ(got.dashes, want.dashes);
    EXPECT_EQ(got.resolvedLinetypeId, want.resolvedLinetypeId);
    EXPECT_EQ(got.lineProperty, want.lineProperty);
    EXPECT_EQ(got.visible, want.visible);
    EXPECT_EQ(got.packedDrawOrder, want.packedDrawOrder);
  }
}

// Entities of one layer in a row keep the line property; a process-wide switch it depends on
// still makes it anew: inside an off reference, an attribute drawn under the block-attribute
// switches shows on its own layer.
TEST_F(SubEntityTraits, TheSameLayerAgainKeepsTheLinePropertyUnlessASwitchChanged) {
  const QyDbObjectId off = AddLayer(_T("OFF"), 2);
  ChangeLayer(off, [](QyDbLayerTableRecord* layer) { layer->setIsOff(true); });
  traits->setLayer(off);
  traits->UpdateLineGraphProperty();
  CDisplayParam reference = traits->GetDisplayParam();

  const QyDbObjectId on = AddLayer(_T("ON"), 3);
  QyGiSubEntityTraitsImp inner(db.get(), handle, 1.0);
  inner.SetParent(&reference);
  inner.setLayer(on);
  inner.UpdateLineGraphProperty();
  EXPECT_EQ(inner.GetDisplayParam().visible, 0);
  inner.setLayer(on);
  EXPECT_FALSE(inner.IsDirty());
  {
    KvSetDisplayBlockOnClosedLayer closedLayer;
    KvSetWorddrawBlockAttrib blockAttributes;
    inner.setLayer(on);
    EXPECT_TRUE(inner.IsDirty());
    inner.UpdateLineGraphProperty();
    EXPECT_EQ(inner.GetDisplayParam().visible, 1);
  }
  inner.setLayer(on);
  inner.UpdateLineGraphProperty();
  EXPECT_EQ(inner.GetDisplayParam().visible, 0);
}

// One traits object resolving the linetypes of entity after entity, as a drawing does: every
// input of the resolution counts, also when the same inputs gave no pattern just before.
TEST_F(SubEntityTraits, LinetypesResolveAfreshWheneverAnInputDiffers) {
  const QyDbObjectId dashed = LinetypeId(_T("DASHED"));  // 5, -2.5
  const QyDbObjectId hidden = LinetypeId(_T("HIDDEN"));  // 2.5, -1.25
  const QyDbObjectId continuous = LinetypeId(_T("Continuous"));
  const QyDbObjectId byLayer = LinetypeId(_T("ByLayer"));
  const QyDbObjectId byBlock = LinetypeId(_T("ByBlock"));
  const QyDbObjectId dashedLayer = AddLayer(_T("DASHEDLAYER"), 1, dashed);
  const QyDbObjectId plainLayer = AddLayer(_T("PLAINLAYER"), 2, continuous);
  // Two references: one drawn HIDDEN, one drawn continuous.
  traits->setLayer(plainLayer);
  traits->setLineType(hidden);
  traits->resolveTraits();
  traits->UpdateLineGraphProperty();
  CDisplayParam hiddenReference = traits->GetDisplayParam();
  traits->setLineType(continuous);
  traits->resolveTraits();
  traits->UpdateLineGraphProperty();
  CDisplayParam plainReference = traits->GetDisplayParam();

  QyGiSubEntityTraitsImp t(db.get(), handle, 1.0);
  struct Row {
    const TCHAR* what;
    QyDbObjectId layer;
    QyDbObjectId linetype;
    CDisplayParam* parent;
    std::vector<double> dashes;
    QyDbObjectId inForce;
  };
  const Row rows[] = {
      {_T("by layer, dashed layer"), dashedLayer, byLayer, nullptr, {5.0, -2.5}, dashed},
      {_T("by layer, plain layer"), plainLayer, byLayer, nullptr, {}, continuous},
      {_T("the same again"), plainLayer, byLayer, nullptr, {}, continuous},
      {_T("back to the dashed layer"), dashedLayer, byLayer, nullptr, {5.0, -2.5}, dashed},
      {_T("by block without a reference"), plainLayer, byBlock, nullptr, {}, QyDbObjectId()},
      {_T("by block in a plain reference"), plainLayer, byBlock, &plainReference, {}, continuous},
      {_T("the same again"), plainLayer, byBlock, &plainReference, {}, continuous},
      {_T("by block in a hidden reference"),
       plainLayer,
       byBlock,
       &hiddenReference,
       {2.5, -1.25},
       hidden},
      {_T("by block in the plain one again"), plainLayer, byBlock, &plainReference, {}, continuous},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(CStringA(row.what).GetString());
    t.SetParent(row.parent);
    t.setLayer(row.layer);
    t.setLineType(row.linetype);
    t.resolveTraits();
    EXPECT_EQ(t.GetDisplayParam().dashes, row.dashes);
    EXPECT_EQ(t.GetDisplayParam().resolvedLinetypeId, row.inForce);
  }
  // The layer's own linetype changes between two drawings of the same entity.
  t.SetParent(nullptr);
  t.setLayer(plainLayer);
  t.setLineType(byLayer);
  t.resolveTraits();
  EXPECT_TRUE(t.GetDisplayParam().dashes.empty());
  ChangeLayer(plainLayer, [&](QyDbLayerTableRecord* layer) { layer->setLinetypeObjectId(dashed); });
  t.resolveTraits();
  EXPECT_EQ(t.GetDisplayParam().dashes, (std::vector<double>{5.0, -2.5}));
}

// --- Clips of nested references ---

struct Clip {
  std::vector<QyGePoint2d> polygon;
  KvClipEntry Entry(bool inverted = false) const {
    KvClipEntry e;
    e.polygon = &polygon;
    e.minPoint = e.maxPoint = polygon[0];
    for (const QyGePoint2d& p : polygon) {
      e.minPoint = QyGePoint2d(std::min(e.minPoint.x, p.x), std::min(e.minPoint.y, p.y));
      e.maxPoint = QyGePoint2d(std::max(e.maxPoint.x, p.x), std::max(e.maxPoint.y, p.y));
    }
    e.inverted = inverted;
    return e;
  }
};

Clip Rect(double x1, double y1, double x2, double y2) {
  return {{QyGePoint2d(x1, y1), QyGePoint2d(x1, y2), QyGePoint2d(x2, y2), QyGePoint2d(x2, y1)}};
}

TEST(CombineClips, NestedClipsCombineInnermostFirst) {
  const Clip outer = Rect(0, 0, 10, 10);
  const Clip inner = Rect(5, 5, 20, 20);
  const Clip apart = Rect(30, 30, 40, 40);
  const Clip triangle{{QyGePoint2d(2, 2), QyGePoint2d(8, 2), QyGePoint2d(5, 8)}};
  std::vector<QyGePoint2d> result;
  bool away = true, inverted = true;

  EXPECT_FALSE(KvCombineClips({KvClipEntry()}, result, away, inverted));
  EXPECT_TRUE(result.empty());

  // A single clip among references without one is taken as it is.
  ASSERT_TRUE(KvCombineClips({KvClipEntry(), inner.Entry(true)}, result, away, inverted));
  EXPECT_TRUE(inverted);
  EXPECT_FALSE(away);
  ASSERT_EQ(result.size(), 6u);
  EXPECT_EQ(result[4], QyGePoint2d(5, 5));
  EXPECT_EQ(result[5], QyGePoint2d(20, 20));

  // Overlapping rectangles: their intersection as a closed rectangle and its corners.
  ASSERT_TRUE(KvCombineClips({outer.Entry(), inner.Entry()}, result, away, inverted));
  EXPECT_FALSE(away);
  EXPECT_FALSE(inverted);
  const std::vector<QyGePoint2d> expected{
      QyGePoint2d(5, 5), QyGePoint2d(5, 10), QyGePoint2d(10, 10), QyGePoint2d(10, 5),
      QyGePoint2d(5, 5), QyGePoint2d(5, 5),  QyGePoint2d(10, 10)};
  EXPECT_EQ(result, expected);

  // Rectangles apart clip everything away.
  ASSERT_TRUE(KvCombineClips({outer.Entry(), apart.Entry()}, result, away, inverted));
  EXPECT_TRUE(away);

  // An inner polygon inside every outer clip's extents stands as itself.
  ASSERT_TRUE(KvCombineClips({outer.Entry(), triangle.Entry()}, result, away, inverted));
  EXPECT_FALSE(away);
  ASSERT_EQ(result.size(), 5u);
  EXPECT_EQ(result[2], QyGePoint2d(5, 8));

  // The innermost inverted clip ends the walk.
  ASSERT_TRUE(KvCombineClips({outer.Entry(), apart.Entry(true)}, result, away, inverted));
  EXPECT_TRUE(inverted);
  EXPECT_FALSE(away);
  EXPECT_EQ(result[0], QyGePoint2d(30, 30));
}

}  // namespace

namespace {

// The clip objects on the traits' stack combine as their polygons do: none clips without
// objects or with null ones, one stands alone, nested ones meet, apart ones leave nothing.
TEST_F(SubEntityTraits, TheClipStackCombinesTheClipObjectsOfTheEnclosingReferences) {
  const auto square = [](double low, double high) {
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(low, low));
    points.append(QyGePoint2d(high, low));
    points.append(QyGePoint2d(high, high));
    points.append(QyGePoint2d(low, high));
    return KvFilter(QyGePoint2d(low, low), QyGePoint2d(high, high), QyGeMatrix3d::kIdentity, points,
                    false, nullptr);
  };
  KvFilter outer = square(0, 10);
  KvFilter inner = square(2, 4);
  KvFilter apart = square(20, 30);
  std::vector<QyGePoint2d> points;
  bool nothing = true, inverted = true;
  EXPECT_FALSE(traits->GetStackClipPolygon(points, nothing, inverted));
  traits->SpatialFilters().push_back(nullptr);
  EXPECT_FALSE(traits->GetStackClipPolygon(points, nothing, inverted));
  EXPECT_FALSE(nothing);
  traits->SpatialFilters().push_back(&outer);
  ASSERT_TRUE(traits->GetStackClipPolygon(points, nothing, inverted));
  // The closed polygon and the corners of its extents.
  ASSERT_EQ(points.size(), 7u);
  EXPECT_NEAR(points[5].x, 5 - 5 * 1.001, 1e-12);
  traits->SpatialFilters().push_back(&inner);
  ASSERT_TRUE(traits->GetStackClipPolygon(points, nothing, inverted));
  EXPECT_FALSE(nothing);
  EXPECT_NEAR(points[5].x, 3 - 1.001, 1e-12);
  traits->SpatialFilters().back() = &apart;
  ASSERT_TRUE(traits->GetStackClipPolygon(points, nothing, inverted));
  EXPECT_TRUE(nothing);
  traits->SpatialFilters().clear();
}

}  // namespace
