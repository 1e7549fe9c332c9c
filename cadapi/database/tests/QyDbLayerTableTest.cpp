// Layer records: defaults, the value rules of colour, brightness and line weight, the
// display-changed mark, extended data per application, filing; the table's add and lookups;
// registered application records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/QyDbRegAppTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/QyRxClass.h"

namespace {

// Puts one text node in front of next, so nested calls read in chain order: Item(1001, A,
// Item(1000, a)) is the group name followed by its data. The text goes through Kv::NewString
// instead of pointing at the literal, because the chain is later released whole with
// Kv::qyutRelRb. The caller owns the result.
resbuf* Item(short type, LPCTSTR text, resbuf* next = nullptr) {
  resbuf* item = Kv::qyutNewRb(type);
  item->resval.rstring = Kv::NewString(text);
  item->rbnext = next;
  return item;
}

// The texts of a chain joined with '|'.
CString Texts(resbuf* chain) {
  // Takes the chain over: it is released below, so a result of xData can be passed in directly and
  // must not be touched afterwards. A null chain gives an empty text. The node type is not looked
  // at, so each node must hold a string.
  CString all;
  for (resbuf* item = chain; item != nullptr; item = item->rbnext) {
    // The bar depends on what is gathered so far, not on the position. An empty text at the head
    // therefore leaves no trace: "" then "x" gives "x", while "x" then "" gives "x|".
    if (!all.IsEmpty()) all += _T("|");
    all += item->resval.rstring;
  }
  Kv::qyutRelRb(chain);
  return all;
}

TEST(LayerRecord, NewRecordDefaults) {
  QyDbLayerTableRecord layer;
  EXPECT_FALSE(layer.isOff());
  EXPECT_FALSE(layer.isFrozen());
  EXPECT_FALSE(layer.isLocked());
  EXPECT_TRUE(layer.isPlottable());
  EXPECT_TRUE(layer.color().isByColor());
  EXPECT_EQ(layer.color().red(), 255);
  EXPECT_EQ(layer.color().blue(), 255);
  EXPECT_EQ(layer.lineWeight(), 0);
  EXPECT_EQ(layer.bright(), 255);
  EXPECT_TRUE(layer.linetypeObjectId().isNull());
  // The null check must come first, since isUpgrade() is called through the same pointer. Nothing
  // in this test calls KvTestStart::Database(), so a class without a descriptor is accepted too.
  EXPECT_TRUE(QyDbLayerTableRecord::desc() == nullptr || QyDbLayerTableRecord::desc()->isUpgrade());
}

TEST(LayerRecord, ValueRulesOfTheSetters) {
  QyDbLayerTableRecord layer;
  struct BrightRow {
    unsigned char set;
    unsigned char got;
  };
  // Brightness has a floor of 110: 50 and 109 are raised to it, and 110 and above are kept. The
  // rows 109 and 110 pin the edge itself.
  for (const BrightRow& row : {BrightRow{50, 110}, BrightRow{109, 110}, BrightRow{110, 110},
                               BrightRow{200, 200}, BrightRow{255, 255}}) {
    layer.setBright(row.set);
    // The braces turn the unsigned char into an int, which a failure message prints as a number
    // and not as a character.
    EXPECT_EQ(layer.bright(), row.got) << int{row.set};
  }

  QyCmColor byLayer;
  // Colour index 256 means "by layer", which a layer cannot follow for itself. The setter replaces
  // it with white given by colour.
  byLayer.setColorIndex(256);
  QyCmColor red;
  red.setRGB(255, 0, 0);
  // Red goes in first so that the white found after setColor(byLayer) proves a replacement. On a
  // new record white is the default and would prove nothing.
  layer.setColor(red);
  EXPECT_EQ(layer.layerImp()->displayRgb(), 0xFF0000u);
  layer.setColor(byLayer);
  EXPECT_TRUE(layer.color().isByColor());
  EXPECT_EQ(layer.layerImp()->displayRgb(), 0xFFFFFFu);

  // The record keeps a negative weight as given, and only the display value is changed: -3 is
  // stored and shown as 0, while 50 is shown as 50.
  layer.setLineWeight(-3);
  EXPECT_EQ(layer.lineWeight(), -3);
  EXPECT_EQ(layer.layerImp()->displayLineWeight(), 0);
  layer.setLineWeight(50);
  EXPECT_EQ(layer.layerImp()->displayLineWeight(), 50);

  // Starts from a cleared mark. Setting frozen to the value it already has and locking the layer
  // must both leave it cleared; turning the layer off then raises it.
  layer.layerImp()->ClearDisplayChanged();
  layer.setIsFrozen(false);
  layer.setIsLocked(true);
  EXPECT_FALSE(layer.layerImp()->displayChanged());
  layer.setIsOff(true);
  EXPECT_TRUE(layer.isOff());
  EXPECT_TRUE(layer.layerImp()->displayChanged());
}

TEST(LayerRecord, ExtendedDataPerApplication) {
  QyDbLayerTableRecord layer;
  // A list must open with an application name (1001). This one opens with data (1000), so it is
  // refused, and the chain still belongs to the caller, who releases it.
  resbuf* bad = Item(1000, _T("x"));
  EXPECT_EQ(layer.setXData(bad), Qycore::eInvalidInput);
  Kv::qyutRelRb(bad);

  resbuf* both =
      Item(1001, _T("App2"), Item(1000, _T("b"), Item(1001, _T("app1"), Item(1000, _T("a")))));
  // setXData keeps data of its own, so the chain is released right after the call while the record
  // goes on answering from what it stored.
  ASSERT_EQ(layer.setXData(both), Qycore::eOk);
  Kv::qyutRelRb(both);
  // App2 was given first, yet app1 is read first: groups do not come back in the order of the
  // list. A null name asks for all groups.
  EXPECT_EQ(Texts(layer.xData(nullptr)), CString(_T("app1|a|App2|b")));
  // The lookup ignores case, and the group comes back under the spelling it was stored with, App2
  // and not APP2.
  EXPECT_EQ(Texts(layer.xData(_T("APP2"))), CString(_T("App2|b")));

  // A name with no data after it removes that application's group, again without regard to case.
  // The other group stays, and an empty name reads all groups just as null does.
  resbuf* removal = Item(1001, _T("APP1"));
  ASSERT_EQ(layer.setXData(removal), Qycore::eOk);
  Kv::qyutRelRb(removal);
  EXPECT_EQ(layer.xData(_T("app1")), nullptr);
  EXPECT_EQ(Texts(layer.xData(_T(""))), CString(_T("App2|b")));
}

// Refused lists change nothing, a group without a name is dropped while the rest is kept,
// and every read is a copy of its own.
TEST(LayerRecord, ExtendedDataRefusalsNamelessGroupsAndCopies) {
  QyDbLayerTableRecord layer;
  // The nameless group stands second here. In first place it makes the whole list invalid, as the
  // "empty name first" row below shows.
  resbuf* first =
      Item(1001, _T("A"), Item(1000, _T("a"), Item(1001, _T(""), Item(1000, _T("lost")))));
  ASSERT_EQ(layer.setXData(first), Qycore::eOk);
  Kv::qyutRelRb(first);
  EXPECT_EQ(Texts(layer.xData(nullptr)), CString(_T("A|a")));

  const struct {
    const char* name;
    resbuf* chain;
  } refused[] = {{"null", nullptr},
                 {"data first", Item(1000, _T("x"), Item(1001, _T("A")))},
                 {"empty name first", Item(1001, _T(""), Item(1000, _T("x")))}};
  // The "data first" list does name A further on. It is refused as a whole, so that later name
  // must not remove or replace the stored group, which is read again after each row.
  for (const auto& row : refused) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(layer.setXData(row.chain), Qycore::eInvalidInput);
    Kv::qyutRelRb(row.chain);
    EXPECT_EQ(Texts(layer.xData(_T("a"))), CString(_T("A|a")));
  }

