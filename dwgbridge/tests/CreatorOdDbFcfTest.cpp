// The feature control frame creator: a frame becomes a proxy entity of boxes, texts and
// references to symbol blocks made once per database in the frame's text colour; codes outside
// the eighteen stay texts beginning with "."; a mapped layer takes all of the graphics; the
// kit frame keeps its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbProxyEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/text/QyDbText.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/CreatorOdDbFcf.h"
#include "dwgbridge/sdk/OdDbFcf.h"
#include "dwgbridge/tests/CreatorTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using bridgetest::CreatorTest;

// For the symbol scale, which is a computed product and so not compared exactly.
constexpr double kTol = 1e-9;

// What one graphics entity is: its class, text, block name, layer and the reference's scale.
struct Graphic {
  // A graphic that is neither a text nor a reference leaves text and block empty and scale at 0.
  std::string cls, text, block;
  QyDbObjectId blockId, layer;
  double scale = 0;
};

class CreatorOdDbFcfTest : public CreatorTest {
 protected:
  void SetUp() override {
    CreatorTest::SetUp();
    OdSmartPtr<OdDbDimStyleTableRecord> style = OdDbDimStyleTableRecord::createObject();
    style->setName(OdString("FCF"));
    // With a text height of 1, the expected symbol scale of 1.3 text heights is simply 1.3.
    style->setDimtxt(1.0);
    style->setDimgap(0.1);
    // Text colour 3 and line colour 1 differ, so that the test can tell which of them the symbol
    // blocks take.
    style->setDimclrtIndex(3);
    style->setDimclrdIndex(1);
    dimStyle =
        OdDbSymbolTablePtr(odDb->getDimStyleTableId().safeOpenObject(true))->add(style.get());
  }
  OdDbFcfPtr Frame(const char* text, OdDbObjectId layer = OdDbObjectId()) {
    OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDatabaseDefaults(odDb.get());
    // Without a layer argument the frame keeps the one that the database defaults gave it.
    if (!layer.isNull()) frame->setLayer(layer);
    frame->setDimensionStyle(dimStyle);
    frame->setText(OdString(text));
    frame->setLocation(OdGePoint3d(10, 20, 0));
    OdDbBlockTableRecordPtr(odDb->getModelSpaceId().safeOpenObject(true))
        ->appendOdDbEntity(frame.get());
    return frame;
  }
  // Reads the frame into model space with the layers mapped and describes its graphics.
  std::vector<Graphic> ReadFrame(OdDbEntity* frame) {
    // A new converter for each call, while qyDb stays. A symbol block that a second frame reuses
    // must therefore have been found in the drawing and not in the converter.
    KvOptDatabase converter(odDb.get(), qyDb.get());
    for (const auto& [od, qy] : layerMap) converter.layers().recordOd2Qy(od, qy);
    ProtocolExtension handle;
    CEntityCreators::create(handle, &converter);
    EntityCreator* creator = CEntityCreators::creatorFor(frame);
    EXPECT_NE(dynamic_cast<CreatorOdDbFcf*>(creator), nullptr);
    std::vector<Graphic> graphics;
    // The expectation above does not stop the function, so a missing creator ends in an empty
    // list, which the size or class assertions of the tests then catch.
    if (creator == nullptr) return graphics;
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    auto* proxy = QyDbProxyEntity::cast(creator->GetKvEntity(frame, space.object()));
    // Done as soon as the creator has been used, ahead of the early return for a missing proxy.
    CEntityCreators::destroy(handle);
    EXPECT_NE(proxy, nullptr);
    if (proxy == nullptr) return graphics;
    std::list<QyDbObjectId> ids;
    // The order of the ids matters: the tests find a box, symbol or text by its index.
    proxy->proxyImp()->GetEnttityIds(ids);
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> e(id, QyDb::kForRead);
      Graphic g;
      g.cls = KvOdText::ToUtf8(e->isA()->name());
      g.layer = e->layerId();
      if (auto* text = QyDbText::cast(e.object()))
        g.text = KvOdText::ToUtf8(text->textStringConst());
      if (auto* reference = QyDbBlockReference::cast(e.object())) {
        g.blockId = reference->blockTableRecord();
        // The x factor stands for the whole scale.
        g.scale = reference->scaleFactors().sx;
        QyDbObjectPointer<QyDbBlockTableRecord> record(g.blockId, QyDb::kForRead);
        const TCHAR* name = nullptr;
        record->getName(name);
        g.block = KvOdText::ToUtf8(name);
      }
      graphics.push_back(g);
    }
    proxy->close();
    return graphics;
  }
  // The classes and colour indices of a block's entities, sorted (the order the block's
  // iterator walks is not the one they were appended in).
  std::vector<std::pair<std::string, int>> BlockContents(const QyDbObjectId& id) {
    std::vector<std::pair<std::string, int>> contents;
    QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForRead);
    QyDbBlockTableRecordIterator* it = nullptr;
    record->newIterator(it);
    for (; !it->done(); it->step()) {
      QyDbEntity* e = nullptr;
      // getEntity returns the entity open, so it is closed again before the iterator steps on.
      it->getEntity(e, QyDb::kForRead);
      contents.emplace_back(KvOdText::ToUtf8(e->isA()->name()), e->colorIndex());
      e->close();
    }
    delete it;
    // Sorts by class name and then by colour, so the expected lists must be written that way, with
    // QyDbCircle ahead of QyDbLine.
    std::sort(contents.begin(), contents.end());
    return contents;
  }
  OdDbObjectId dimStyle;
  // Empty unless a test fills it before calling ReadFrame, so the first test runs with no layer
  // mapped.
  std::vector<std::pair<OdDbObjectId, QyDbObjectId>> layerMap;
};

