// Block references and their attributes both ways: references the kit's DXF reader read bound
// to their QyDb block by name or through the block map, and QyDb references written with the
// scale factors the kit takes and their attributes; grids of references keep their grid.
#include "dwgbridge/creators/CreatorOdDbBlockReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/sdk/OdDbAttribute.h"
#include "dwgbridge/sdk/OdDbBlockReference.h"
#include "dwgbridge/sdk/OdDbMInsertBlock.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/KvFamily.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::DatabasesTest;

// Text of one minimal block definition: flags 0, base point at the origin, and a single line from
// (0,0,0) to (1,1,0) as content. The name goes in twice, under group 2 and again under group 3.
std::string Block(const std::string& name) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n3\n" + name +
         "\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDBLK\n8\n0\n";
}

// Apart from handle, tag, value and flags, what is written here is fixed, and the reading test
// expects it back: colour 1 (group 62), height 2.5 (group 40), field length 9 (group 73) and a
// normal of (0,0,-1) (groups 210 to 230). The handle is hexadecimal text, so "3B" is looked for as
// 0x3B. In the flags, the bit of value 1 makes the attribute invisible.
std::string Attribute(const std::string& handle, const std::string& tag, const std::string& value,
                      int flags) {
  return "0\nATTRIB\n5\n" + handle + "\n8\n0\n62\n1\n10\n1\n20\n2\n30\n0\n40\n2.5\n1\n" + value +
         "\n2\n" + tag + "\n70\n" + std::to_string(flags) + "\n73\n9\n210\n0\n220\n0\n230\n-1\n";
}

