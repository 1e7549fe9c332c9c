// Block references and their attributes both ways: references the kit's DXF reader read bound
// to their QyDb block by name or through the block map, and QyDb references written with the
// scale factors the kit takes and their attributes.
#include "dwgbridge/CreatorOdDbBlockReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/CEntityCreators.h"
#include "dwgbridge/KvOdText.h"
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbEntities.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::BridgeTest;

// DXF text alternates a line with a group code and a line with its value. Each helper starts with
// a code and ends with a line break, so that the parts can be joined without separators. The block
// holds one line from the origin to (1, 1, 0).
std::string Block(const std::string& name) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name +
         "\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n8\n0\n";
}

// In flags, 1 makes the attribute invisible and 0 leaves it visible. The remaining values are the
// same for each attribute and are checked after reading: colour 1, height 2.5, field length 9 and
// a normal of (0, 0, -1).
std::string Attribute(const std::string& handle, const std::string& tag, const std::string& value,
                      int flags) {
  return "0\nATTRIB\n5\n" + handle + "\n8\n0\n62\n1\n10\n1\n20\n2\n30\n0\n40\n2.5\n1\n" + value +
         "\n2\n" + tag + "\n70\n" + std::to_string(flags) + "\n73\n9\n210\n0\n220\n0\n230\n-1\n";
}

// B1 is in the QyDb table by name, B2 only in the block map, B3 in neither.
std::string Drawing() {
  // The handles 3A, 3E, 3F and 40 let the test fetch each insert directly. 3A announces attributes
  // with code 66, so they follow it and SEQEND closes them. 40 has 2 columns and 3 rows, which
  // makes it a multiple insert in the kit.
  return "0\nSECTION\n2\nBLOCKS\n" + Block("B1") + Block("B2") + Block("B3") +
         "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
         "0\nINSERT\n5\n3A\n8\n0\n66\n1\n2\nB1\n10\n5\n20\n6\n30\n0\n41\n2\n42\n3\n43\n4\n"
         "50\n90\n210\n0\n220\n0\n230\n1\n" +
         Attribute("3B", "FIRST", "one", 1) + Attribute("3C", "SECOND", "two", 0) +
         "0\nSEQEND\n5\n3D\n8\n0\n"
         "0\nINSERT\n5\n3E\n8\n0\n2\nB2\n10\n0\n20\n0\n30\n0\n"
         "0\nINSERT\n5\n3F\n8\n0\n2\nB3\n10\n0\n20\n0\n30\n0\n"
         "0\nINSERT\n5\n40\n8\n0\n2\nB1\n10\n1\n20\n1\n30\n0\n70\n2\n71\n3\n44\n5\n45\n5\n"
         "0\nENDSEC\n0\nEOF\n";
}

class CreatorBlockReferences : public BridgeTest {
 protected:
  // Returns a null id if the table does not open. The block stays empty, which is enough because
  // the tests compare only its id.
  QyDbObjectId AddBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if (qyDb->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk) return QyDbObjectId();
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    table->add(id, record);
    record->close();
    table->close();
    return id;
  }
  // The space is returned open for writing and the caller must close it; null means that it could
  // not be opened.
  QyDbBlockTableRecord* OpenModelSpace() {
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite) != Qycore::eOk)
      return nullptr;
    return QyDbBlockTableRecord::cast(opened);
  }
  // Exact on purpose, as coordinates should pass through the conversion unchanged.
  static bool Same(const OdGePoint3d& a, const OdGePoint3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  // Joins the two halves of a handle, so that high 0 and low 0x3A give 0x3A. The high half is
  // widened first, since shifting a 32-bit value by 32 is undefined.
  static uint64_t HandleOf(const QyDbObject* object) {
    QyDbHandle handle;
    object->getAcDbHandle(handle);
    return (uint64_t{handle.high()} << 32) | handle.low();
  }
};