  resbuf* copy = layer.xData(_T("A"));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->rbnext, nullptr);
  // Writes into the text of the returned chain. If xData handed out the record's own nodes, the
  // next read would give "z" in place of "a".
  copy->rbnext->resval.rstring[0] = _T('z');
  Kv::qyutRelRb(copy);
  EXPECT_EQ(Texts(layer.xData(_T("A"))), CString(_T("A|a")));
}

TEST(LayerRecord, FilingAppliesTheSetterRules) {
  QyDbLayerTableRecord from;
  from.setName(_T("Walls"));
  from.setIsFrozen(true);
  from.setIsOff(true);
  QyCmColor green;
  green.setRGB(0, 255, 0);
  from.setColor(green);
  // The weight and the brightness are chosen to show both sides of the rules after reading: -1 is
  // stored but displayed as 0, and 120 lies above the floor of 110 and comes back unchanged.
  from.setLineWeight(-1);
  from.setBright(120);
  from.setDescription(_T("outer"));
  from.setIsPlottable(false);
  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  // The same filer is written and then read, so its position must go back to the start before
  // dwgInFields.
  filer.seek(0, 0);
  QyDbLayerTableRecord to;
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  EXPECT_TRUE(to.isFrozen());
  EXPECT_TRUE(to.isOff());
  EXPECT_EQ(to.color().green(), 255);
  EXPECT_EQ(to.color().red(), 0);
  EXPECT_EQ(to.layerImp()->displayRgb(), 0x00FF00u);
  EXPECT_EQ(to.lineWeight(), -1);
  EXPECT_EQ(to.layerImp()->displayLineWeight(), 0);
  EXPECT_EQ(to.bright(), 120);
  EXPECT_EQ(CString(to.descriptionConst()), CString(_T("outer")));
  EXPECT_FALSE(to.isPlottable());
  EXPECT_TRUE(to.layerImp()->displayChanged());
}