// B1 is in the QyDb table by name, B2 only in the block map, B3 in neither.
std::string Drawing() {
  // Four references follow the blocks. 3A places B1 at (5,6,0), scaled 2, 3, 4 and turned by 90
  // degrees; its group 66 announces attributes, which run up to the SEQEND. 3E places B2 and 3F
  // places B3. 40 places B1 again as a grid of 2 columns (group 70) and 3 rows (group 71), with a
  // spacing of 5 both ways. The tests look the references up by these handles.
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

class CreatorBlockReferences : public DatabasesTest {
 protected:
  // Returns the new record's id, or a null id when the block table cannot be opened. The record is
  // closed rather than deleted after the add, because the table holds it from then on, and the
  // table is closed too so that later opens find it free.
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
  // Hands the record back open for write, so each caller has to close it. Null means the open
  // failed, which is why callers assert on the result before they use it.
  QyDbBlockTableRecord* OpenModelSpace() {
    QyDbObject* opened = nullptr;
    if (Kv::qydbOpenQyDbObject(opened, qyDb->modelSpace(), QyDb::kForWrite) != Qycore::eOk)
      return nullptr;
    return QyDbBlockTableRecord::cast(opened);
  }
  // Compares without a tolerance. That suits coordinates which are copied or only change sign; a
  // position that was computed would need a near comparison instead.
  static bool Same(const OdGePoint3d& a, const OdGePoint3d& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
  // Joins the two halves of a QyDb handle into the single number the kit's handles are compared
  // as: high 0 and low 0x3A give 0x3A. The high half is widened to 64 bits before the shift, since
  // moving a 32-bit value by 32 places is undefined.
  static uint64_t HandleOf(const QyDbObject* object) {
    QyDbHandle handle;
    object->getAcDbHandle(handle);
    return (uint64_t{handle.high()} << 32) | handle.low();
  }
};

// Runs the four references of the drawing through one creator, then checks the first one in
// detail, and ends with two special calls: one without a block record and one whose kit block has
// been erased.
TEST_F(CreatorBlockReferences, ReadingBindsByNameThenByMapAndCarriesAttributes) {
  const QyDbObjectId b1 = AddBlock(_T("B1"));
  // The drawing has no block called OTHER, so a reference can only end up on this record through
  // the block map.
  const QyDbObjectId other = AddBlock(_T("OTHER"));
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  OdDbBlockTablePtr kitBlocks = read->getBlockTableId().safeOpenObject();
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  // The map names OTHER for both; B1 is bound by its name all the same.
  converter.blocks().recordOd2Qy(kitBlocks->getAt(OdString("B1")), other);
  // With this entry B2 is reachable by the map alone. B3 gets no entry and has no QyDb record of
  // its name, so its reference has nothing to bind to.
  converter.blocks().recordOd2Qy(kitBlocks->getAt(OdString("B2")), other);

  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  // The creator is made here directly and not by the registry, which would have set the converter,
  // so the test sets it itself.
  creator.m_pConverter = &converter;
  struct Case {
    uint64_t handle;
    QyDbObjectId block;  // null: nothing is made
    size_t attributes;
  };
  // 3A goes to b1 although the map says OTHER, 3E goes to OTHER through the map, 3F yields
  // nothing, and 40 is bound by name like 3A but has no attributes in the drawing.
  const Case cases[] = {{0x3A, b1, 2}, {0x3E, other, 0}, {0x3F, QyDbObjectId(), 0}, {0x40, b1, 0}};
  // Keeps the id of the reference made from 3A, so that it can be reopened after the loop when its
  // creating pointer has been closed.
  QyDbObjectId id;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    OdDbEntityPtr kit = read->getOdDbObjectId(OdDbHandle(c.handle)).safeOpenObject();
    QyDbBlockTableRecord* space = OpenModelSpace();
    ASSERT_NE(space, nullptr);
    // One creator serves all four cases. Without this reset, the check for 3F that nothing was
    // appended could see the flag an earlier case had left set.
    creator.m_bAppended = false;
    QyDbEntity* made = creator.GetKvEntity(kit.get(), space);
    // The space is closed before any check on the result, so an assertion that ends the test here
    // does not leave it open for write.
    space->close();
    if (c.block.isNull()) {
      EXPECT_EQ(made, nullptr);
      EXPECT_FALSE(creator.m_bAppended);
      continue;
    }
    // The reference comes back open, and the close at the end of the loop body belongs to this
    // pointer.
    auto* reference = QyDbBlockReference::cast(made);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->blockTableRecord(), c.block);
    // The QyDb reference carries the handle the DXF file gave the kit's reference, not a newly
    // assigned one.
    EXPECT_EQ(HandleOf(reference), c.handle);
    ASSERT_EQ(reference->attributeIds().size(), c.attributes);
    if (c.handle == 0x3A) id = reference->objectId();
    reference->close();
  }
  // The converter notes the records that references were bound to. b1 was bound twice, by 3A and
  // by 40, but a set holds it once; the failed 3F adds nothing.
  EXPECT_EQ(converter.blocksInUse(), (std::set<QyDbObjectId>{b1, other}));

  // The first reference's placement and attributes.
  QyDbObject* opened = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, id, QyDb::kForRead), Qycore::eOk);
  auto* reference = QyDbBlockReference::cast(opened);
  // The reference's normal is +Z, so the file's coordinates are already world coordinates and can
  // be compared exactly.
  EXPECT_EQ(reference->position(), QyGePoint3d(5, 6, 0));
  // The file gives 90 degrees and the reference holds radians, so pi / 2 is expected, with a small
  // tolerance for the rounding of the conversion.
  EXPECT_NEAR(reference->rotation(), 3.14159265358979323846 / 2, 1e-12);
  EXPECT_EQ(reference->scaleFactors(), QyGeScale3d(2, 3, 4));
  struct Want {
    const char* tag;
    const char* value;
    bool invisible;
    uint64_t handle;
  };
  // Listed in file order, since the loop below pairs them with attributeIds() by index. The flags
  // 1 and 0 of the drawing turn into invisible and visible. The handles are those of the ATTRIB
  // records themselves.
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
    item->close();
  }
  reference->close();

  // A piece of an exploded entity (no block record) gets no attributes.
  OdDbEntityPtr withAttributes = read->getOdDbObjectId(OdDbHandle(0x3A)).safeOpenObject();
  creator.m_bAppended = false;
  // With no record to append to, the entity belongs to the caller, and the unique_ptr deletes it.
  // The same kit reference gave two attributes above, so the empty list is due to the missing
  // record and not to the input.
  std::unique_ptr<QyDbEntity> piece(creator.GetKvEntity(withAttributes.get(), nullptr));
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(QyDbBlockReference::cast(piece.get())->attributeIds().empty());

  // A block record that does not open: nothing is made, and the debugger output says why.
  kitBlocks->getAt(OdString("B2")).safeOpenObject(true)->erase();
  OdDbEntityPtr toErased = read->getOdDbObjectId(OdDbHandle(0x3E)).safeOpenObject();
  // Set up directly before the call so that it records the debugger output of that call.
  WinDebugCapture capture;
  EXPECT_EQ(creator.GetKvEntity(toErased.get(), nullptr), nullptr);
  EXPECT_TRUE(
      capture.Contains("Error CreatorOdDbBlockReference pOd->blockTableRecord().safeOpenObject()"));
}

