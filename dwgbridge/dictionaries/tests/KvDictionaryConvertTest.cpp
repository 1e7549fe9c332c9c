// Dictionary trees across the bridge, both ways: settings copied first, records only with
// read-content bit 0x200 at every level, filters with their origin and inversion both ways,
// entries of the other side reused by class, refused keys skipped without a handle pair, the
// depth cap, references in records kept as references, and an ezdxf drawing's application
// dictionaries read and written back unchanged.
#include "dwgbridge/dictionaries/KvDictionaryConvert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/database/QyDbXrecord.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/sdk/OdDbSpatialFilter.h"
#include "dwgbridge/values/KvOdText.h"
#include "dwgbridge/values/KvResBufConvert.h"
#include "dwgbridge/values/tests/KitTestSupport.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/Debug.h"

namespace {

using bridgetest::DatabasesTest;

constexpr uint32_t kKeep = KvOptDatabase::kReadKeepHandles;
constexpr uint32_t kRecords = KvDictionary::kReadRecords;

QyDbHandle QyHandle(const OdDbHandle& handle) {
  const CString text = KvOdText::ToCString(OdString(handle.ascii()));
  return QyDbHandle(static_cast<LPCTSTR>(text));
}

QyDbHandle HandleOf(const QyDbObject* object) {
  QyDbHandle handle;
  object->getAcDbHandle(handle);
  return handle;
}

// A record chain of every value kind, the 330 item naming the reference.
OdResBufPtr KitChain(OdDbObjectId reference, int level) {
  std::vector<OdResBufPtr> items = {
      OdResBuf::newRb(1, OdString("level " + std::to_string(level))),
      OdResBuf::newRb(10, OdGePoint3d(1, 2, 3 + level)),
      OdResBuf::newRb(40, 1.25 * level),
      OdResBuf::newRb(70),
      OdResBuf::newRb(90),
      OdResBuf::newRb(290),
      OdResBuf::newRb(310),
      OdResBuf::newRb(330),
  };
  items[3]->setInt16(-12);
  items[4]->setInt32(70000 + level);
  items[5]->setBool(true);
  items[6]->setBinaryChunk({1, 2, 0xFE});
  items[7]->setObjectId(reference);
  for (std::size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i]);
  return items.front();
}

std::vector<int> Codes(const resbuf* list) {
  std::vector<int> codes;
  for (; list != nullptr; list = list->rbnext) codes.push_back(list->restype);
  return codes;
}

std::vector<int> Codes(const OdResBufPtr& chain) {
  std::vector<int> codes;
  for (const OdResBuf* p = chain.get(); p != nullptr; p = p->next().get())
    codes.push_back(p->restype());
  return codes;
}

// 64-bit integers (160-169) have no type in the CAD API's lists and do not cross.
const std::vector<int> kChainCodes = {1, 10, 40, 70, 90, 290, 310, 330};

OdGiClipBoundary KitClip(bool inverted) {
  OdGiClipBoundary d;
  d.m_vNormal = OdGeVector3d(0, 0, 1);
  d.m_ptPoint = OdGePoint3d(4, -3, 0);
  d.m_Points = {OdGePoint2d(0, 0), OdGePoint2d(5, 0), OdGePoint2d(5, 4)};
  d.m_xToClipSpace(0, 3) = 7;
  d.m_xInverseBlockRefXForm(1, 3) = -9;
  d.m_bClippingFront = true;
  d.m_dFrontClipZ = 2.5;
  d.m_bDrawBoundary = true;
  d.m_bClippingInverted = inverted;
  return d;
}