TEST_F(CreatorBlockReferences, ReadingBindsByNameThenByMapAndCarriesAttributes) {
  // B1 and OTHER are the blocks added to the QyDb side; nothing there is called B2 or B3.
  const QyDbObjectId b1 = AddBlock(_T("B1"));
  const QyDbObjectId other = AddBlock(_T("OTHER"));
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  OdDbBlockTablePtr kitBlocks = read->getBlockTableId().safeOpenObject();
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  // The map names OTHER for both; B1 is bound by its name all the same.
  converter.blocks().recordOd2Qy(kitBlocks->getAt(OdString("B1")), other);
  // B2 has no QyDb block of its own name, so this entry is its one way to a block. B3 gets no
  // entry, which leaves the creator nothing to bind it to.
  converter.blocks().recordOd2Qy(kitBlocks->getAt(OdString("B2")), other);

  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  // The creator is used directly and not through the registry, so the test has to give it its
  // converter before the first call.
  creator.m_pConverter = &converter;
  struct Case {
    uint64_t handle;
    QyDbObjectId block;  // null: nothing is made
    size_t attributes;
  };
  // 3A goes to b1 although the map says OTHER, 3E goes to OTHER through the map, 3F makes nothing,
  // and the multiple insert 40 becomes one plain reference to b1.
  const Case cases[] = {{0x3A, b1, 2}, {0x3E, other, 0}, {0x3F, QyDbObjectId(), 0}, {0x40, b1, 0}};
  QyDbObjectId id;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    OdDbEntityPtr kit = read->getOdDbObjectId(OdDbHandle(c.handle)).safeOpenObject();
    // Opened and closed again for each case, so that the space is not held open while the new
    // reference is examined.
    QyDbBlockTableRecord* space = OpenModelSpace();
    ASSERT_NE(space, nullptr);
    // One creator serves all the cases, so the flag is cleared each time; otherwise a true left by
    // an earlier case would spoil the check after the insert that makes nothing.
    creator.m_bAppended = false;
    QyDbEntity* made = creator.GetKvEntity(kit.get(), space);
    space->close();
    if (c.block.isNull()) {
      EXPECT_EQ(made, nullptr);
      EXPECT_FALSE(creator.m_bAppended);
      continue;
    }
    auto* reference = QyDbBlockReference::cast(made);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->blockTableRecord(), c.block);
    EXPECT_EQ(HandleOf(reference), c.handle);
    ASSERT_EQ(reference->attributeIds().size(), c.attributes);
    // Only the id is kept, because the reference is closed at the end of the pass and opened again
    // below for reading.
    if (c.handle == 0x3A) id = reference->objectId();
    reference->close();
  }
  // Being a set, it holds b1 once though two inserts use it, and the insert of B3 adds nothing.
  EXPECT_EQ(converter.referencedBlocks(), (std::set<QyDbObjectId>{b1, other}));

  // The first reference's placement and attributes.
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, id, QyDb::kForRead), Qycore::eOk);
  auto* reference = QyDbBlockReference::cast(opened);
  EXPECT_EQ(reference->position(), QyGePoint3d(5, 6, 0));
  // The file gives 90 degrees and the reference keeps radians, so this one value is computed and
  // needs a tolerance.
  EXPECT_NEAR(reference->rotation(), 3.14159265358979323846 / 2, 1e-12);
  EXPECT_EQ(reference->scaleFactors(), QyGeScale3d(2, 3, 4));
  struct Want {
    const char* tag;
    const char* value;
    bool invisible;
    uint64_t handle;
  };
  // In file order, which the attribute ids must follow. FIRST was written with flags 1 and SECOND
  // with 0, hence true and then false.
  const Want wants[] = {{"FIRST", "one", true, 0x3B}, {"SECOND", "two", false, 0x3C}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(wants[i].tag);
    QyDbObject* item = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(item, reference->attributeIds()[i], QyDb::kForRead),
              Qycore::eOk);
    auto* attribute = QyDbAttribute::cast(item);
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(KvOdText::ToUtf8(attribute->tagConst()), wants[i].tag);
    EXPECT_EQ(KvOdText::ToUtf8(attribute->textStringConst()), wants[i].value);
    EXPECT_EQ(attribute->isInvisible(), wants[i].invisible);
    EXPECT_EQ(attribute->fieldLength(), 9);
    EXPECT_DOUBLE_EQ(attribute->height(), 2.5);
    EXPECT_EQ(attribute->color().colorIndex(), 1);
    EXPECT_EQ(attribute->normal().z, -1.0);
    EXPECT_EQ(HandleOf(attribute), wants[i].handle);
    // Each attribute is opened on its own and must be closed before the next pass reuses the
    // pointer.
    item->close();
  }
  reference->close();

  // A piece of an exploded entity (no block record) gets no attributes.
  OdDbEntityPtr withAttributes = read->getOdDbObjectId(OdDbHandle(0x3A)).safeOpenObject();
  creator.m_bAppended = false;
  // With no block to append to, the new entity belongs to the caller, so a unique_ptr holds it. It
  // comes from the same insert that gave two attributes above.
  std::unique_ptr<QyDbEntity> piece(creator.GetKvEntity(withAttributes.get(), nullptr));
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(QyDbBlockReference::cast(piece.get())->attributeIds().empty());
}

