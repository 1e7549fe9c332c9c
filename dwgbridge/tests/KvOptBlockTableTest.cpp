// Block table records both ways (names by their first six characters, handles kept, reused
// records emptied), the entity walk of one record (tip or meter, viewport marking, draw order,
// the order of the entities, the entities no creator converts) and layout names.
#include "dwgbridge/tables/KvOptBlockTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyDbObject.h"
#include "dwgbridge/app/CKvDwg50App.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/CEntityCreators.h"
#include "dwgbridge/creators/KvOptBlockTableRecordEntity.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/tests/ConversionTestCreators.h"
#include "dwgbridge/values/KvLayoutName.h"
#include "dwgbridge/values/KvOdText.h"
#include "kernel/core/CInformationFace.h"
#include "kernel/display/KvDocBase.h"
#include "platform/testing/TempFolder.h"

namespace {

using bridgetest::BridgeTest;

// Builds a small drawing on one side, converts its block table or a single record, and checks what
// arrives on the other side. The fixture's helpers add or look up blocks in the QyDb database and
// the kit database. A test then puts a KvOptDatabase over the pair, sets its direction with
// setWriting or setReadFlags, and runs KvOptBlockTable or a KvOptBlockTableRecordEntity on it.
// Results are found through the converter's id maps, so the converter has to live until those
// lookups are done. Objects opened by a helper stay open until the test closes them.
class BlockTable : public BridgeTest {
 protected:
  // Adds an empty record and closes both record and table, so that a later open in another mode is
  // not refused. The checks are EXPECT because the ASSERT macros of gtest cannot be used in a
  // function that returns a value.
  QyDbObjectId AddQyBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(qyDb->getBlockTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbBlockTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // The status of getAt is ignored on purpose: an unknown name leaves the id as constructed, and
  // callers test that with isNull.
  QyDbObjectId QyBlock(LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(qyDb->getBlockTable(table, QyDb::kForRead), Qycore::eOk);
    QyDbObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
  }
  // The cast gives null for an object of another class, which is why callers compare the result
  // with nullptr where the class is part of the test.
  template <class T>
  T* Open(const QyDbObjectId& id, QyDb::OpenMode mode = QyDb::kForRead) {
    QyDbObject* object = nullptr;
    EXPECT_EQ(Kv::qydbOpenQyDbObject(object, id, mode), Qycore::eOk);
    return T::cast(object);
  }
  static QyDbHandle HandleOf(QyDbObject* object) {
    QyDbHandle handle;
    object->getAcDbHandle(handle);
    return handle;
  }
  // With a handle other than 0 the record joins the database under that handle before the table
  // takes it. With 0 the kit picks the handle itself when the table adds the record.
  OdDbBlockTableRecordPtr AddKitBlock(OdDbDatabase* db, const char* name, uint64_t handle = 0) {
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(true);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    if (handle != 0) db->addOdDbObject(record.get(), OdDbObjectId(), OdDbHandle(handle));
    table->add(record.get());
    return record;
  }
};

TEST_F(BlockTable, WrittenRecordsAreFoundOrNamedByTheirFirstSixCharacters) {
  struct Case {
    // The layout save strategy in force while the converter is constructed.
    bool newStrategy;
    LPCTSTR name;
    const char* kitName;  // the name, or its beginning for a record made anew
    bool kitsOwn;         // the kit's own model or paper space serves
    bool anonymous;
  };
  const Case cases[] = {
      {false, _T("*Model_Space"), "*Model_Space", true, false},
      {false, _T("*Paper_Space"), "*Paper_Space", true, false},
      // Exactly six characters: not taken as model space but as an anonymous block.
      {false, _T("*MODEL"), "*U", false, true},
      {false, _T("*U7"), "*U", false, true},
      {false, _T("B1"), "B1", false, false},
      // The new strategy takes paper spaces from the layouts' map only: absent, made anew.
      {true, _T("*Paper_Space"), "*Paper_Space", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KvOdText::ToUtf8(c.name));
    // Both databases are new for each case, because a record written by an earlier case could
    // otherwise be found again and pass for the result.
    qyDb = std::make_unique<QyDbDatabase>();
    odDb = bridgetest::Services().createDatabase(true);
    // A new QyDb database may hold the name already, as its model space does; only a name that is
    // missing gets a block of its own.
    const QyDbObjectId qyId = QyBlock(c.name).isNull() ? AddQyBlock(c.name) : QyBlock(c.name);
    // The strategy is a global setting. It is put back before the conversion runs, so a case with
    // the new strategy passes only if the converter took the value in its constructor.
    const bool saved = Kv::IsNewLayoutSaveStrategy();
    Kv::SetNewLayoutSaveStrategy(c.newStrategy);
    KvOptDatabase converter(odDb.get(), qyDb.get());
    Kv::SetNewLayoutSaveStrategy(saved);
    converter.setWriting();
    ASSERT_TRUE(KvOptBlockTable(&converter).Qy2Od());
    const OdDbObjectId odId = converter.findBlockQy2Od(qyId);
    ASSERT_FALSE(odId.isNull());
    OdDbBlockTableRecordPtr record = odId.safeOpenObject();
    const std::string name = record->getName().utf8();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "*U" is found at 0 in "*U4", whatever number the kit gave.
    EXPECT_EQ(name.rfind(c.kitName, 0), 0u) << name;
    EXPECT_EQ(record->isAnonymous(), c.anonymous);
    // The name alone does not tell the cases apart: under the new strategy the record is named
    // like a paper space and yet is not the kit's own one.
    const bool own = odId == odDb->getModelSpaceId() || odId == odDb->getPaperSpaceId();
    EXPECT_EQ(own, c.kitsOwn);
    // Records are kept in pairs, one on each side, so the two lists have to grow together.
    EXPECT_EQ(converter.keptQyRecords().size(), converter.keptOdRecords().size());
  }
}

// The letter after the star differs, U and X, but both blocks come out anonymous. Their new names
// must differ, or two separate blocks would end up under one name.
TEST_F(BlockTable, TwoAnonymousBlocksBecomeTwoNumberedRecords) {
  const QyDbObjectId a = AddQyBlock(_T("*U1")), b = AddQyBlock(_T("*X3"));
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptBlockTable(&converter).Qy2Od());
  OdDbBlockTableRecordPtr first = converter.findBlockQy2Od(a).safeOpenObject();
  OdDbBlockTableRecordPtr second = converter.findBlockQy2Od(b).safeOpenObject();
  EXPECT_NE(first->getName(), second->getName());
  EXPECT_TRUE(first->isAnonymous() && second->isAnonymous());
}

TEST_F(BlockTable, ReadRecordsKeepTheKitHandlesWhenAskedAndReusedOnesAreEmptied) {
  struct Case {
    // Bits 0x4000 and 0x2 each suffice to keep the handles; 0x1 alone does not.
    uint32_t flags;
    bool kept;
  };
  for (const Case& c : {Case{0x4000, true}, Case{0x2, true}, Case{0x1, false}}) {
    SCOPED_TRACE(c.flags);
    qyDb = std::make_unique<QyDbDatabase>();
    odDb = bridgetest::Services().createDatabase(true);
    OdDbBlockTableRecordPtr kit = AddKitBlock(odDb.get(), "B1", 0x7A40);
    // A kit handle the QyDb database uses already: another handle, and the pair noted.
    QyDbHandle taken;
    {
      auto* layers = Open<QyDbObject>(qyDb->zeroLayerId());
      taken = HandleOf(layers);
      layers->close();
    }
    // The handle is put together from its two 32-bit halves, the high one shifted up: high 0 and
    // low 0x10 give 0x10. B2 thus asks for the very handle that layer zero of the QyDb database
    // holds.
    OdDbBlockTableRecordPtr clash =
        AddKitBlock(odDb.get(), "B2", (uint64_t{taken.high()} << 32) | taken.low());
    kit->setOrigin(OdGePoint3d(1, 2, 0));
    kit->setComments(OdString("note"));
    const QyDbObjectId modelSpace = qyDb->modelSpace();
    QyDbHandle modelHandle;
    {
      // The model space gets a line so that there is something to empty, and its handle is noted
      // first, because a reused record is to keep its own handle whatever the flags say.
      auto* space = Open<QyDbBlockTableRecord>(modelSpace, QyDb::kForWrite);
      modelHandle = HandleOf(space);
      auto* line = new QyDbLine(QyGePoint3d(0, 0, 0), QyGePoint3d(1, 1, 0));
      space->appendAcDbEntity(line);
      line->close();
      space->close();
    }
    // Copied out of the converter, which ends with the block below. The records are opened one by
    // one only after it is gone.
    std::map<QyDbHandle, QyDbHandle> pairs;
    {
      KvOptDatabase converter(odDb.get(), qyDb.get());
      converter.setReadFlags(c.flags);
      ASSERT_TRUE(KvOptBlockTable(&converter).Od2Qy());
      OdDbBlockTablePtr kitTable = odDb->getBlockTableId().safeOpenObject();
      // The read keeps one QyDb record for each kit record, the kit's model and paper space
      // included, so the count is that of the kit's table.
      EXPECT_EQ(converter.keptQyRecords().size(), static_cast<size_t>(kitTable->numRecords()));
      EXPECT_EQ(converter.findBlockOd2Qy(kit->objectId()), QyBlock(_T("B1")));
      EXPECT_EQ(converter.findBlockOd2Qy(odDb->getModelSpaceId()), modelSpace);
      pairs = converter.handlePairs();
    }
    auto* moved = Open<QyDbBlockTableRecord>(QyBlock(_T("B2")));
    const QyDbHandle actual = HandleOf(moved);
    moved->close();
    // This holds for all the flags: a handle in use cannot be given twice, so keeping handles has
    // to give way here.
    EXPECT_NE(actual, taken);
    if (c.kept) {
      // The pairs run from the handle asked for to the handle given. Without a flag that keeps
      // handles no handle was asked for, and nothing is noted.
      ASSERT_EQ(pairs.count(taken), 1u);
      EXPECT_EQ(pairs.at(taken), actual);
    } else {
      EXPECT_TRUE(pairs.empty());
    }
    auto* block = Open<QyDbBlockTableRecord>(QyBlock(_T("B1")));
    ASSERT_NE(block, nullptr);
    // Compares two truth values, so it also fails when a handle is kept without being asked for.
    // The low half of a QyDbHandle comes first in its constructor.
    EXPECT_EQ(HandleOf(block) == QyDbHandle(0x7A40, 0), c.kept);
    EXPECT_EQ(block->origin(), QyGePoint3d(1, 2, 0));
    const TCHAR* comments = nullptr;
    block->comments(comments);
    EXPECT_EQ(KvOdText::ToUtf8(comments), "note");
    block->close();
    auto* space = Open<QyDbBlockTableRecord>(modelSpace);
    EXPECT_EQ(HandleOf(space), modelHandle);
    // The iterator belongs to the caller and is deleted here. Being done at once shows that the
    // line appended before the read is no longer in the record.
    QyDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    EXPECT_TRUE(it->done());
    delete it;
    space->close();
  }
}

TEST_F(BlockTable, ARecordOfUpToTenThousandEntitiesShowsATipAndALargerOneTheMeter) {
  struct Case {
    int entities;
    bool meter;
  };
  // The two counts lie on either side of the limit: 10000 still shows the tip, 10001 is the first
  // to show the meter.
  for (const Case& c : {Case{10000, false}, Case{10001, true}}) {
    SCOPED_TRACE(c.entities);
    KvDocBase document(nullptr);
    CInformationFace* face = document.GetInformationFace();
    // Neither the converter nor the walker is handed the document, so the progress display reaches
    // this face only through the scope object.
    CKvDwg50AppSetDoc scope(&document);
    // Both cases share one kit database, hence a block name for each.
    OdDbBlockTableRecordPtr kit = AddKitBlock(odDb.get(), c.meter ? "Many" : "Some");
    for (int i = 0; i < c.entities; ++i) kit->appendOdDbEntity(OdDbRawEntity::createObject().get());
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setReadFlags(0x4000);
    std::vector<std::string> messages;
    converter.setMessageSink(
        [&](const CString& text) { messages.push_back(KvOdText::ToUtf8(text)); });
    auto* space = Open<QyDbBlockTableRecord>(qyDb->modelSpace(), QyDb::kForWrite);
    {
      KvOptBlockTableRecordEntity walker(&converter);
      // The registry is filled by create and emptied by destroy, and the walk has to run between
      // the two, since it looks up its creators there.
      ProtocolExtension registry;
      CEntityCreators::create(registry, &converter);
      ASSERT_TRUE(walker.Od2Qy(space, kit.get(), registry.m_pRegistry));
      // Checked while the walker still exists, so that its end cannot change what the face shows.
      EXPECT_EQ(face->IsShowProgressBar(), c.meter ? 1 : 0);
      if (!c.meter) {
        EXPECT_NE(std::string(face->GetTipInfo()).find("实体"), std::string::npos);
      }
      // Entities of a class the kit does not model have no creator: counted, reported, and
      // the walk went on.
      EXPECT_EQ(walker.unconverted().at("OdDbRawEntity"), c.entities);
      // The report gives one message for the class with its count, such as "OdDbRawEntity 10000",
      // rather than one for each entity.
      walker.reportUnconverted();
      CEntityCreators::destroy(registry);
    }
    space->close();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("OdDbRawEntity " + std::to_string(c.entities)), std::string::npos);
  }
}