class DictionaryConvert : public DatabasesTest {
 protected:
  // Kit objects get handles from 0x7B00 on, which a new QyDb database of either family does
  // not use: a read that keeps handles can give every copy its kit handle.
  void Add(OdDbDictionary* parent, const char* key, OdDbObject* object) {
    odDb->addOdDbObject(object, parent->objectId(), OdDbHandle(m_nextHandle++));
    parent->setAt(OdString(key), object);
  }
  uint64_t m_nextHandle = 0x7B00;
  OdDbDictionaryPtr KitDictionary(OdDbDictionary* parent, const char* key, bool hard, int merge) {
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    Add(parent, key, d.get());
    d->setTreatElementsAsHard(hard);
    d->setMergeStyle(static_cast<OdDb::DuplicateRecordCloning>(merge));
    return d;
  }
  void KitRecord(OdDbDictionary* parent, const char* key, int level,
                 OdDbObjectId reference = OdDbObjectId()) {
    OdDbXrecordPtr r = OdDbXrecord::createObject();
    Add(parent, key, r.get());
    r->setFromRbChain(
        KitChain(reference.isNull() ? odDb->getLayerZeroId() : reference, level).get());
  }
  void KitFilter(OdDbDictionary* parent, const char* key, bool inverted) {
    OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
    Add(parent, key, f.get());
    f->setDefinition(KitClip(inverted));
  }
  // KV_APP (hard, merge 2) > L1 (merge 3) > L2 (hard, merge 4), a record at each level and a
  // filter in L1.
  OdDbDictionaryPtr KitTree() {
    OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
    OdDbDictionaryPtr app = KitDictionary(named.get(), "KV_APP", true, 2);
    OdDbDictionaryPtr l1 = KitDictionary(app.get(), "L1", false, 3);
    OdDbDictionaryPtr l2 = KitDictionary(l1.get(), "L2", true, 4);
    KitRecord(app.get(), "REC", 0);
    KitRecord(l1.get(), "REC", 1);
    KitRecord(l2.get(), "REC", 2);
    KitFilter(l1.get(), "FILTER", true);
    return app;
  }
  // A new QyDb dictionary under the key of the named objects dictionary, open for writing.
  QyDbDictionary* QyRoot(const TCHAR* key) {
    QyDbObjectPointer<QyDbDictionary> named(qyDb->namedObjectsDictionaryId(), QyDb::kForWrite);
    auto* d = new QyDbDictionary();
    QyDbObjectId id;
    EXPECT_EQ(named->setAt(key, d, id), Qycore::eOk);
    return d;
  }
  static QyDbObjectId QyEntry(QyDbDictionary* d, const TCHAR* key) {
    QyDbObjectId id;
    d->getAt(key, id);
    return id;
  }
};