// A kit class without a creator of its own would be lost on reading, so the multiple insert has to
// be registered along with the plain reference.
TEST_F(CreatorBlockReferences, ReadingRegistryTakesMultipleInsertsAsReferences) {
  KvOptDatabase reader(odDb.get(), qyDb.get());
  reader.setReadFlags(0x4000);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &reader);
  EntityCreator* plain = CEntityCreators::creatorFor(OdDbBlockReference::createObject().get());
  // dynamic_cast turns null into null, so this one check covers both a missing creator and one of
  // the wrong type. The smart pointer that createObject() returns lives until the end of the full
  // expression, which keeps the raw pointer valid during the lookup.
  EXPECT_NE(dynamic_cast<CreatorOdDbBlockReference*>(plain), nullptr);
  // Comparing the pointers shows that both classes lead to the very same creator object, not just
  // to two of one type.
  EXPECT_EQ(CEntityCreators::creatorFor(OdDbMInsertBlock::createObject().get()), plain);
}

// A reference repeated in rows and columns keeps its grid both ways; a single one is written as
// a plain reference.
TEST_F(CreatorBlockReferences, GridsOfReferencesCrossBothWays) {
  // No map entry is made for reading in this test: B1 is found by its name in the QyDb table.
  const QyDbObjectId b1 = AddBlock(_T("B1"));
  OdDbDatabasePtr read = bridgetest::ReadDxf(Drawing());
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(0x4000);
  OdStaticRxObject<CreatorOdDbBlockReference> reader;
  reader.m_pConverter = &converter;
  {
    OdDbEntityPtr kit = read->getOdDbObjectId(OdDbHandle(0x40)).safeOpenObject();
    QyDbBlockTableRecord* space = OpenModelSpace();
    ASSERT_NE(space, nullptr);
    auto* made = QyDbBlockReference::cast(reader.GetKvEntity(kit.get(), space));
    space->close();
    ASSERT_NE(made, nullptr);
    // Reference 40 has group 70 = 2 for the columns and 71 = 3 for the rows. The two counts
    // differ, so exchanging them would fail here.
    EXPECT_EQ(made->columnCount(), 2);
    EXPECT_EQ(made->rowCount(), 3);
    EXPECT_EQ(made->columnSpacing(), 5.0);
    EXPECT_EQ(made->rowSpacing(), 5.0);
    made->close();
  }

  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  // The kit's model space stands as the counterpart of b1. Writing needs an id to put in the
  // reference, and the fixture's kit database has been given no block B1.
  writer.blocks().recordQy2Od(b1, odDb->getModelSpaceId());
  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  creator.m_pConverter = &writer;
  const struct {
    int columns, rows;
    double columnSpacing, rowSpacing;
  } rows[] = {{3, 2, 4, -5.5}, {1, 4, 0, 2.5}, {1, 1, 7, 7}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.columns << " x " << row.rows);
    QyDbBlockReference reference;
    reference.setBlockTableRecord(b1);
    ASSERT_EQ(reference.setGrid(row.columns, row.rows, row.columnSpacing, row.rowSpacing),
              Qycore::eOk);
    OdSmartPtr<OdDbBlockReference> written = creator.GetOdEntity(&reference, nullptr);
    ASSERT_FALSE(written.isNull());
    // The cast gives null for a plain reference, which is how the test tells the two kit classes
    // apart behind the common pointer type.
    const OdDbMInsertBlock* grid = OdDbMInsertBlock::cast(written.get());
    if (row.columns == 1 && row.rows == 1) {
      EXPECT_EQ(grid, nullptr);
      continue;
    }
    // Asserted, not just expected, because the lines below dereference the pointer.
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columns(), row.columns);
    EXPECT_EQ(grid->rows(), row.rows);
    EXPECT_EQ(grid->columnSpacing(), row.columnSpacing);
    EXPECT_EQ(grid->rowSpacing(), row.rowSpacing);
  }
}

