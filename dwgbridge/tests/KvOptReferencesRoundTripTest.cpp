// References from objects to entities and other objects across a read and a save: an ezdxf
// drawing whose extension records (one in an application dictionary, one in a line's extension
// dictionary) hold 330, 340, 350 and 360 groups naming entities of model space and of a block,
// a dictionary and a layer, and whose application dictionary has entries naming model-space
// entities. The objects are converted before the entities, yet after the read the records and
// the entries name the CAD API's entities, and after the save ezdxf finds the same handles
// naming the same entities and objects (the layer, whose record the tables make anew, by its
// name).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"
#include "platform/testing/TempFolder.h"

namespace {

std::string SourceDir() {
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  return dir != nullptr ? dir : ".";
}

QyDbObjectId Entry(const QyDbObjectId& dictionary, const TCHAR* key) {
  QyDbObjectPointer<QyDbDictionary> d(dictionary);
  QyDbObjectId id;
  if (d.openStatus() == Qycore::eOk) d->getAt(key, id);
  return id;
}

uint32_t HandleOf(const QyDbObjectId& id) { return id.handle().low(); }

// What a reference names: a table record by its name (the tables' own records do not keep
// their handles), anything else by its handle; "-" for nothing.
std::string Named(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbObject> object(id);
  if (object.openStatus() != Qycore::eOk) return "-";
  if (auto* record = QyDbSymbolTableRecord::cast(object.object())) {
    const TCHAR* name = nullptr;
    record->getName(name);
    return "record " + KvOdText::ToUtf8(name);
  }
  return "handle " + std::to_string(HandleOf(id));
}

std::string Named(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject();
  if (object.isNull()) return "-";
  if (auto* record = OdDbSymbolTableRecord::cast(object.get())) {
    return "record " + record->getName().utf8();
  }
  return "handle " + std::to_string(id.getHandle().value());
}

// What the reference items of a record name, in order.
std::vector<std::string> RecordReferences(const QyDbObjectId& recordId) {
  std::vector<std::string> named;
  QyDbObjectPointer<QyDbXrecord> record(recordId);
  if (record.openStatus() != Qycore::eOk) return named;
  resbuf* list = nullptr;
  record->rbChain(&list);
  for (const resbuf* item = list; item != nullptr; item = item->rbnext) {
    if (item->restype < 330 || item->restype > 369) continue;
    QyDbObjectId id;
    Kv::qydbGetObjectId(id, item->resval.rlname);
    named.push_back(Named(id));
  }
  Kv::qyutRelRb(list);
  return named;
}

class ReferencesRoundTrip : public bridgetest::BridgeTest {
 protected:
  void SetUp() override {
    bridgetest::BridgeTest::SetUp();
    script = SourceDir() + "/dwgbridge/tests/references.py";
  }
  std::string Dump(const std::string& path) {
    return bridgetest::RunPythonFile(script, {"dump", path});
  }
  kvtest::TempFolder folder{"references"};
  std::string script;
};

TEST_F(ReferencesRoundTrip, RecordsAndEntriesNameTheSameEntitiesAndObjectsAfterReadAndSave) {
  if (!bridgetest::HaveEzdxf())
    GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh installs it)";
  const std::string original = folder / "original.dxf";
  bridgetest::RunPythonFile(script, {"make", original});
  const std::string before = Dump(original);
  ASSERT_EQ(before.rfind("audit 0\n", 0), 0u) << before;

  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(original));
  auto drawing = std::make_unique<QyDbDatabase>();
  {
    KvOptDatabase reader(read.get(), drawing.get());
    KvOptDatabase::VisitedDrawings visited;
    ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  }
  // The CAD API's side: each reference names the object that has the kit object's handle,
  // the entities among them too.
  {
    OdDbDictionaryPtr root = read->getNamedObjectsDictionaryId().safeOpenObject();
    OdDbDictionaryPtr app = root->getAt(OdString("MYAPP"), OdDb::kForRead);
    OdDbXrecordPtr kitRecord = app->getAt(OdString("REFS"), OdDb::kForRead);
    std::vector<std::string> expected;
    for (OdResBufPtr item = kitRecord->rbChain(); !item.isNull(); item = item->next()) {
      if (item->restype() >= 330) expected.push_back(Named(item->getObjectId()));
    }
    ASSERT_EQ(expected.size(), 8u);
    const QyDbObjectId qyApp = Entry(drawing->namedObjectsDictionaryId(), _T("MYAPP"));
    EXPECT_EQ(RecordReferences(Entry(qyApp, _T("REFS"))), expected);
    for (const TCHAR* key : {_T("LINE"), _T("CIRCLE")}) {
      SCOPED_TRACE(KvOdText::ToUtf8(key));
      const OdDbObjectId kitEntity = app->getAt(KvOdText::FromCString(key));
      ASSERT_FALSE(kitEntity.isNull());
      const QyDbObjectId entity = Entry(qyApp, key);
      ASSERT_FALSE(entity.isNull());
      EXPECT_EQ(HandleOf(entity), kitEntity.getHandle().value());
      QyDbObjectPointer<QyDbEntity> opened(entity);
      EXPECT_EQ(opened.openStatus(), Qycore::eOk);
    }
  }

  OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
  {
    KvOptDatabase writer(written.get(), drawing.get());
    ASSERT_TRUE(writer.Qy2Od());
  }
  const std::string saved = folder / "saved.dxf";
  written->writeFile(OdString(saved), OdDb::kDxf, OdDb::kDHL_1027);
  EXPECT_EQ(Dump(saved), before);
}