TEST_F(BlockTable, TheFirstViewportOfARecordIsMarkedUnlessAnotherIsMarked) {
  struct Case {
    // Despite the name no coordinate is set: the value only picks the DXF name of the raw entity,
    // "MARKED" for 1 and "RAW" for anything else.
    double firstX, secondX;  // 1 reads as a viewport marked not valid
    bool firstValid, secondValid;
  };
  const Case cases[] = {
      {0, 0, false, true},  // none marked: the first is
      {1, 0, false, true},  // the first marked: it stays so
      {0, 1, true, false},  // only the second marked: nothing changes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstX * 10 + c.secondX);
    qyDb = std::make_unique<QyDbDatabase>();
    odDb = bridgetest::Services().createDatabase(true);
    OdDbBlockTableRecordPtr kit = AddKitBlock(odDb.get(), "L");
    std::vector<OdDbObjectId> lines;
    for (double x : {c.firstX, c.secondX}) {
      OdSmartPtr<OdDbRawEntity> raw = OdDbRawEntity::createObject();
      raw->setDxfName(x == 1 ? "MARKED" : "RAW");
      lines.push_back(kit->appendOdDbEntity(raw.get()));
    }
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setReadFlags(0x4000);
    auto* space = Open<QyDbBlockTableRecord>(AddQyBlock(_T("L")), QyDb::kForWrite);
    {
      KvOptBlockTableRecordEntity walker(&converter);
      ProtocolExtension registry;
      CEntityCreators::create(registry, &converter);
      // The registry gets the address of this creator, so the object is static and outlives each
      // registry of the loop. It is added after create, which supplies no creator for raw
      // entities.
      static OdStaticRxObject<bridgetest::ViewportFromRawCreator> viewports;
      registry.m_pRegistry->addCreator(QyDbViewport::desc(), OdDbRawEntity::desc(), &viewports);
      ASSERT_TRUE(walker.Od2Qy(space, kit.get(), registry.m_pRegistry));
      CEntityCreators::destroy(registry);
    }
    space->close();
    std::vector<bool> valid;
    for (const OdDbObjectId& line : lines) {
      // Looked up by the kit entity's id, so the result lines up with the order of appending and
      // not with the order of an iterator over the record.
      auto* viewport = Open<QyDbViewport>(converter.objects().findOd2Qy(line));
      ASSERT_NE(viewport, nullptr);
      valid.push_back(viewport->isValid());
      viewport->close();
    }
    // A marked viewport is the one that is not valid. In the first case the walk itself marks the
    // first viewport: {false, true}.
    EXPECT_EQ(valid, (std::vector<bool>{c.firstValid, c.secondValid}));
  }
}

