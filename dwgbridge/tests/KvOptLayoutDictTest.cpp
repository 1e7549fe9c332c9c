// Layouts across the bridge: Chinese default names translated unless both kinds are there,
// the paper margins kept in extended data win on reading, plot settings through the
// validator on writing, new kit layouts keep the case of their names, and the root walk
// copies application dictionaries but never reserved keys.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/dictionaries/KvOptObjectsDictionary.h"
#include "dwgbridge/sdk/OdDbDatabase.h"
#include "dwgbridge/sdk/OdDbHostAppServices.h"
#include "dwgbridge/sdk/OdDbLayout.h"
#include "dwgbridge/tests/BridgeTestSupport.h"
#include "dwgbridge/values/KvOdText.h"

namespace {

using LayoutDict = bridgetest::BridgeTest;

// The keys of a QyDb dictionary (upper-cased there), or the names of its layouts.
std::set<std::string> QyKeys(QyDbObjectId dictId, bool layoutNames = false) {
  std::set<std::string> keys;
  QyDbObjectPointer<QyDbDictionary> dict(dictId, QyDb::kForRead);
  // The caller owns the iterator from newIterator. It is declared after dict, so it is destroyed
  // first, while the dictionary pointer still stands.
  std::unique_ptr<QyDbDictionaryIterator> it(dict->newIterator());
  for (; !it->done(); it->next()) {
    if (!layoutNames) {
      keys.insert(KvOdText::ToUtf8(it->name()));
      continue;
    }
    // The dictionary key has lost its case, so the real spelling has to come from the layout
    // object that the entry names.
    QyDbObjectPointer<QyDbLayout> layout(it->objectId(), QyDb::kForRead);
    keys.insert(KvOdText::ToUtf8(layout->getLayoutConstName()));
  }
  return keys;
}

// Three Chinese names alone are translated: 布局2 becomes Layout2. With 布局1 beside Layout1 a
// translation would give two layouts one name, so both must come through unchanged. Model is
// expected there too, although that kit list names no model layout.
TEST_F(LayoutDict, ChineseLayoutNamesBecomeEnglishUnlessBothKindsAreThere) {
  struct Case {
    std::vector<const char*> kit;
    std::set<std::string> qy;
  } cases[] = {
      {{"模型", "布局1", "布局2"}, {"Model", "Layout1", "Layout2"}},
      {{"布局1", "Layout1"}, {"Model", "布局1", "Layout1"}},
  };
  for (const auto& c : cases) {
    auto qy = std::make_unique<QyDbDatabase>();
    OdDbDatabasePtr od = bridgetest::Services().createDatabase(true);
    {
      // The kit's layouts are the case's alone.
      OdDbDictionaryPtr layouts(od->getLayoutDictionaryId().safeOpenObject(true));
      // A database made with defaults already has these two. Left in, they would stand beside 模型
      // and 布局1 in the first case and turn it into a both-kinds case.
      for (const char* name : {"Model", "Layout1"}) layouts->remove(OdString(name));
    }
    for (const char* name : c.kit) od->createLayout(OdString(name));
    KvOptDatabase converter(od.get(), qy.get());
    converter.setReadFlags(KvOptDatabase::defaultReadFlags());
    ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
    EXPECT_EQ(QyKeys(qy->layoutDictionaryId(), true), c.qy) << c.kit.front();
    // No block record was converted: the layouts' records are all the null one.
    ASSERT_EQ(converter.layoutBlocks().size(), 1u);
    // Only the first case has three names, so the size tells the cases apart: the flag is true
    // where names are translated and false where both kinds keep them.
    EXPECT_EQ(converter.layoutBlocks().begin()->second, c.kit.size() == 3) << c.kit.front();
  }
}

TEST_F(LayoutDict, MarginsKeptInExtendedDataWinOverTheKitsOwnOnReading) {
  OdDbLayoutPtr layout(odDb->createLayout("Plan A").safeOpenObject(true));
  // All four margins start at 9, so a margin that the extended data does not replace can be told
  // from one that it does.
  bridgetest::Services().plotSettingsValidator()->setPaperMargins(layout.get(), 9, 9, 9, 9);
  odDb->newRegApp(OdString(KvOptObjectsDictionary::kMarginApp));
  // The chain is one 1001 item naming the application, followed by 1040 items holding the reals.
  // The margins are given in the order left, bottom, right, top.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(KvOptObjectsDictionary::kMarginApp));
  OdResBufPtr tail = head;
  for (double m : {1.5, 2.0, 2.5}) {
    OdResBufPtr item = OdResBuf::newRb(1040, m);
    tail->setNext(item);
    tail = item;
  }
  layout->setXData(head.get());
  // Drops the pointer opened for writing, so the layout is no longer held open when the converter
  // reads it.
  layout = nullptr;
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setReadFlags(KvOptDatabase::defaultReadFlags());
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
  QyDbObjectPointer<QyDbDictionary> dict(qyDb->layoutDictionaryId(), QyDb::kForRead);
  QyDbObjectId id;
  ASSERT_EQ(dict->getAt(_T("Plan A"), id), Qycore::eOk);
  QyDbObjectPointer<QyDbLayout> qy(id, QyDb::kForRead);
  double l = 0, b = 0, r = 0, t = 0;
  qy->getPlotPaperMargins(l, b, r, t);
  // Three items given: the fourth margin stays the kit's.
  EXPECT_EQ((std::vector<double>{l, b, r, t}), (std::vector<double>{1.5, 2, 2.5, 9}));
}

// A QyDb paper layout of the name on a new paper-space record.
void AddPaperLayout(QyDbDatabase* db, LPCTSTR name, LPCTSTR recordName) {
  QyDbObjectPointer<QyDbBlockTable> table(db->blockTableId(), QyDb::kForWrite);
  auto* record = new QyDbBlockTableRecord();
  record->setName(recordName);
  QyDbObjectId recordId;
  // A failing ASSERT returns from this helper only; the calling test goes on and fails later, at
  // its own checks.
  ASSERT_EQ(table->add(recordId, record), Qycore::eOk);
  record->close();
  QyDbObjectPointer<QyDbDictionary> dict(db->layoutDictionaryId(), QyDb::kForWrite);
  auto* layout = new QyDbLayout();
  layout->setLayoutName(name);
  layout->setBlockTableRecordId(recordId);
  // Four different values, so that margins written in the wrong order would show.
  layout->setPlotPaperMargins(1, 2, 3, 4);
  layout->setPlotPaperSize(420, 297);
  layout->setUseStandardScale(false);
  // One to twenty: the second number is what the write test reads back.
  layout->setCustomPrintScale(1, 20);
  layout->setLIMCHECK(true);
  QyDbObjectId id;
  ASSERT_EQ(dict->setAt(name, layout, id), Qycore::eOk);
  layout->close();
}

TEST_F(LayoutDict, NewKitLayoutsKeepTheCaseOfTheirNamesAndTheirPlotSettings) {
  AddPaperLayout(qyDb.get(), _T("Plan A"), _T("*Paper_Space"));
  AddPaperLayout(qyDb.get(), _T("Detail"), _T("*Paper_Space7"));
  // This layout's record does not have a paper-space name, so the write must pass the layout over;
  // the last check of the test looks for its absence.
  AddPaperLayout(qyDb.get(), _T("Skipped"), _T("*Other_Block"));
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Qy2Od());
  for (const char* name : {"Plan A", "Detail"}) {
    OdDbObjectId id = odDb->findLayoutNamed(OdString(name));
    ASSERT_FALSE(id.isNull()) << name;
    OdDbLayoutPtr layout(id.safeOpenObject());
    EXPECT_EQ(layout->getLayoutName(), OdString(name));
    double l = 0, b = 0;
    layout->getPlotPaperSize(l, b);
    EXPECT_EQ((std::vector<double>{l, b}), (std::vector<double>{420, 297})) << name;
    // l and b are used again, now for the two numbers of the scale, so b is the 20 of 1:20.
    layout->getCustomPrintScale(l, b);
    EXPECT_EQ(b, 20) << name;
    EXPECT_TRUE(layout->getLIMCHECK()) << name;
    OdResBufPtr xdata = layout->xData(KvOptObjectsDictionary::kMarginApp);
    ASSERT_FALSE(xdata.isNull()) << name;
    std::vector<double> margins;
    // Starts at the second item because the first one holds the application name, not a margin.
    for (OdResBufPtr p = xdata->next(); !p.isNull(); p = p->next())
      margins.push_back(p->getDouble());
    EXPECT_EQ(margins, (std::vector<double>{1, 2, 3, 4})) << name;
  }
  EXPECT_TRUE(odDb->findLayoutNamed(OdString("Skipped")).isNull());
}