TEST_F(DictionaryConvert, ReadingCopiesTheTreeWithRecordsOnlyUnderBit0x200) {
  struct Case {
    uint32_t flags;
    bool records, handles;
  } const cases[] = {{kRecords | kKeep, true, true}, {kKeep, false, true}, {kRecords, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // Each case on new databases.
    TearDown();
    SetUp();
    KvOptDatabase converter(odDb.get(), qyDb.get());
    converter.setReadFlags(c.flags);
    QyDbDictionary* root = QyRoot(_T("KV_APP"));
    OdDbDictionaryPtr app = KitTree();
    OdDbDictionaryPtr l1 = OdDbDictionaryPtr(app->getAt("L1").safeOpenObject());
    OdDbDictionaryPtr l2 = OdDbDictionaryPtr(l1->getAt("L2").safeOpenObject());
    EXPECT_TRUE(DictionaryOd2Qy(&converter, root, app.get()));
    EXPECT_TRUE(root->isTreatElementsAsHard());
    EXPECT_EQ(root->mergeStyle(), 2);
    QyDbObjectPointer<QyDbDictionary> q1(QyEntry(root, _T("L1")));
    ASSERT_EQ(q1.openStatus(), Qycore::eOk);
    EXPECT_FALSE(q1->isTreatElementsAsHard());
    EXPECT_EQ(q1->mergeStyle(), 3);
    QyDbObjectPointer<QyDbDictionary> q2(QyEntry(q1.object(), _T("L2")));
    ASSERT_EQ(q2.openStatus(), Qycore::eOk);
    EXPECT_TRUE(q2->isTreatElementsAsHard());
    EXPECT_EQ(q2->mergeStyle(), 4);
    EXPECT_EQ(HandleOf(q2.object()) == QyHandle(l2->handle()), c.handles);
    // Records at every level, or at none.
    for (QyDbDictionary* d : {root, q1.object(), q2.object()}) {
      QyDbObjectPointer<QyDbXrecord> record(QyEntry(d, _T("REC")));
      EXPECT_EQ(record.openStatus() == Qycore::eOk, c.records);
      if (record.openStatus() != Qycore::eOk) continue;
      resbuf* list = nullptr;
      record->rbChain(&list);
      EXPECT_EQ(Codes(list), kChainCodes);
      Kv::qyutRelRb(list);
    }
    // The filter comes whatever the bit says, with its origin and inversion.
    QyDbObjectPointer<QyDbSpatialFilter> filter(QyEntry(q1.object(), _T("FILTER")));
    ASSERT_EQ(filter.openStatus(), Qycore::eOk);
    EXPECT_EQ(filter->origin(), QyGePoint3d(4, -3, 0));
    EXPECT_TRUE(filter->isFilterInverted());
    EXPECT_TRUE(filter->isEnabled());
    EXPECT_TRUE(filter->frontClipEnabled());
    EXPECT_EQ(filter->frontClipDist(), 2.5);
    EXPECT_EQ(filter->clipboundmat()(0, 3), 7);
    EXPECT_EQ(filter->inverseblockmat()(1, 3), -9);
    QyArray<QyGePoint2d> points;
    filter->boundary(points);
    EXPECT_EQ(points.length(), 3);
    root->close();
  }
}

TEST_F(DictionaryConvert, ReadingReusesDictionariesAndRefusesTakenKeysWithoutAHandlePair) {
  OdDbDictionaryPtr app = KitTree();
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(kRecords | kKeep);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  // L1 exists already (its entry "OLD" stays); REC is taken by a dictionary; L2's place in L1
  // by a record (the kit dictionary L2 is skipped).
  auto* l1 = new QyDbDictionary();
  QyDbObjectId id;
  ASSERT_EQ(root->setAt(_T("L1"), l1, id), Qycore::eOk);
  auto* old = new QyDbXrecord();
  ASSERT_EQ(l1->setAt(_T("OLD"), old, id), Qycore::eOk);
  old->close();
  auto* notRecord = new QyDbDictionary();
  ASSERT_EQ(root->setAt(_T("REC"), notRecord, id), Qycore::eOk);
  notRecord->close();
  auto* l2 = new QyDbXrecord();
  ASSERT_EQ(l1->setAt(_T("L2"), l2, id), Qycore::eOk);
  l2->close();
  l1->close();

  DictionaryOd2Qy(&converter, root, app.get());
  QyDbObjectPointer<QyDbDictionary> q1(QyEntry(root, _T("L1")));
  ASSERT_EQ(q1.openStatus(), Qycore::eOk);
  EXPECT_TRUE(q1->has(_T("OLD")));
  EXPECT_TRUE(q1->has(_T("REC")));
  EXPECT_TRUE(q1->has(_T("FILTER")));
  EXPECT_TRUE(
      QyDbXrecord::cast(QyDbObjectPointer<QyDbObject>(QyEntry(q1.object(), _T("L2"))).object()));
  EXPECT_TRUE(
      QyDbDictionary::cast(QyDbObjectPointer<QyDbObject>(QyEntry(root, _T("REC"))).object()));
  EXPECT_TRUE(converter.handlePairs().empty());
  root->close();
}

TEST_F(DictionaryConvert, WritingMergesReplacesRecordsAndLeavesFiltersAsTheyAre) {
  OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr app = KitDictionary(named.get(), "KV_APP", false, 1);
  OdDbDictionaryPtr l1 = KitDictionary(app.get(), "L1", false, 1);
  KitRecord(l1.get(), "KEPT", 5);
  KitRecord(app.get(), "REC", 5);
  KitFilter(app.get(), "OLDFILTER", false);

  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  root->setTreatElementsAsHard(true);
  root->setMergeStyle(QyDb::kDrcMangleName);
  QyDbObjectId id;
  auto* q1 = new QyDbDictionary();
  ASSERT_EQ(root->setAt(_T("L1"), q1, id), Qycore::eOk);
  auto* inner = new QyDbXrecord();
  resbuf* text = Kv::qyutNewRb(1);
  Kv::qyutNewString(_T("inner"), &text->resval.rstring);
  inner->setFromRbChain(text);
  ASSERT_EQ(q1->setAt(_T("NEW"), inner, id), Qycore::eOk);
  inner->close();
  q1->close();
  auto* record = new QyDbXrecord();
  record->setFromRbChain(text);
  ASSERT_EQ(root->setAt(_T("REC"), record, id), Qycore::eOk);
  record->close();
  Kv::qyutRelRb(text);
  // Two filters: one over the kit's, one new with an origin off zero and inversion on.
  for (const TCHAR* key : {_T("OLDFILTER"), _T("NEWFILTER")}) {
    auto* filter = new QyDbSpatialFilter();
    QyArray<QyGePoint2d> points;
    points.append(QyGePoint2d(0, 0));
    points.append(QyGePoint2d(3, 2));
    filter->setBoundary(points);
    filter->setOrigin(QyGePoint3d(1, 2, 0));
    filter->setFilterInverted(true);
    filter->setEnable(true);
    ASSERT_EQ(root->setAt(key, filter, id), Qycore::eOk);
    filter->close();
  }

  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  EXPECT_TRUE(DictionaryQy2Od(&converter, root, app.get()));
  root->close();
  EXPECT_TRUE(app->isTreatElementsAsHard());
  EXPECT_EQ(app->mergeStyle(), OdDb::kDrcMangleName);
  EXPECT_TRUE(l1->has("KEPT"));
  EXPECT_TRUE(l1->has("NEW"));
  EXPECT_EQ(Codes(OdDbXrecordPtr(app->getAt("REC").safeOpenObject())->rbChain()),
            std::vector<int>{1});
  OdDbSpatialFilterPtr untouched(app->getAt("OLDFILTER").safeOpenObject());
  EXPECT_FALSE(untouched->isInverted());
  EXPECT_EQ(untouched->definition().m_Points.size(), 3u);
  OdDbSpatialFilterPtr written(app->getAt("NEWFILTER").safeOpenObject());
  EXPECT_TRUE(written->isInverted());
  EXPECT_EQ(written->definition().m_ptPoint.x, 1.0);
  EXPECT_EQ(written->definition().m_ptPoint.y, 2.0);
  EXPECT_TRUE(written->isEnabled());
}

TEST_F(DictionaryConvert, WritingFailuresAreTheKitsOrALineAndTheFilterStays) {
  OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr app = KitDictionary(named.get(), "KV_APP", false, 1);
  KitRecord(app.get(), "L1", 0);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  QyDbObjectId id;
  auto* filter = new QyDbSpatialFilter();  // no boundary: the kit refuses its definition
  ASSERT_EQ(root->setAt(_T("F"), filter, id), Qycore::eOk);
  filter->close();
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  {
    WinDebugCapture capture;
    DictionaryQy2Od(&converter, root, app.get());
    EXPECT_TRUE(capture.Contains("Error pOdFilter->setDefinition"));
    EXPECT_TRUE(OdDbSpatialFilter::cast(app->getAt("F").openObject().get()));
  }
  // A dictionary whose key the kit holds with a record: the kit's error ends the conversion.
  auto* l1 = new QyDbDictionary();
  ASSERT_EQ(root->setAt(_T("L1"), l1, id), Qycore::eOk);
  l1->close();
  try {
    DictionaryQy2Od(&converter, root, app.get());
    ADD_FAILURE() << "no kit error";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotThatKindOfClass);
  }
  root->close();
}