TEST_F(BlockTable, WritingKeepsTheEntityOrderAndEqualDrawOrdersKeepTheirVisitingOrder) {
  const QyDbObjectId blockId = AddQyBlock(_T("W"));
  {
    auto* block = Open<QyDbBlockTableRecord>(blockId, QyDb::kForWrite);
    // The lines start at x = 1, 2 and 3. Sorted by draw order, 3 comes first (x = 2), then the two
    // fives in visiting order (x = 1, then x = 3).
    const int32_t orders[] = {5, 3, 5};
    for (int i = 0; i < 3; ++i) {
      auto* line = new QyDbLine(QyGePoint3d(i + 1, 0, 0), QyGePoint3d(i + 1, 1, 0));
      ASSERT_EQ(block->appendAcDbEntity(line), Qycore::eOk);
      Kv::SetEnityDrawOrder(line, orders[i]);
      line->close();
    }
    // An attribute outside a block reference has no creator of its own. (An image mark, a
    // custom entity, is written by the custom entity creator.)
    auto* attribute = new QyDbAttribute();
    block->appendAcDbEntity(attribute);
    attribute->close();
    block->close();
  }
  // The walker is given both records directly, so the block table conversion is not run and the
  // kit record has to exist beforehand.
  OdDbBlockTableRecordPtr kit = AddKitBlock(odDb.get(), "W");
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  std::vector<std::string> messages;
  converter.setMessageSink(
      [&](const CString& text) { messages.push_back(KvOdText::ToUtf8(text)); });
  auto* block = Open<QyDbBlockTableRecord>(blockId);
  {
    KvOptBlockTableRecordEntity walker(&converter);
    ProtocolExtension registry;
    CEntityCreators::create(registry, &converter);
    ASSERT_TRUE(walker.Qy2Od(block, kit.get(), registry.m_pRegistry));
    EXPECT_EQ(walker.unconverted().at("QyDbAttribute"), 1);
    walker.reportUnconverted();
    CEntityCreators::destroy(registry);
  }
  block->close();
  // Turns ids into the start x of their lines, which identifies each line in the comparisons
  // below.
  auto xs = [](const std::vector<OdDbObjectId>& ids) {
    std::vector<double> result;
    for (const OdDbObjectId& id : ids) {
      result.push_back(OdDbLinePtr(id.safeOpenObject())->startPoint().x);
    }
    return result;
  };
  // The draw order must not leak into the order of the entities: they stay 1, 2, 3, and only the
  // sort table says 2, 1, 3.
  EXPECT_EQ(xs(kit->entityIds()), (std::vector<double>{1, 2, 3}));
  std::vector<OdDbObjectId> drawn;
  kit->getSortentsTable()->getFullDrawOrder(drawn);
  EXPECT_EQ(xs(drawn), (std::vector<double>{2, 1, 3}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("QyDbAttribute 1"), std::string::npos);
}

// The word for model is translated only when it is the whole name, while the word for layout is
// replaced at the start and what follows is kept, so "布局1" gives "Layout1" but "模型1" stays.
TEST(LayoutName, TheMarkerWordsAreTranslated) {
  const std::pair<const char*, const char*> cases[] = {
      {"模型", "Model"},  {"布局1", "Layout1"},   {"布局", "Layout"},
      {"模型1", "模型1"}, {"Layout2", "Layout2"}, {"", ""},
  };
  for (const auto& [from, to] : cases) {
    EXPECT_EQ(KvOdText::ToUtf8(TranslateLayoutName(KvOdText::ToCString(OdString(from)))), to);
  }
}

}  // namespace