// Plot rotations, types and paper units the CAD API keeps (read from any file) go to the kit
// when they name one of its values, and as the kit's defaults when they name none.
TEST_F(LayoutDict, PlotNumbersOutsideTheKitsEnumerationsAreWrittenAsItsDefaults) {
  // The rows sit on the edges of what is kept: 3, 5 and 2 go through as they are, while 4, 6 and
  // 3, one past them, become 0, 5 and 0, as do the negative numbers. The outermost rows are the
  // limits of a 16-bit integer.
  const struct {
    int rotation, type, units;
    int16_t wantRotation, wantType, wantUnits;
  } cases[] = {
      {-32768, -32768, -32768, 0, 5, 0},
      {-1, -1, -1, 0, 5, 0},
      {0, 0, 0, 0, 0, 0},
      {2, 3, 1, 2, 3, 1},
      {3, 5, 2, 3, 5, 2},
      {4, 6, 3, 0, 5, 0},
      {32767, 32767, 32767, 0, 5, 0},
  };
  for (const auto& c : cases) {
    // The rotation differs in each row, so it is enough to tell which case failed.
    SCOPED_TRACE(c.rotation);
    std::unique_ptr<QyDbDatabase> qy = std::make_unique<QyDbDatabase>(true, true);
    AddPaperLayout(qy.get(), _T("Sheet"), _T("*Paper_Space"));
    {
      QyDbObjectPointer<QyDbDictionary> dict(qy->layoutDictionaryId(), QyDb::kForRead);
      QyDbObjectId id;
      ASSERT_EQ(dict->getAt(_T("Sheet"), id), Qycore::eOk);
      QyDbObjectPointer<QyDbLayout> layout(id, QyDb::kForWrite);
      // The casts carry numbers that no enumerator names into the layout, which the setters' types
      // would otherwise not accept.
      layout->setPlotRotation(static_cast<QyDbPlotSettings::PlotRotation>(c.rotation));
      layout->setPlotType(static_cast<QyDbPlotSettings::PlotType>(c.type));
      layout->setPlotPaperUnits(static_cast<QyDbPlotSettings::PlotPaperUnits>(c.units));
    }
    OdDbDatabasePtr od = bridgetest::Services().createDatabase(true);
    KvOptDatabase converter(od.get(), qy.get());
    converter.setWriting();
    ASSERT_TRUE(KvOptObjectsDictionary(&converter).Qy2Od());
    OdDbLayoutPtr layout(od->findLayoutNamed(OdString("Sheet")).safeOpenObject());
    EXPECT_EQ(layout->rotation_(), c.wantRotation);
    EXPECT_EQ(layout->plotType_(), c.wantType);
    EXPECT_EQ(layout->paperUnits_(), c.wantUnits);
  }
}