// Shows three stages of writing a scale: components at or near zero are replaced beforehand, a
// refused scale is followed by a second attempt, and if that is refused as well the kit's default
// stays.
TEST_F(CreatorBlockReferences, WritingReplacesScalesTheKitRefuses) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    QyGeScale3d scale;
    OdGeScale3d want;
    // How many setScaleFactors error lines the call is to send to the debugger output, one for
    // each refused attempt.
    size_t messages;
  };
  // Zero and near-zero components become 1 without a message, so (0,2,3) is written as (1,2,3),
  // while negative ones pass unchanged. After one refusal x and z both take the magnitude of x:
  // (-2,3,inf) ends as (2,3,2). When x itself is not a number the second attempt cannot succeed
  // either, which leaves (1,1,1) and two messages.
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
    QyDbBlockReference unmapped;
    unmapped.setBlockTableRecord(block);
    EXPECT_TRUE(creator.GetOdEntity(&unmapped, nullptr).isNull());
  }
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
    // A fresh capture for each case, so that the messages of one scale are not counted for the
    // next.
    WinDebugCapture capture;
    OdSmartPtr<OdDbBlockReference> written = creator.GetOdEntity(&reference, nullptr);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written->blockTableRecord(), kitBlock);
    // An exact comparison works because no expected scale holds a NaN, which would be unequal even
    // to itself.
    EXPECT_EQ(written->scaleFactors(), c.want);
    size_t messages = 0;
    // rfind with start position 0 can only match at the beginning of the line, so a line that
    // merely contains the text further on is not counted.
    for (const std::string& line : capture.Lines())
      if (line.rfind("setScaleFactors error: ", 0) == 0) ++messages;
    EXPECT_EQ(messages, c.messages);
    // The kit keeps the position in the object system looking from -Z: x and z turn round.
    EXPECT_TRUE(Same(written->position(), OdGePoint3d(-7, 8, -9)));
    EXPECT_DOUBLE_EQ(written->rotation(), 0.5);
    EXPECT_EQ(written->normal().z, -1.0);
  }
}

// The attributes differ from a new attribute in colour and layer, so that values lost on the way
// would show. The reference is written before it joins the kit database, and the checks come after
// it has joined.
TEST_F(CreatorBlockReferences, WritingCarriesAttributesWithTheirOwnProperties) {
  const QyDbObjectId block = AddBlock(_T("B1"));
  QyDbObjectId layer;
  {
    QyDbSymbolTable* layers = nullptr;
    ASSERT_EQ(qyDb->getLayerTable(layers, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbLayerTableRecord();
    // The two layers have different names on purpose, L1 here and KL1 in the kit. Only the
    // recorded pair of ids can connect them, so a lookup by name would fail the layer check.
    record->setName(_T("L1"));
    ASSERT_EQ(layers->add(layer, record), Qycore::eOk);
    record->close();
    layers->close();
  }
  // Only a starting value; the id of the new layer KL1 replaces it below.
  OdDbObjectId kitLayer = odDb->getLayerZeroId();
  {
    OdSmartPtr<OdDbLayerTableRecord> record = OdDbLayerTableRecord::createObject();
    record->setName(OdString("KL1"));
    OdDbLayerTablePtr layers = odDb->getLayerTableId().safeOpenObject(true);
    kitLayer = layers->add(record.get());
  }
  QyDbBlockTableRecord* space = OpenModelSpace();
  ASSERT_NE(space, nullptr);
  // The reference is put into the model space first and stays open after the space is closed,
  // since the attributes are appended to it below.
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
  // The second entry is the plain end of the range: an empty value, visible, field length 0. It
  // must still produce an attribute of its own, as the count of 2 below demands.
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
    // From here the reference's database holds the attribute, so it is closed and not deleted.
    ASSERT_EQ(reference->appendAttribute(attribute), Qycore::eOk);
    attribute->close();
  }

  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  writer.blocks().recordQy2Od(block, odDb->getModelSpaceId());
  // Without this pair the writer would have no kit layer to give the attributes.
  writer.layers().recordQy2Od(layer, kitLayer);
  OdStaticRxObject<CreatorOdDbBlockReference> creator;
  creator.m_pConverter = &writer;
  OdSmartPtr<OdDbBlockReference> written = creator.GetOdEntity(reference, nullptr);
  // The source is closed before the checks, which then look at the kit's objects alone.
  reference->close();
  ASSERT_FALSE(written.isNull());
  // The write loop appends it; its attributes join the kit database with it.
  OdDbBlockTableRecordPtr kitSpace = odDb->getModelSpaceId().safeOpenObject(true);
  kitSpace->appendOdDbEntity(written.get());
  // Asserted because the loop below indexes both entries.
  ASSERT_EQ(written->attributeIds().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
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
    // The owner is the reference, not the model space the reference was appended to.
    EXPECT_EQ(attribute->ownerId(), written->objectId());
  }
}

// ezdxf writes a block with an attribute definition, texts and a reference with attributes;
// the drawing crosses to the CAD API through the registry's creators and back, is written at
// version 31, and ezdxf reads the same texts, definitions, references and attributes (the
// server family's definitions keep no prompt).
const char* kEzdxfScript = R"(import sys, ezdxf
from ezdxf.enums import TextEntityAlignment
mode, path, prompts = sys.argv[1], sys.argv[2], sys.argv[3] == "1"
if mode == "make":
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("B")
    block.add_attdef("TAG1", (0.5, 0.5), dxfattribs={"prompt": "ask", "height": 2.0, "flags": 9})
    msp = doc.modelspace()
    msp.add_text("left", height=2.5, rotation=30).set_placement((1, 2))
    msp.add_text("centred", height=1.5).set_placement((10, 20),
        align=TextEntityAlignment.MIDDLE_CENTER)
    ref = msp.add_blockref("B", (5, 6), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 45})
    ref.add_attrib("TAG1", "value", (5.5, 6.5), dxfattribs={"height": 2.0, "flags": 1})
    ref.add_attrib("TAG2", "second", (7, 8))
    doc.saveas(path)