namespace {

TEST_F(BlockTable, ReadRecordsTakeTheirLayoutsTranslatedNamesWhenAsked) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "ezdxf is not installed";
  kvtest::TempFolder folder("blocks");
  const std::string path = folder.File("layouts.dxf");
  // A new ezdxf drawing brings the layouts Model and Layout1; the script adds one whose name has
  // to be translated, which makes the three names expected below.
  const std::string script = folder.Write("layouts.py",
                                          "import sys, ezdxf\n"
                                          "doc = ezdxf.new(\"R2010\")\n"
                                          "doc.layouts.new(\"布局2\")\n"
                                          "doc.saveas(sys.argv[1])\n");
  bridgetest::RunPythonFile(script, {path});
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(path));
  // The two values differ in bit 0x8 only, the one that hands layout names to the block records.
  for (uint32_t flags : {0x4008u, 0x4000u}) {
    SCOPED_TRACE(flags);
    qyDb = std::make_unique<QyDbDatabase>();
    std::vector<std::string> names;
    {
      KvOptDatabase converter(read.get(), qyDb.get());
      converter.setReadFlags(flags);
      ASSERT_TRUE(KvOptBlockTable(&converter).Od2Qy());
      for (QyDbBlockTableRecord* record : converter.keptQyRecords()) {
        const std::string name = KvOdText::ToUtf8(record->blockImp()->getLayoutName());
        // Blocks that belong to no layout have an empty name and are left out; sorting then
        // removes any dependence on the order of the records.
        if (!name.empty()) names.push_back(name);
      }
    }
    std::sort(names.begin(), names.end());
    if (flags & 0x8) {
      EXPECT_EQ(names, (std::vector<std::string>{"Layout1", "Layout2", "Model"}));
    } else {
      EXPECT_TRUE(names.empty());
    }
  }
}