TEST_F(LayoutDict, ANameTheKitRefusesToSetStillNamesTheNewLayout) {
  // The kit's layouts may not begin with a star; the group list takes what a symbol name may be.
  AddPaperLayout(qyDb.get(), _T("*Plan"), _T("*Paper_Space3"));
  // Symbol names may not contain <, so this layout is the one that ends up under dummyLayoutName.
  AddPaperLayout(qyDb.get(), _T("a<b"), _T("*Paper_Space4"));
  KvOptDatabase converter(odDb.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Qy2Od());
  OdDbObjectId id = odDb->findLayoutNamed(OdString("*Plan"));
  ASSERT_FALSE(id.isNull());
  OdDbDictionaryPtr layouts(odDb->getLayoutDictionaryId().safeOpenObject());
  // Looks at the dictionary's own key for the layout, besides finding the layout by name above.
  EXPECT_EQ(layouts->nameAt(id), OdString("*Plan"));
  // A name symbol names refuse keeps the stand-in name.
  EXPECT_FALSE(odDb->findLayoutNamed(OdString("dummyLayoutName")).isNull());
  EXPECT_TRUE(odDb->findLayoutNamed(OdString("a<b")).isNull());
}

// Host services without a plot-settings validator.
class NoValidatorServices : public ExHostAppServices {
 public:
  OdDbPlotSettingsValidator* plotSettingsValidator() override { return nullptr; }
};