TEST_F(CreatorBlockReferences, ReadingRegistryTakesMultipleInsertsAsReferences) {
  KvOptDatabase reader(odDb.get(), qyDb.get());
  reader.setReadFlags(0x4000);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &reader);
  EntityCreator* plain = CEntityCreators::creatorFor(OdDbBlockReference::createObject().get());
  EXPECT_NE(dynamic_cast<CreatorOdDbBlockReference*>(plain), nullptr);
  // Compares pointers: both classes must get the very same creator object, not merely one of the
  // same type.
  EXPECT_EQ(CEntityCreators::creatorFor(OdDbMInsertBlock::createObject().get()), plain);
}

TEST_F(CreatorBlockReferences, WritingReplacesScalesTheKitRefuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // want is what the kit reference must end up with, and messages is how often the kit's refusal
  // is reported on the way.
  struct Case {
    QyGeScale3d scale;
    OdGeScale3d want;
    size_t messages;
  };
  // A zero, or a value as near to it as 1e-11, becomes 1 on its own axis without a message, while
  // negative factors pass unchanged. A factor that is not finite is refused once, and the second
  // try puts the size of x in place of z: (-2, 3, inf) ends as (2, 3, 2). When x itself is not a
  // number the second try fails too.
  const Case cases[] = {
      {QyGeScale3d(0, 2, 3), OdGeScale3d(1, 2, 3), 0},
      {QyGeScale3d(1e-11, 0, -0.0), OdGeScale3d(1, 1, 1), 0},
      {QyGeScale3d(-2, -3, -2), OdGeScale3d(-2, -3, -2), 0},
      {QyGeScale3d(2, 3, nan), OdGeScale3d(2, 3, 2), 1},
      {QyGeScale3d(-2, 3, inf), OdGeScale3d(2, 3, 2), 1},
      // Refused twice: the kit keeps its own scale.
      {QyGeScale3d(nan, 3, 3), OdGeScale3d(1, 1, 1), 2},
  };
  const QyDbObjectId block = AddBlock(_T("B1"));
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  creator.m_pConverter = &writer;
  {
    // Must come before the block is recorded below: with no kit block known for it, the reference
    // gives a null result.
    QyDbBlockReference unmapped;
    unmapped.setBlockTableRecord(block);
    EXPECT_TRUE(creator.GetOdEntity(&unmapped, nullptr).isNull());
  }
  // The id of model space serves as the kit block, since the test only checks that the mapped id
  // arrives.
  OdDbObjectId kitBlock = odDb->getModelSpaceId();
  writer.blocks().recordQy2Od(block, kitBlock);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale.sx << " " << c.scale.sy << " " << c.scale.sz);
    QyDbBlockReference reference;
    reference.setBlockTableRecord(block);
    reference.setScaleFactors(c.scale);
    reference.setPosition(QyGePoint3d(7, 8, 9));
    reference.setRotation(0.5);
    reference.setNormal(QyGeVector3d(0, 0, -1));
    // Made anew for each case and before the call, so that it catches the messages of this
    // conversion and the counts do not run together.
    WinDebugCapture capture;
    OdSmartPtr<OdDbBlockReference> written = creator.GetOdEntity(&reference, nullptr);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written->blockTableRecord(), kitBlock);
    EXPECT_EQ(written->scaleFactors(), c.want);
    size_t messages = 0;
    // rfind with position 0 tests whether the line begins with the text, so other debug output is
    // not counted.
    for (const std::string& line : capture.Lines())
      if (line.rfind("setScaleFactors error: ", 0) == 0) ++messages;
    EXPECT_EQ(messages, c.messages);
    // Position, rotation and normal must arrive whatever became of the scale, even where both
    // tries were refused.
    EXPECT_TRUE(Same(written->position(), OdGePoint3d(7, 8, 9)));
    EXPECT_DOUBLE_EQ(written->rotation(), 0.5);
    EXPECT_EQ(written->normal().z, -1.0);
  }
}