TEST_F(CreatorOdDbFcfTest, SymbolsBecomeReferencesToTheirBlocksAndOtherTextsStayTexts) {
  // %%v divides the frame into three compartments: a symbol, a number and a letter without a
  // block. Each gives a box followed by its content, so contents stand at 1, 3 and 5 of six
  // graphics.
  OdDbFcfPtr frame = Frame("{\\Fgdt;j}%%v0.5%%v{\\Fgdt;z}");
  const std::vector<Graphic> graphics = ReadFrame(frame.get());
  std::vector<std::string> classes;
  for (const Graphic& g : graphics) classes.push_back(g.cls);
  const std::vector<std::string> want = {"QyDbPolyline", "QyDbBlockReference", "QyDbPolyline",
                                         "QyDbText",     "QyDbPolyline",       "QyDbText"};
  ASSERT_EQ(classes, want);
  EXPECT_EQ(graphics[1].block, "**FcfDimFgdt-.j");
  EXPECT_NEAR(graphics[1].scale, 1.3, kTol) << "1.3 text heights";
  EXPECT_EQ(graphics[3].text, "0.5");
  EXPECT_EQ(graphics[5].text, ".z") << "a letter that is no code stays a text";
  // Colour 3 is the style's text colour; 1 would mean that the colour of the frame's lines had
  // been used.
  const std::vector<std::pair<std::string, int>> contents = {
      {"QyDbCircle", 3}, {"QyDbLine", 3}, {"QyDbLine", 3}};
  EXPECT_EQ(BlockContents(graphics[1].blockId), contents) << "in the frame's text colour";
  EXPECT_EQ(frame->text().utf8(), "{\\Fgdt;j}%%v0.5%%v{\\Fgdt;z}") << "the kit frame's text kept";

  // A second frame with the same symbol reuses the block.
  const std::vector<Graphic> again = ReadFrame(Frame("{\\Fgdt;j}%%v1").get());
  ASSERT_GE(again.size(), 2u);
  EXPECT_EQ(again[1].blockId, graphics[1].blockId);
}

TEST_F(CreatorOdDbFcfTest, EveryCodeHasItsBlockAndAMappedLayerTakesAllGraphics) {
  // The class names of each row are in sorted order, as BlockContents returns them, and not in the
  // order of drawing.
  struct Case {
    const char* code;
    std::vector<std::string> classes;
  } cases[] = {
      {"a", {"QyDbLine", "QyDbLine"}},
      {"d", {"QyDbArc", "QyDbLine"}},
      {"g", {"QyDbCircle", "QyDbLine", "QyDbLine"}},
      {"l", {"QyDbCircle", "QyDbText"}},
      {"r", {"QyDbCircle", "QyDbCircle"}},
      {"t", std::vector<std::string>(9, "QyDbLine")},
      {"u", {"QyDbLine"}},
  };
  QyDbObjectId layer;
  {
    QyDbSymbolTable* layers = nullptr;
    ASSERT_EQ(qyDb->getLayerTable(layers, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    record->setName(_T("FRAMES"));
    ASSERT_EQ(layers->add(layer, record), Qycore::eOk);
    record->close();
    layers->close();
  }
  OdSmartPtr<OdDbLayerTableRecord> kitRecord = OdDbLayerTableRecord::createObject();
  kitRecord->setName(OdString("FRAMES"));
  const OdDbObjectId kitLayer =
      OdDbLayerTablePtr(odDb->getLayerTableId().safeOpenObject(true))->add(kitRecord.get());
  // Has to be in place before the loop, since ReadFrame copies these pairs into each new converter
  // before it makes the creators.
  layerMap.emplace_back(kitLayer, layer);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::vector<Graphic> graphics =
        ReadFrame(Frame(("{\\Fgdt;" + std::string(c.code) + "}").c_str(), kitLayer).get());
    // One compartment with one symbol gives exactly a box and a reference.
    ASSERT_EQ(graphics.size(), 2u);
    EXPECT_EQ(graphics[1].block, std::string("**FcfDimFgdt-.") + c.code);
    std::vector<std::string> classes;
    // The colours are dropped here, as the first test has already checked them.
    for (const auto& [cls, color] : BlockContents(graphics[1].blockId)) classes.push_back(cls);
    EXPECT_EQ(classes, c.classes);
    // The box is checked as well as the symbol, so a layer set on the reference alone would not
    // pass.
    for (const Graphic& g : graphics) EXPECT_EQ(g.layer, layer) << g.cls;
  }
}

}  // namespace