TEST_F(LayoutDict, WithoutAValidatorOnlyTheLayoutsOwnSettingsAreWritten) {
  // A default kit database already has a Layout1, so this write meets an existing layout and not a
  // new one.
  AddPaperLayout(qyDb.get(), _T("Layout1"), _T("*Paper_Space"));
  // Declared before od and so destroyed after it: the services outlive the database they created.
  NoValidatorServices services;
  OdDbDatabasePtr od = services.createDatabase(true);
  KvOptDatabase converter(od.get(), qyDb.get());
  converter.setWriting();
  ASSERT_TRUE(KvOptObjectsDictionary(&converter).Qy2Od());
  OdDbLayoutPtr layout(od->findLayoutNamed(OdString("Layout1")).safeOpenObject());
  EXPECT_TRUE(layout->getLIMCHECK());
  double width = 0, height = 0;
  layout->getPlotPaperSize(width, height);
  // The size was 420 by 297 in the source. It stays 0 here because paper size and margins go
  // through the validator, while LIMCHECK is set on the layout itself.
  EXPECT_EQ(width, 0);
  EXPECT_TRUE(layout->xData(KvOptObjectsDictionary::kMarginApp).isNull());
}

TEST_F(LayoutDict, TheRootWalkCopiesApplicationDictionariesButNeverReservedKeys) {
  OdDbDictionaryPtr root(odDb->getNamedObjectsDictionaryId().safeOpenObject(true));
  // One key that must be copied and two with reserved beginnings. The lower-case acdb_data shows
  // that the reserved test ignores case.
  for (const char* key : {"MYAPP_DATA", "ACAD_XYZ", "acdb_data"}) {
    OdDbDictionaryPtr child = OdDbDictionary::createObject();
    root->setAt(OdString(key), child.get());
  }
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  // The key is not reserved, but the entry is a record and not a dictionary, so it must stay
  // behind as well.
  root->setAt(OdString("LOOSE_RECORD"), record.get());
  root = nullptr;
  struct Case {
    uint32_t flags;
    bool copied;
  } cases[] = {{KvOptDatabase::defaultReadFlags(), true},
               {KvOptDatabase::defaultReadFlags() & ~0x10000u, false}};
  for (const auto& c : cases) {
    // Each case reads into a new database, since a dictionary copied by the first would still be
    // found in the second.
    auto qy = std::make_unique<QyDbDatabase>();
    KvOptDatabase converter(odDb.get(), qy.get());
    converter.setReadFlags(c.flags);
    ASSERT_TRUE(KvOptObjectsDictionary(&converter).Od2Qy());
    const std::set<std::string> keys = QyKeys(qy->namedObjectsDictionaryId());
    EXPECT_EQ(keys.count("MYAPP_DATA"), c.copied ? 1u : 0u);
    // The keys come back upper-cased, so acdb_data has to be looked for as ACDB_DATA. A sum of 0
    // means that none of the three was copied, whatever the flags.
    EXPECT_EQ(keys.count("ACAD_XYZ") + keys.count("ACDB_DATA") + keys.count("LOOSE_RECORD"), 0u);
  }
}

}  // namespace