TEST_F(DictionaryConvert, NestingBeyondTheCapIsSkippedWithALineBothWays) {
  const int levels = KvDictionary::kMaxDepth + 8;
  OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr top = KitDictionary(named.get(), "DEEP", false, 1);
  OdDbDictionaryPtr d = top;
  for (int i = 0; i < levels; ++i) d = KitDictionary(d.get(), "D", false, 1);
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(kRecords | kKeep);
  QyDbDictionary* root = QyRoot(_T("DEEP"));
  WinDebugCapture capture;
  DictionaryOd2Qy(&converter, root, top.get());
  EXPECT_TRUE(capture.Contains("nested deeper than"));
  int copied = 0;
  for (QyDbObjectId id = QyEntry(root, _T("D")); !id.isNull(); ++copied) {
    QyDbObjectPointer<QyDbDictionary> level(id);
    ASSERT_EQ(level.openStatus(), Qycore::eOk);
    id = QyEntry(level.object(), _T("D"));
  }
  EXPECT_EQ(copied, KvDictionary::kMaxDepth);

  // Back into a new kit dictionary: the copied levels and no more.
  capture.Clear();
  OdDbDictionaryPtr back = KitDictionary(named.get(), "BACK", false, 1);
  KvOptDatabase writer(odDb.get(), qyDb.get());
  writer.setWriting();
  DictionaryQy2Od(&writer, root, back.get());
  root->close();
  int n = 0;
  for (OdDbDictionaryPtr level = back; level->has("D"); ++n)
    level = OdDbDictionaryPtr(level->getAt("D").safeOpenObject());
  EXPECT_EQ(n, KvDictionary::kMaxDepth);
}