else:
    doc = ezdxf.readfile(path)
    def pt(v):
        return tuple(round(c, 9) for c in v)
    def dump(e):
        d = e.dxf
        out = [e.dxftype()]
        if e.dxftype() in ("TEXT", "ATTDEF", "ATTRIB"):
            h, v = d.get("halign", 0), d.get("valign", 0)
            out += [d.text, round(d.height, 9), h, v, round(d.get("rotation", 0), 9)]
            out.append(pt(d.insert) if h == 0 and v == 0 else pt(d.align_point))
        if e.dxftype() in ("ATTDEF", "ATTRIB"):
            out += [d.tag, d.flags & 1]
        if e.dxftype() == "ATTDEF":
            out += [d.flags, d.prompt if prompts else ""]
        if e.dxftype() == "INSERT":
            out += [d.name, pt(d.insert), d.xscale, d.yscale, d.zscale, round(d.rotation, 9)]
            out += [dump(a) for a in e.attribs]
        return out
    for e in doc.blocks.get("B"):
        print(dump(e))
    for e in doc.modelspace():
        print(dump(e))
    print(len(doc.audit().errors))
)";

TEST_F(CreatorBlockReferences, EzdxfTextsAndReferencesCrossAndComeBack) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  bridgetest::FontManagerScope fonts;
  kvtest::TempFolder folder("creatortext");
  const std::string script = folder.Write("fixture.py", kEzdxfScript);
  const std::string in = folder.File("in.dxf"), out = folder.File("out.dxf");
  // With "0" the script prints an empty prompt in both dumps, so the server family's missing
  // prompts do not count as a difference.
  const std::string prompts = kv::kServerFamily ? "0" : "1";
  // In its make mode the script prints nothing, so any output at this point means that the drawing
  // was not produced as intended.
  ASSERT_TRUE(bridgetest::RunPythonFile(script, {"make", in, prompts}).empty());
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(in));
  OdDbBlockTablePtr kitBlocks = read->getBlockTableId().safeOpenObject();
  const OdDbObjectId kitB = kitBlocks->getAt(OdString("B"));
  // The record is made empty and under the same name; the loop below fills it with the block's
  // entities.
  const QyDbObjectId qyB = AddBlock(_T("B"));

  // Reading: the block's entities first, then the model space, as the database converter does.
  {
    KvSetCallReadOpt reading;
    KvOptDatabase reader(read.get(), qyDb.get());
    reader.setReadFlags(0x4000);
    reader.blocks().recordOd2Qy(kitB, qyB);
    ProtocolExtension handle;
    CEntityCreators::create(handle, &reader);
    for (auto [kitId, qyId] :
         {std::pair{kitB, qyB}, std::pair{read->getModelSpaceId(), qyDb->modelSpace()}}) {
      OdDbBlockTableRecordPtr kitRecord = kitId.safeOpenObject();
      QyDbObject* opened = nullptr;
      ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyId, QyDb::kForWrite), Qycore::eOk);
      auto* qyRecord = QyDbBlockTableRecord::cast(opened);
      for (OdDbObjectId id : kitRecord->entityIds()) {
        OdDbEntityPtr entity = id.safeOpenObject();
        EntityCreator* creator = CEntityCreators::creatorFor(entity.get());
        // While reading, every entity of the drawing must have a creator; a missing one would only
        // surface later as an unexplained difference between the dumps.
        ASSERT_NE(creator, nullptr);
        creator->m_bAppended = false;
        // A creator may return null when there is nothing to make. Whatever it does return is open
        // and has to be closed here, or it could not be opened again for writing.
        if (QyDbEntity* made = creator->GetKvEntity(entity.get(), qyRecord)) made->close();
      }
      qyRecord->close();
    }
  }

  // Writing into a fresh kit database that has the block.
  OdDbDatabasePtr target = bridgetest::Services().createDatabase(true);
  OdDbObjectId targetB;
  {
    OdSmartPtr<OdDbBlockTableRecord> record = OdDbBlockTableRecord::createObject();
    record->setName(OdString("B"));
    OdDbBlockTablePtr blocks = target->getBlockTableId().safeOpenObject(true);
    targetB = blocks->add(record.get());
  }
  KvOptDatabase writer(target.get(), qyDb.get());
  writer.setWriting();
  // The block reference in the model space is written with the kit id recorded here; without the
  // entry it would come back null and be missing from the output.
  writer.blocks().recordQy2Od(qyB, targetB);
  ProtocolExtension handle;
  CEntityCreators::create(handle, &writer);
  for (auto [qyId, kitId] :
       {std::pair{qyB, targetB}, std::pair{qyDb->modelSpace(), target->getModelSpaceId()}}) {
    OdDbBlockTableRecordPtr kitRecord = kitId.safeOpenObject(true);
    QyDbObject* opened = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(opened, qyId, QyDb::kForRead), Qycore::eOk);
    auto* qyRecord = QyDbBlockTableRecord::cast(opened);
    // The record's iterator walks from the last entity appended: the kit gets them in order.
    std::vector<QyDbObjectId> ids;
    QyDbBlockTableRecordIterator* it = nullptr;
    qyRecord->newIterator(it);
    for (; !it->done(); it->step()) {
      QyDbObjectId id;
      it->getEntityId(id);
      // Inserting at the front turns the order round: entities met as C, B, A end up as A, B, C.
      // The script prints entities in file order, so a reversed order would make the dumps differ.
      ids.insert(ids.begin(), id);
    }
    // newIterator() hands the iterator over to the caller. It goes before the record is closed,
    // and the collected ids are enough for the loop below.
    delete it;
    qyRecord->close();
    for (const QyDbObjectId& id : ids) {
      QyDbObject* item = nullptr;
      ASSERT_EQ(Kv::qydbOpenQyDbObject(item, id, QyDb::kForRead), Qycore::eOk);
      auto* entity = QyDbEntity::cast(item);
      // For writing, the lookup starts from a QyDb entity and goes through the handle's own
      // registry; reading used the static lookup with a kit entity.
      EntityCreator* creator = handle.m_pRegistry->creatorFor(entity);
      if (creator != nullptr) {
        creator->m_bAppended = false;
        OdSmartPtr<OdDbEntity> written = creator->GetOdEntity(entity, kitRecord.get());
        // Some creators append the entity themselves, as the text creator does when it is given a
        // record, and set the flag. Appending again here would enter such an entity twice, so only
        // those still outside the kit database are added and appended.
        if (!written.isNull() && !creator->m_bAppended) {
          writer.addOdObjectKeepHandle(entity, written.get());
          kitRecord->appendOdDbEntity(written.get());
        }
      }
      item->close();
    }
  }
  target->writeFile(OdString(out), OdDb::kDxf, 31);

  const std::string before = bridgetest::RunPythonFile(script, {"dump", in, prompts});
  const std::string after = bridgetest::RunPythonFile(script, {"dump", out, prompts});
  // Two runs that both printed nothing would compare equal, so the first dump must have content
  // before the comparison means anything.
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.substr(after.size() - 2), "0\n");  // the audit found no error
}

}  // namespace