TEST_F(ReferencesRoundTrip, ARecordAndAnEntryNameAnEntityThatTheSaveGivesAnotherHandle) {
  // The drawing's line has the handle of the kit's own layer 0, so the save gives it another;
  // the record and the entry naming it must name it under that one, not layer 0.
  OdDbDatabasePtr written = bridgetest::Services().createDatabase(true);
  const std::string taken = written->getLayerZeroId().getHandle().ascii();
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n" + taken +
                          "\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4\n21\n3\n31\n0\n0\nENDSEC\n"
                          "0\nSECTION\n2\nOBJECTS\n"
                          "0\nDICTIONARY\n5\nC00\n330\n0\n100\nAcDbDictionary\n3\nMYAPP\n350\nC01\n"
                          "0\nDICTIONARY\n5\nC01\n330\nC00\n100\nAcDbDictionary\n3\nREC\n350\nC02\n"
                          "3\nLINE\n350\n" +
                          taken +
                          "\n0\nXRECORD\n5\nC02\n330\nC01\n100\nAcDbXrecord\n280\n1\n330\n" +
                          taken + "\n0\nENDSEC\n0\nEOF\n";
  OdDbDatabasePtr read = bridgetest::ReadDxf(dxf);
  {
    KvOptDatabase reader(read.get(), qyDb.get());
    KvOptDatabase::VisitedDrawings visited;
    ASSERT_TRUE(reader.Od2Qy(visited, KvOptDatabase::defaultReadFlags()));
  }
  const QyDbObjectId app = Entry(qyDb->namedObjectsDictionaryId(), _T("MYAPP"));
  const QyDbObjectId line = Entry(app, _T("LINE"));
  ASSERT_FALSE(line.isNull());
  ASSERT_EQ(Named(line), Named(read->getOdDbObjectId(OdDbHandle(taken))));
  EXPECT_EQ(RecordReferences(Entry(app, _T("REC"))), std::vector<std::string>{Named(line)});
  {
    KvOptDatabase writer(written.get(), qyDb.get());
    ASSERT_TRUE(writer.Qy2Od());
  }
  OdDbBlockTableRecordPtr space = written->getModelSpaceId().safeOpenObject();
  ASSERT_EQ(space->entityIds().size(), 1u);
  const OdDbObjectId savedLine = space->entityIds()[0];
  EXPECT_NE(savedLine.getHandle().ascii(), taken);
  OdDbDictionaryPtr root = written->getNamedObjectsDictionaryId().safeOpenObject();
  OdDbDictionaryPtr savedApp = root->getAt(OdString("MYAPP"), OdDb::kForRead);
  EXPECT_EQ(savedApp->getAt(OdString("LINE")), savedLine);
  OdDbXrecordPtr record = savedApp->getAt(OdString("REC"), OdDb::kForRead);
  OdResBufPtr data = record->rbChain();
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(data->restype(), 330);
  EXPECT_EQ(data->getObjectId(), savedLine);
  // The line stays its block's: the dictionary only names it.
  OdDbEntityPtr entity = savedLine.safeOpenObject();
  EXPECT_EQ(entity->ownerId(), written->getModelSpaceId());
}

}  // namespace