// Keeps the process-wide layer switches and puts them back.
class LayerSwitches : public ::testing::Test {
 protected:
  // googletest runs this even when an ASSERT has left the test body early, so a failed test cannot
  // leave changed switches to the tests after it.
  void TearDown() override {
    ArxData::Get().supportLayerxData = m_xdata;
    ArxData::Get().disableLayerUndo = m_undo;
  }

  // A layer with data of one application and a linetype id.
  static void Fill(QyDbLayerTableRecord& layer) {
    layer.setName(_T("Walls"));
    layer.setDescription(_T("outer"));
    resbuf* chain = Item(1001, _T("APP"), Item(1000, _T("v")));
    layer.setXData(chain);
    Kv::qyutRelRb(chain);
  }

 private:
  // Read while the fixture is built, before the test body changes the switches. Each test gets its
  // own fixture object and so its own saved values.
  bool m_xdata = ArxData::Get().supportLayerxData;
  bool m_undo = ArxData::Get().disableLayerUndo;
};

TEST_F(LayerSwitches, ExtendedDataTravelsWhereTheFilerCarriesIt) {
  struct Row {
    const char* what;
    std::unique_ptr<QyDbDwgFiler> filer;
    bool xdataSwitch;
    bool carried;
  };
  // For a copy filer the switch decides; for a file filer the version does, 8 carrying the data
  // and 7 not. The file rows set the switch against the expected result, to show that it has no
  // say there.
  Row rows[] = {
      {"copy, switched off", std::make_unique<QyDbDwgCopyFiler>(), false, false},
      {"copy, switched on", std::make_unique<QyDbDwgCopyFiler>(), true, true},
      {"file of the current version", std::make_unique<KvFileRelpaceIdFilter>(8), false, true},
      {"file of an older version", std::make_unique<KvFileRelpaceIdFilter>(7), true, false},
  };
  for (Row& row : rows) {
    SCOPED_TRACE(row.what);
    ArxData::Get().supportLayerxData = row.xdataSwitch;
    QyDbLayerTableRecord from;
    Fill(from);
    ASSERT_EQ(from.dwgOutFields(row.filer.get()), Qycore::eOk);
    row.filer->seek(0, 0);
    QyDbLayerTableRecord to;
    // The receiver already holds another application's data. It must be gone after reading even
    // where nothing is carried: the result is then empty and not "OLD|o".
    resbuf* old = Item(1001, _T("OLD"), Item(1000, _T("o")));
    to.setXData(old);
    Kv::qyutRelRb(old);
    ASSERT_EQ(to.dwgInFields(row.filer.get()), Qycore::eOk);
    // The description is filed in all four rows, so a stream without extended data still has to be
    // read in step.
    EXPECT_EQ(CString(to.descriptionConst()), CString(_T("outer")));
    EXPECT_EQ(Texts(to.xData(nullptr)), row.carried ? CString(_T("APP|v")) : CString());
  }
}

TEST_F(LayerSwitches, UndoWithLayerUndoOffRestoresOnlyTheName) {
  ArxData::Get().disableLayerUndo = true;
  QyDbLayerTableRecord from;
  Fill(from);
  // Frozen, like the description from Fill, differs from a new record. Finding the defaults in the
  // receiver shows that just the name came through.
  from.setIsFrozen(true);
  QyDbUndoFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  // Writing to the undo filer with layer undo off leaves this process-wide flag set.
  EXPECT_TRUE(ArxData::Get().layerUndoTouched);
  filer.seek(0, 0);
  QyDbLayerTableRecord to;
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  const TCHAR* name = nullptr;
  to.getName(name);
  EXPECT_EQ(CString(name), CString(_T("Walls")));
  EXPECT_FALSE(to.isFrozen());
  EXPECT_EQ(CString(to.descriptionConst()), CString());
}

