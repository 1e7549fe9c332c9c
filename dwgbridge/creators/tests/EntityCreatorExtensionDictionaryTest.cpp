// The extension-dictionary steps of the common entity steps. Reading: with extension records
// read, appended entities bring their whole extension dictionary; a clipped reference (the
// filter option) brings its dictionary whenever it holds "ACAD_FILTER"; an entity not
// appended gets none. Writing: an entity with an extension dictionary is appended under its
// handle at once (the appended flag) and its dictionary tree copied; one without is left to
// the write loop.
#include <gtest/gtest.h>

#include <string>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/CSetObjectHandle.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/creators/EntityCreator.h"
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"
#include "dwgbridge/sdk/OdDbLine.h"
#include "dwgbridge/sdk/OdDbSpatialFilter.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/tests/KitTestSupport.h"

namespace {

using bridgetest::DatabasesTest;

// Extension records are read only while the host option allows them.
class ReadExRecordScope {
 public:
  // The old value is put back by the destructor, so an ASSERT that leaves the test early can't
  // leak the option into later tests. Copying is deleted because a second copy would restore the
  // option a second time, at the wrong moment.
  ReadExRecordScope() : m_saved(Kv::IsReadDwgExRecord()) { Kv::SetIsReadDwgExRecord(true); }
  ~ReadExRecordScope() { Kv::SetIsReadDwgExRecord(m_saved); }
  ReadExRecordScope(const ReadExRecordScope&) = delete;
  ReadExRecordScope& operator=(const ReadExRecordScope&) = delete;

 private:
  bool m_saved;
};

// The fixture holds one creator for the whole test, while converters are locals of the test body.
// So m_pConverter has to be pointed at a live converter before a call to ReadEntityDataOd2Kv or
// ReadEntityDataKv2Od.
class ExtensionDictionaryStep : public DatabasesTest {
 protected:
  void SetUp() override {
    DatabasesTest::SetUp();
    creator.addRef();  // lives in the fixture
  }
  // A kit line in model space; with a clip, its extension dictionary holds "ACAD_FILTER" >
  // "SPATIAL" beside "KV_APP" > "REC".
  OdDbEntityPtr KitLine(bool clip) {
    // Works from the owner down: the line joins model space before it gets a dictionary, and a
    // nested object is put under its key before it is filled.
    OdDbBlockTableRecordPtr space(odDb->getModelSpaceId().safeOpenObject(true));
    OdDbLinePtr line = OdDbLine::createObject();
    space->appendOdDbEntity(line.get());
    line->createExtensionDictionary();
    OdDbDictionaryPtr xdict(line->extensionDictionary().safeOpenObject(true));
    OdDbDictionaryPtr app = OdDbDictionary::createObject();
    xdict->setAt("KV_APP", app.get());
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    app->setAt("REC", record.get());
    record->setFromRbChain(OdResBuf::newRb(1, OdString("data")).get());
    if (clip) {
      OdDbDictionaryPtr filters = OdDbDictionary::createObject();
      xdict->setAt("ACAD_FILTER", filters.get());
      OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
      filters->setAt("SPATIAL", filter.get());
      OdGiClipBoundary d;
      d.m_Points = {OdGePoint2d(0, 0), OdGePoint2d(2, 2)};
      // An origin off zero and a set inversion flag, so a conversion that dropped either would
      // show in the checks.
      d.m_ptPoint = OdGePoint3d(1, 1, 0);
      d.m_bClippingInverted = true;
      filter->setDefinition(d);
    }
    return OdDbEntityPtr(line.get());
  }
  // Gives a null id when the dictionary does not open or lacks the key. Calls can therefore be
  // nested: a missing outer key yields null, the inner open fails, and the result is null again.
  static QyDbObjectId Entry(const QyDbObjectId& dictionary, const TCHAR* key) {
    QyDbObjectPointer<QyDbDictionary> d(dictionary);
    QyDbObjectId id;
    if (d.openStatus() == Qycore::eOk) d->getAt(key, id);
    return id;
  }