TEST_F(CreatorBlockReferences, WritingCarriesAttributesWithTheirOwnProperties) {
  const QyDbObjectId block = AddBlock(_T("B1"));
  QyDbObjectId layer;
  {
    QyDbSymbolTable* layers = nullptr;
    ASSERT_EQ(qyDb->getLayerTable(layers, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    record->setName(_T("L1"));
    ASSERT_EQ(layers->add(layer, record), Qycore::eOk);
    record->close();
    layers->close();
  }
  OdDbObjectId kitLayer = odDb->getLayerZeroId();
  {
    OdSmartPtr<OdDbLayerTableRecord> record = OdDbLayerTableRecord::createObject();
    // Named differently from L1 on the QyDb side, so that a match by name cannot pass for the
    // mapping recorded below.
    record->setName(OdString("KL1"));
    OdDbLayerTablePtr layers = odDb->getLayerTableId().safeOpenObject(true);
    kitLayer = layers->add(record.get());
  }
  QyDbBlockTableRecord* space = OpenModelSpace();
  ASSERT_NE(space, nullptr);
  auto* reference = new QyDbBlockReference();
  reference->setBlockTableRecord(block);
  QyDbObjectId referenceId;
  ASSERT_EQ(space->appendAcDbEntity(referenceId, reference), Qycore::eOk);
  space->close();
  struct Want {
    LPCTSTR tag;
    LPCTSTR value;
    bool invisible;
    uint16_t fieldLength;
  };
  // The second attribute covers the lower edge: an empty value and a field length of 0 must arrive
  // as they are.
  const Want wants[] = {{_T("FIRST"), _T("one"), true, 7}, {_T("SECOND"), _T(""), false, 0}};
  for (const Want& w : wants) {
    auto* attribute = new QyDbAttribute();
    attribute->setTag(w.tag);
    attribute->setTextString(w.value);
    attribute->setInvisible(w.invisible);
    attribute->setFieldLength(w.fieldLength);
    // Left and on the baseline, so that closing the attribute does not align it anew.
    attribute->setHorizontalMode(QyDb::kTextLeft);
    attribute->setVerticalMode(QyDb::kTextBase);
    attribute->setHeight(2.5);
    attribute->setPosition(QyGePoint3d(1, 2, 0));
    attribute->setColorIndex(1);
    attribute->setLayer(layer);
    // The attributes are appended in the order of wants, and the checks at the end compare them by
    // index.
    ASSERT_EQ(reference->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
  }

  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  // Both entries are needed before the call: without the block the creator returns null, and the
  // layer entry is what leads to KL1.
  writer.blocks().recordQy2Od(block, odDb->getModelSpaceId());
  writer.layers().recordQy2Od(layer, kitLayer);
  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  creator.m_pConverter = &writer;
  // The reference is still open from its creation and is closed only after the creator has read
  // it.
  OdSmartPtr<OdDbBlockReference> written = creator.GetOdEntity(reference, nullptr);
  reference->close();
  ASSERT_FALSE(written.isNull());
  // The write loop appends it; its attributes join the kit database with it.
  OdDbBlockTableRecordPtr kitSpace = odDb->getModelSpaceId().safeOpenObject(true);
  kitSpace->appendOdDbEntity(written.get());
  ASSERT_EQ(written->attributeIds().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // Opened by position, so this also checks that the attributes kept their order.
    OdSmartPtr<OdDbAttribute> attribute = written->attributeIds()[i].safeOpenObject();
    EXPECT_EQ(attribute->tag().utf8(), KvOdText::ToUtf8(wants[i].tag));
    EXPECT_EQ(attribute->textString().utf8(), KvOdText::ToUtf8(wants[i].value));
    EXPECT_EQ(attribute->isInvisible(), wants[i].invisible);
    EXPECT_EQ(attribute->fieldLength(), wants[i].fieldLength);
    EXPECT_EQ(attribute->height(), 2.5);
    EXPECT_TRUE(Same(attribute->position(), OdGePoint3d(1, 2, 0)));
    // The colour and layer of the attribute survive its text data.
    EXPECT_EQ(attribute->colorIndex(), 1);
    EXPECT_EQ(attribute->layerId(), kitLayer);
    EXPECT_FALSE(attribute->isConstant());
    // The owner is the reference and not model space, although appending the reference to the
    // space is what brought the attributes into the database.
    EXPECT_EQ(attribute->ownerId(), written->objectId());
  }
}

}  // namespace