TEST_F(BlockTable, AnExternalReferenceBecomesAReferenceDefinitionOfTheKit) {
  const QyDbObjectId id = AddQyBlock(_T("XR"));
  {
    auto* record = Open<QyDbBlockTableRecord>(id, QyDb::kForWrite);
    record->blockImp()->setIsFromExternalReference(true);
    record->blockImp()->setIsFromOverlayReference(true);
    // The test creates no such file: only the text of the path has to arrive, along with the two
    // flags and the origin.
    record->setPathName(_T("parts/xr.dwg"));
    record->setOrigin(QyGePoint3d(3, 4, 0));
    record->close();
  }
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptBlockTable(&converter).Qy2Od());
  OdDbBlockTableRecordPtr xref = converter.findBlockQy2Od(id).safeOpenObject();
  // Unlike an anonymous block, the reference keeps its exact name.
  EXPECT_EQ(xref->getName(), OdString("XR"));
  EXPECT_TRUE(xref->isFromExternalReference());
  EXPECT_TRUE(xref->isFromOverlayReference());
  EXPECT_EQ(xref->pathName(), OdString("parts/xr.dwg"));
  EXPECT_EQ(xref->origin().x, 3);
  EXPECT_EQ(xref->origin().y, 4);
}

}  // namespace