TEST(LayerTable, AddGivesContinuousAndRecordsAreFoundTyped) {
  KvTestStart::Database();
  auto db = std::make_unique<QyDbDatabase>(false, false);
  QyDbObjectId continuous;
  {
    QyDbSymbolTable* base = nullptr;
    // The linetype goes in before the layer, because adding a layer without a linetype gives it
    // the one named Continuous, and the test puts that one there itself.
    ASSERT_EQ(db->getLinetypeTable(base, QyDb::kForWrite), Qycore::eOk);
    auto* linetype = new QyDbLinetypeTableRecord();
    linetype->setName(_T("Continuous"));
    ASSERT_EQ(base->add(continuous, linetype), Qycore::eOk);
    // Once added, the record belongs to the database: it is closed and not deleted. The layer and
    // application records below are treated the same way.
    linetype->close();
    base->close();
  }
  QyDbSymbolTable* base = nullptr;
  ASSERT_EQ(db->getLayerTable(base, QyDb::kForWrite), Qycore::eOk);
  auto* table = QyDbLayerTable::cast(base);
  ASSERT_NE(table, nullptr);
  auto* layer = new QyDbLayerTableRecord();
  layer->setName(_T("Walls"));
  ASSERT_EQ(table->add(layer), Qycore::eOk);
  EXPECT_EQ(layer->linetypeObjectId(), continuous);
  layer->setIsOff(true);
  EXPECT_TRUE(layer->layerImp()->displayChanged());
  // Closed before getAt opens the same record for write. The display mark raised above is found
  // cleared after that reopening.
  layer->close();

  QyDbLayerTableRecord* found = nullptr;
  ASSERT_EQ(table->getAt(_T("walls"), found, QyDb::kForWrite), Qycore::eOk);
  EXPECT_FALSE(found->layerImp()->displayChanged());
  found->close();
  QyDbLayerTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);
  ASSERT_FALSE(it->done());
  ASSERT_EQ(it->getRecord(found), Qycore::eOk);
  found->close();
  // The caller owns the iterator and deletes it while the table is still open.
  delete it;
  table->close();

  QyDbSymbolTable* apps = nullptr;
  ASSERT_EQ(db->getRegAppTable(apps, QyDb::kForWrite), Qycore::eOk);
  auto* appTable = QyDbRegAppTable::cast(apps);
  ASSERT_NE(appTable, nullptr);
  auto* app = new QyDbRegAppTableRecord();
  app->setName(_T("MyApp"));
  ASSERT_EQ(appTable->add(app), Qycore::eOk);
  app->close();
  QyDbRegAppTableRecord* foundApp = nullptr;
  ASSERT_EQ(appTable->getAt(_T("MYAPP"), foundApp), Qycore::eOk);
  foundApp->close();
  QyDbRegAppTableIterator* first = nullptr;
  ASSERT_EQ(appTable->newIterator(first), Qycore::eOk);
  QyDbRegAppTableIterator* second = nullptr;
  // A table gives out one iterator at a time: while the first exists, a second request is refused.
  EXPECT_EQ(appTable->newIterator(second), Qycore::eIteratorInUse);
  delete first;
  appTable->close();
}

// Freezing, thawing, turning a layer off or on changes what blocks show: boxes measured through
// blocks (a dimension's, a block reference's) must be measured again. Locking changes nothing.
TEST(LayerTableRecordState, FrozenAndOffChangesMakeBlockBoxesStale) {
  QyDbLayerTableRecord layer;
  // The rows share one layer and run in order, each starting from the state the last one left.
  // "Frozen again" is a change to the same value only because "frozen" ran just before it, so the
  // rows cannot be reordered freely.
  struct Row {
    const char* what;
    std::function<void()> change;
    bool stale;
  };
  const Row rows[] = {
      {"frozen", [&] { layer.setIsFrozen(true); }, true},
      {"frozen again", [&] { layer.setIsFrozen(true); }, false},
      {"thawed", [&] { layer.setIsFrozen(false); }, true},
      {"off", [&] { layer.setIsOff(true); }, true},
      {"on", [&] { layer.setIsOff(false); }, true},
      {"locked", [&] { layer.setIsLocked(true); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The counter is shared by the whole process and may hold any value here, so the test compares
    // it before and after the change and does not expect a certain number.
    const uint64_t before = QyDbBlockTableRecordImp::ContentsGeneration();
    row.change();
    EXPECT_EQ(QyDbBlockTableRecordImp::ContentsGeneration() != before, row.stale);
  }
}

}  // namespace