TEST_F(DictionaryConvert, ReferencesInRecordsStayReferencesThroughARead) {
  OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr app = KitDictionary(named.get(), "KV_APP", false, 1);
  // A handle the new QyDb database does not use, so that the copy keeps it in both families.
  OdDbDictionaryPtr target = OdDbDictionary::createObject();
  odDb->addOdDbObject(target.get(), app->objectId(), OdDbHandle(uint64_t{0x7A00}));
  app->setAt("L1", target.get());
  KitRecord(app.get(), "REC", 0, target->objectId());
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(kRecords | kKeep);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  DictionaryOd2Qy(&converter, root, app.get());
  QyDbObjectPointer<QyDbXrecord> record(QyEntry(root, _T("REC")));
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  resbuf* list = nullptr;
  record->rbChain(&list);
  record.close();
  const resbuf* last = list;
  while (last->rbnext != nullptr) last = last->rbnext;
  // The group-330 item names the QyDb dictionary made for the kit's, not a text.
  EXPECT_EQ(last->restype, 330);
  QyDbObjectId named330;
  Kv::qydbGetObjectId(named330, last->resval.rlname);
  EXPECT_EQ(named330, QyEntry(root, _T("L1")));
  // Back in the kit it names the kit dictionary again.
  OdResBufPtr chain = QyResBuf2OdResBuf(list, odDb.get());
  Kv::qyutRelRb(list);
  EXPECT_EQ(chain->last()->getObjectId(), target->objectId());
  root->close();
}

TEST_F(DictionaryConvert, AnEntryWithAnEmptyKeyIsSkippedOnReading) {
  // The kit's reader keeps an entry whose key is empty; the copy does not take it.
  OdDbDatabasePtr read = bridgetest::ReadDxf(
      "0\nSECTION\n2\nOBJECTS\n"
      "0\nDICTIONARY\n5\nC\n330\n0\n100\nAcDbDictionary\n281\n1\n3\nKV_APP\n350\nD\n"
      "0\nDICTIONARY\n5\nD\n330\nC\n100\nAcDbDictionary\n281\n1\n3\n\n350\nE\n3\nB\n350\nF\n"
      "0\nXRECORD\n5\nE\n330\nD\n100\nAcDbXrecord\n280\n1\n1\nnameless\n"
      "0\nXRECORD\n5\nF\n330\nD\n100\nAcDbXrecord\n280\n1\n1\nbee\n"
      "0\nENDSEC\n0\nEOF\n");
  OdDbDictionaryPtr named(read->getNamedObjectsDictionaryId().safeOpenObject());
  OdDbDictionaryPtr app(named->getAt("KV_APP").safeOpenObject());
  ASSERT_EQ(app->numEntries(), 2u);
  KvOptDatabase converter(read.get(), qyDb.get());
  converter.setReadFlags(kRecords);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  DictionaryOd2Qy(&converter, root, app.get());
  EXPECT_EQ(root->getSize(), 1);
  EXPECT_TRUE(root->has(_T("B")));
  root->close();
}