  OdStaticRxObject<EntityCreator> creator;
};

TEST_F(ExtensionDictionaryStep, ReadingCopiesTheDictionaryByOptionBlockAndClip) {
  ReadExRecordScope option;
  // Two separate bits. The table varies the first; kReadRecords stays set in every case because
  // DictionaryOd2Qy tests it before copying an Xrecord, and "REC" is expected wherever a
  // dictionary is copied.
  constexpr uint32_t kRecords = KvOptDatabase::kReadExtensionRecords | KvDictionary::kReadRecords;
  struct Case {
    const char* name;
    uint32_t flags;
    bool filterOption, clip, block, copied;
  } const cases[] = {
      {"records read, appended", kRecords, false, false, true, true},
      {"records read, not appended", kRecords, false, true, false, false},
      {"records not read, clipped reference", KvDictionary::kReadRecords, true, true, true, true},
      {"records not read, reference without clip", KvDictionary::kReadRecords, true, false, true,
       false},
      {"records not read, clip without the filter option", KvDictionary::kReadRecords, false, true,
       true, false},
      {"clipped reference not appended", KvDictionary::kReadRecords, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setReadFlags(c.flags);
    creator.m_pConverter = &converter;
    // The kit line is in the kit's model space in every case; "not appended" in the table is about
    // the QyDb side, where a null block is passed below.
    OdDbEntityPtr kit = KitLine(c.clip);
    auto* qy = new QyDbLine();
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    creator.ReadEntityDataOd2Kv(qy, kit.get(), c.block ? space.object() : nullptr, c.filterOption,
                                false);
    space.close();
    EXPECT_EQ(!qy->extensionDictionary().isNull(), c.copied);
    if (!qy->extensionDictionary().isNull()) {
      // The dictionary itself draws no handle; its whole content comes.
      QyDbObjectPointer<QyDbDictionary> xdict(qy->extensionDictionary());
      ASSERT_EQ(xdict.openStatus(), Qycore::eOk);
      QyDbHandle handle;
      xdict->getAcDbHandle(handle);
      EXPECT_TRUE(handle.isNull());
      xdict.close();
      const QyDbObjectId app = Entry(qy->extensionDictionary(), _T("KV_APP"));
      EXPECT_FALSE(app.isNull());
      EXPECT_FALSE(Entry(app, _T("REC")).isNull());
      if (c.clip) {
        // Two nested lookups, "ACAD_FILTER" and then "SPATIAL". The values checked are those
        // KitLine gave the kit filter, carried over by ReadFilter.
        QyDbObjectPointer<QyDbSpatialFilter> filter(
            Entry(Entry(qy->extensionDictionary(), _T("ACAD_FILTER")), _T("SPATIAL")));
        ASSERT_EQ(filter.openStatus(), Qycore::eOk);
        EXPECT_TRUE(filter->isFilterInverted());
        EXPECT_EQ(filter->origin(), QyGePoint3d(1, 1, 0));
      }
    }
    if (c.block) {
      // An appended line belongs to the database and may only be closed; one that never got a
      // block is still owned here and must be deleted.
      qy->close();
    } else {
      delete qy;
    }
  }
}

TEST_F(ExtensionDictionaryStep, WritingAppendsTheEntityUnderItsHandleAndCopiesTheTree) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  creator.m_pConverter = &converter;
  OdDbBlockTableRecordPtr kitSpace(odDb->getModelSpaceId().safeOpenObject(true));
  uint32_t next = 0x7C00;  // a handle neither new database uses
  // The order matters: the round with a dictionary comes first and takes handle 7C00, which the
  // literal check below expects. The second round takes 7C01.
  for (bool withDictionary : {true, false}) {
    SCOPED_TRACE(withDictionary);
    auto* qy = new QyDbLine();
    {
      QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
      // Set up before the append, since joining the database is when the entity gets its handle.
      // The scope ends both the keeper and the open block before the dictionary is built; qy
      // itself stays open.
      CSetObjectHandle keeper(qy, OdDbHandle(uint64_t{next++}), qyDb.get(), nullptr);
      ASSERT_EQ(space->appendAcDbEntity(qy), Qycore::eOk);
    }
    if (withDictionary) {
      ASSERT_EQ(qy->createExtensionDictionary(), Qycore::eOk);
      QyDbObjectPointer<QyDbDictionary> xdict(qy->extensionDictionary(), QyDb::kForWrite);
      auto* app = new QyDbDictionary();
      QyDbObjectId id;
      ASSERT_EQ(xdict->setAt(_T("KV_APP"), app, id), Qycore::eOk);
      auto* record = new QyDbXrecord();
      resbuf* text = Kv::qyutNewRb(1);
      // The string is allocated with the resbuf allocator because qyutRelRb frees it along with
      // the chain. The record keeps its own copy of the data, so the chain is released here.
      Kv::qyutNewString(_T("data"), &text->resval.rstring);
      record->setFromRbChain(text);
      Kv::qyutRelRb(text);
      ASSERT_EQ(app->setAt(_T("REC"), record, id), Qycore::eOk);
      // Record and dictionary must be closed before the conversion: DictionaryQy2Od opens entries
      // for reading and silently skips one that fails to open, as one still open for writing
      // would.
      record->close();
      app->close();
    }
    // The creator is shared by both rounds, so a true left by the first could be taken for the
    // second round's result.
    creator.m_bAppended = false;
    OdDbLinePtr kit = OdDbLine::createObject();
    creator.ReadEntityDataKv2Od(qy, kit.get(), kitSpace.get(), true, true);
    EXPECT_EQ(creator.m_bAppended, withDictionary);
    EXPECT_EQ(kit->ownerId() == kitSpace->objectId(), withDictionary);
    if (withDictionary) {
      QyDbHandle handle;
      qy->getAcDbHandle(handle);
      // A 64-bit handle takes up to 16 hex digits plus the terminator, so 20 characters are
      // enough.
      TCHAR text[20] = {};
      handle.getIntoAsciiBuffer(text);
      EXPECT_EQ(kit->handle().ascii(), KvOdText::ToUtf8(text));
      // The check above shows that both sides agree; this one also pins the value, so two equally
      // wrong handles would not pass.
      EXPECT_EQ(kit->handle().ascii(), "7C00");
      OdDbDictionaryPtr xdict(kit->extensionDictionary().safeOpenObject());
      OdDbDictionaryPtr app(xdict->getAt("KV_APP").safeOpenObject());
      OdDbXrecordPtr record(app->getAt("REC").safeOpenObject());
      EXPECT_EQ(record->rbChain()->getString().utf8(), "data");
    } else {
      // A null id means the line has joined no database yet, which leaves the append to the write
      // loop.
      EXPECT_TRUE(kit->objectId().isNull());
    }
    qy->close();
  }
}

TEST_F(ExtensionDictionaryStep, AClipKeepsItsOriginAndInversionThroughAReadAndASave) {
  // Read with the filter option (as a block reference is), written into a new kit database
  // and saved: the clip read back still has its origin off zero and its inversion.
  KvOptDatabase reader(odDb.get(), qyDb.get());
  // KvOptDatabase::kReadExtensionRecords is left out, so the dictionary comes through the filter
  // option and its "ACAD_FILTER" entry, as in the third case of the reading test.
  reader.setReadFlags(KvDictionary::kReadRecords);
  creator.m_pConverter = &reader;
  OdDbEntityPtr kit = KitLine(true);
  auto* qy = new QyDbLine();
  {
    QyDbObjectPointer<QyDbBlockTableRecord> space(qyDb->modelSpace(), QyDb::kForWrite);
    creator.ReadEntityDataOd2Kv(qy, kit.get(), space.object(), true, false);
  }
  // A separate database, so nothing in the source drawing can satisfy the checks at the end.
  OdDbDatabasePtr saved = bridgetest::Services().createDatabase(true);
  KvOptDatabase writer(saved.get(), qyDb.get());
  writer.setWriting();
  creator.m_pConverter = &writer;
  OdDbLinePtr written = OdDbLine::createObject();
  {
    // The scope closes model space again before the database is written to the stream.
    OdDbBlockTableRecordPtr space(saved->getModelSpaceId().safeOpenObject(true));
    creator.ReadEntityDataKv2Od(qy, written.get(), space.get(), true, true);
  }
  qy->close();
  // Stops here if the line was not appended, as the saved file would then hold no line to check.
  // qy is closed first, so a failure does not leave it open.
  ASSERT_TRUE(creator.m_bAppended);
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  saved->writeFile(file.get(), OdDb::kDxf, 31);
  // Writing leaves the position at the end of the stream; the reader has to start from the first
  // byte.
  file->seek(0);
  OdDbDatabasePtr again = bridgetest::Services().readFile(file.get());
  OdDbEntityPtr line =
      OdDbBlockTableRecordPtr(again->getModelSpaceId().safeOpenObject())->newIterator()->entity();
  ASSERT_TRUE(line);
  OdDbDictionaryPtr xdict(line->extensionDictionary().safeOpenObject());
  OdDbDictionaryPtr filters(xdict->getAt("ACAD_FILTER").safeOpenObject());
  OdDbSpatialFilterPtr filter(filters->getAt("SPATIAL").safeOpenObject());
  EXPECT_TRUE(filter->isInverted());
  EXPECT_EQ(filter->definition().m_ptPoint.x, 1.0);
  EXPECT_EQ(filter->definition().m_ptPoint.y, 1.0);
  // The two corners given in KitLine, so the boundary must come back in the same form and not as
  // another outline.
  EXPECT_EQ(filter->definition().m_Points.size(), 2u);
}

}  // namespace