// An inverted clip's record comes with its filter even where records are not read: the clip
// depends on it.
TEST_F(DictionaryConvert, AFiltersInvertedClipRecordComesWithItWhereRecordsAreNotRead) {
  OdDbDictionaryPtr named(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr app = KitDictionary(named.get(), "KV_APP", true, 2);
  OdDbSpatialFilterPtr f = OdDbSpatialFilter::createObject();
  Add(app.get(), "FILTER", f.get());
  f->setDefinition(KitClip(false));
  f->createExtensionDictionary();
  ++m_nextHandle;  // the extension dictionary took the next handle
  OdDbDictionaryPtr extension(f->extensionDictionary().safeOpenObject(true));
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  Add(extension.get(), "ACAD_XREC_ROUNDTRIP", record.get());
  std::vector<OdResBufPtr> items = {
      OdResBuf::newRb(102, OdString("ACAD_INVERTEDCLIP_ROUNDTRIP")),
      OdResBuf::newRb(10, OdGePoint3d(1, 1, 0)), OdResBuf::newRb(10, OdGePoint3d(2, 3, 0)),
      OdResBuf::newRb(102, OdString("ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE"))};
  for (const OdGePoint2d& p : KitClip(false).m_Points)
    items.push_back(OdResBuf::newRb(10, OdGePoint3d(p.x, p.y, 0)));
  for (std::size_t i = 1; i < items.size(); ++i) items[i - 1]->setNext(items[i]);
  record->setFromRbChain(items.front().get());
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(0);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  DictionaryOd2Qy(&converter, root, app.get());
  {
    QyDbObjectPointer<QyDbSpatialFilter> filter(QyEntry(root, _T("FILTER")), QyDb::kForRead);
    ASSERT_EQ(filter.openStatus(), Qycore::eOk);
    EXPECT_TRUE(filter->isFilterInverted());
    QyArray<QyGePoint2d> points;
    filter->boundary(points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[1].isEqualTo(QyGePoint2d(2, 3)));
    QyDbObjectPointer<QyDbDictionary> kept(filter->extensionDictionary(), QyDb::kForRead);
    ASSERT_EQ(kept.openStatus(), Qycore::eOk);
    EXPECT_EQ(kept->getSize(), 1);
    EXPECT_TRUE(kept->has(_T("ACAD_XREC_ROUNDTRIP")));
  }
  root->close();
}

TEST_F(DictionaryConvert, AnEzdxfDrawingsApplicationDictionariesComeBackUnchanged) {
  if (!bridgetest::HaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  const char* dir = std::getenv("KV_TEST_SOURCE_DIR");
  if (dir == nullptr) GTEST_SKIP() << "run through ctest (KV_TEST_SOURCE_DIR names the sources)";
  const std::string script = std::string(dir) + "/dwgbridge/sdk/tests/dictionary_tree.py";
  kvtest::TempFolder folder("bridge-dict");
  const std::string original = folder.File("tree.dxf");
  bridgetest::RunPythonFile(script, {"make", original});
  OdDbDatabasePtr read = bridgetest::Services().readFile(OdString(original));
  OdDbDictionaryPtr named(read->getNamedObjectsDictionaryId().safeOpenObject(true));
  OdDbDictionaryPtr app(named->getAt("KV_APP").safeOpenObject(true));
  // The records name layer 0: the QyDb database holds an object of its handle, as a read
  // that converted the layers with their handles would.
  auto* layer = new QyDbXrecord();
  QyDbObjectId layerId;
  QyDbHandle layerHandle = QyHandle(read->getLayerZeroId().getHandle());
  ASSERT_EQ(qyDb->imp()->addQyDbObject(layerId, layer, &layerHandle, false), Qycore::eOk);
  layer->close();
  KvOptDatabase reader(read.get(), qyDb.get());
  reader.setReadFlags(kRecords | kKeep);
  QyDbDictionary* root = QyRoot(_T("KV_APP"));
  DictionaryOd2Qy(&reader, root, app.get());
  // Written back over the tree it came from: every record is replaced by its converted data.
  KvOptDatabase writer(read.get(), qyDb.get());
  writer.setWriting();
  DictionaryQy2Od(&writer, root, app.get());
  root->close();
  for (int version : {23, 31}) {
    const std::string written = folder.File("back_" + std::to_string(version) + ".dxf");
    read->writeFile(OdString(written), OdDb::kDxf, version);
    const std::string out =
        bridgetest::RunPythonFile(script, {"compare", original, written, "--without", "160"});
    EXPECT_NE(out.find("0 problems"), std::string::npos) << version << ": " << out;
  }
}

}  // namespace
