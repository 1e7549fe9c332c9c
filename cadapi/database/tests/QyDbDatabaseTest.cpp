// Adding objects and the handle table: wished handles, handles in use, the counter, the
// disabling switches and the add-object procedure.
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvArxOptions.h"
#include <map>
#include <memory>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {

using Database = DatabaseTest;

// The add-object procedure is a plain function without a context argument, so the object it should
// act on and the number of its calls are kept in globals.
QyDbObject* g_procObject = nullptr;
int g_procCalls = 0;
// Counts each call but writes a handle for the chosen object alone; for other objects the handle
// stays as it came in.
void WishHandle0x4242(QyDbObject* object, QyDbHandle* handle) {
  ++g_procCalls;
  if (object == g_procObject) *handle = QyDbHandle(0x4242, 0);
}

// Adds a new entity (left closed) with the wished handle; the handle it got comes back.
QyDbHandle AddWith(QyDbDatabase& db, QyDbHandle wished, QyDbObjectId* out = nullptr) {
  auto* entity = new QyDbEntity();
  QyDbObjectId id;
  // The handle goes in as a wish and is overwritten with the one really given, which is why the
  // parameter itself can be returned.
  EXPECT_EQ(db.imp()->addQyDbObject(id, entity, &wished, true), Qycore::eOk);
  entity->close();
  if (out != nullptr) *out = id;
  return wished;
}

#ifndef KV_SERVER_FAMILY
// The summary texts: empty in a new database beside the banner, set through the public class
// (a null text as the empty one) and the comments through the implementation only, and all of
// them back to the new state when the database is re-initialised for a read.
TEST_F(Database, SummaryTextsStartEmptyBesideTheBannerAndAReInitialisationRestoresThat) {
  QyDbDatabase fresh;
  const CString banner = QyDbDatabaseImp::DefaultComments();
  // The banner is compared by its beginning, not as a whole.
  EXPECT_EQ(banner.Find(_T("File was created by kvdraw")), 0);
  struct Text {
    const char* what;
    CString (QyDbDatabase::*get)() const;
    Qycore::ErrorStatus (QyDbDatabase::*set)(const TCHAR*);
  };
  const Text texts[] = {
      {"title", &QyDbDatabase::getTitle, &QyDbDatabase::setTitle},
      {"subject", &QyDbDatabase::getSubject, &QyDbDatabase::setSubject},
      {"author", &QyDbDatabase::getAuthor, &QyDbDatabase::setAuthor},
      {"keywords", &QyDbDatabase::getKeywords, &QyDbDatabase::setKeywords},
  };
  EXPECT_EQ(fresh.getComments(), banner);
  for (const Text& t : texts) {
    SCOPED_TRACE(t.what);
    EXPECT_TRUE((fresh.*t.get)().IsEmpty());
    EXPECT_EQ((fresh.*t.set)(CString(t.what).GetString()), Qycore::eOk);
    EXPECT_EQ((fresh.*t.get)(), CString(t.what));
  }
  fresh.imp()->setComments(_T("own comments"));
  EXPECT_EQ(fresh.getComments(), _T("own comments"));
  // The author still holds text from the loop, so this shows that a null text clears the entry and
  // does not just leave it unset.
  EXPECT_EQ(fresh.setAuthor(nullptr), Qycore::eOk);
  EXPECT_TRUE(fresh.getAuthor().IsEmpty());
  // Title, subject, keywords and the comments still hold their own texts at this point, so the
  // checks below see them cleared or put back and not merely untouched.
  fresh.imp()->ReInit();
  EXPECT_EQ(fresh.getComments(), banner);
  for (const Text& t : texts) EXPECT_TRUE((fresh.*t.get)().IsEmpty()) << t.what;
}
#endif

TEST_F(Database, AddGivesTheWishedHandleWhenFreeAndANewOneOtherwise) {
  // A new database counts from 0x6000; the fixture's table took 0x6001.
  uint32_t low = 0, high = 0;
  db->imp()->GetCurrentMaxHandle(low, high);
  EXPECT_EQ(low, 0x6001u);
  QyDbObjectId id;
  EXPECT_EQ(AddWith(*db, QyDbHandle(0x5000, 0), &id), QyDbHandle(0x5000, 0));
  // 0x5000 lies below the counter, so granting it leaves the counter at 0x6001.
  db->imp()->GetCurrentMaxHandle(low, high);
  EXPECT_EQ(low, 0x6001u);
  QyDbObjectId found;
  EXPECT_EQ(db->getAcDbObjectId(found, false, QyDbHandle(0x5000, 0)), Qycore::eOk);
  EXPECT_EQ(found, id);

  // The wish is refused without an error: the add succeeds and the object gets the counter's next
  // value. A null handle below counts as no wish and gets the value after that.
  EXPECT_EQ(AddWith(*db, QyDbHandle(0x5000, 0)), QyDbHandle(0x6002, 0));  // in use
  EXPECT_EQ(AddWith(*db, QyDbHandle()), QyDbHandle(0x6003, 0));
  // A granted wish above the counter raises it, so the next handle is 0x7001 and cannot collide
  // with this one.
  EXPECT_EQ(AddWith(*db, QyDbHandle(0x7000, 0)), QyDbHandle(0x7000, 0));
  EXPECT_EQ(db->imp()->AllocHandle(), QyDbHandle(0x7001, 0));
  low = 0x10, high = 0;
  db->imp()->SetCurrentMaxHandle(low, high);  // never lowers
  EXPECT_EQ(db->imp()->AllocHandle(), QyDbHandle(0x7002, 0));

  // Erasing frees the handle in the table. The failed lookup also resets found, which still held
  // the entity's id from before.
  db->imp()->EraseHandle(QyDbHandle(0x5000, 0));
  EXPECT_EQ(db->getAcDbObjectId(found, false, QyDbHandle(0x5000, 0)), Qycore::eInvalidIdRecord);
  EXPECT_TRUE(found.isNull());
}

TEST_F(Database, CounterRulesOfTheFamily) {
  uint32_t low = 0x7FFFFFFF, high = 0;
  db->imp()->SetCurrentMaxHandle(low, high);
#ifdef KV_SERVER_FAMILY
  // One 64-bit value.
  EXPECT_EQ(db->imp()->AllocHandle(), QyDbHandle(0x80000000u, 0));
#else
  // The low half carries after 0x7FFFFFFF; beyond high half 14 used handles are skipped.
  EXPECT_EQ(db->imp()->AllocHandle(), QyDbHandle(0, 1));
  QyDbHandleTable* handles = db->imp()->GetQyDbHandleTable();
  // Registering (2, 1) lifts the counter from (0, 1), so the free (1, 1) is passed over. The
  // handle with high half 15 switches the search mode on without becoming the new starting point,
  // and the next handle is (3, 1).
  EXPECT_TRUE(handles->Register(QyDbHandle(2, 1), QyDbObjectId()));
  EXPECT_TRUE(handles->Register(QyDbHandle(0xF00001, 15), QyDbObjectId()));
  EXPECT_TRUE(handles->searchMode());
  EXPECT_EQ(db->imp()->AllocHandle(), QyDbHandle(3, 1));
#endif
  QyDbHandleTable* table = db->imp()->GetQyDbHandleTable();
  const size_t entries = table->size();
  // Registering this handle reports success and stores nothing, so a true result does not prove
  // that there is an entry. The null handle, by contrast, is refused.
  EXPECT_TRUE(table->Register(QyDbHandle(0xFFFFFFFFu, 0x00FFFFF0u), QyDbObjectId()));
  EXPECT_EQ(table->size(), entries);  // the reserved handle leaves no entry
  EXPECT_FALSE(table->Register(QyDbHandle(), QyDbObjectId()));
}

TEST_F(Database, TemporaryHandlesContinueAndSmallEntityHandlesMove) {
  QyDbDatabaseImp* imp = db->imp();
  {
    // While this guard lives, new objects draw from a separate range with high half 15.
    KvSetAllocTempObjectMaxHandle temporary(db.get());
    EXPECT_EQ(AddWith(*db, QyDbHandle()), QyDbHandle(0xF00001, 15));
  }
  {
    // The temporary range goes on where the first guard left it, so two guarded scopes do not hand
    // out the same handle.
    KvSetAllocTempObjectMaxHandle temporary(db.get());
    EXPECT_EQ(AddWith(*db, QyDbHandle()), QyDbHandle(0xF00002, 15));
  }
  // The ordinary counter did not move while the guards were alive: the fixture's table took
  // 0x6001, and 0x6002 follows.
  EXPECT_EQ(imp->AllocHandle(), QyDbHandle(0x6002, 0));

  QyDbObjectId entity;
  EXPECT_EQ(AddWith(*db, QyDbHandle(0x50, 0), &entity), QyDbHandle(0x50, 0));
  // A dictionary is not an entity, so its small handle 0x60 must stay where it is while the
  // entity's 0x50 is moved.
  auto* plain = new QyDbDictionary();
  QyDbHandle wished(0x60, 0);
  ASSERT_EQ(imp->addQyDbObject(plain, &wished), Qycore::eOk);
  plain->close();
  // The result is the number of handles moved, here the entity's alone. It gets the counter's next
  // value, 0x6003.
  EXPECT_EQ(imp->GetQyDbHandleTable()->MoveSmallEntityHandles(), 1);
  QyDbObjectId found;
  EXPECT_EQ(db->getAcDbObjectId(found, false, QyDbHandle(0x50, 0)), Qycore::eInvalidIdRecord);
  EXPECT_EQ(db->getAcDbObjectId(found, false, QyDbHandle(0x60, 0)), Qycore::eOk);
  EXPECT_EQ(db->getAcDbObjectId(found, false, QyDbHandle(0x6003, 0)), Qycore::eOk);
  EXPECT_EQ(found, entity);
  // The move has to reach both sides: the table finds the entity under the new handle, and the id
  // itself reports that handle too.
  EXPECT_EQ(entity.handle(), QyDbHandle(0x6003, 0));
}

// How an entity is prepared before it is added, and what it must come back with.
struct DefaultsRow {
  const char* name;
  bool setLayerFirst;
  bool disabled;
  bool reading;
  bool expectHeaderLayer;
  bool expectHeaderColour;
  double expectScale;
};

// A layer set beforehand also keeps the header colour away, while linetype, scale and line weight
// still come from the header. While a file is read, all header values are taken except the scale,
// which stays at 1.0. The disabling switch suppresses every one of them.
const DefaultsRow kDefaults[] = {
    {"new entity", false, false, false, true, true, 2.0},
    {"layer set before", true, false, false, false, false, 2.0},
    {"defaults switched off", false, true, false, false, false, 1.0},
    {"file being read", false, false, true, true, true, 1.0},
};

TEST_F(Database, NewEntitiesTakeTheHeaderPropertiesTheyLack) {
  // Entities keep only ids of records of the right class.
  const auto addRecord = [this](QyDbSymbolTableRecord* record, bool isLayer, LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    const Qycore::ErrorStatus status = isLayer ? db->getLayerTable(table, QyDb::kForWrite)
                                               : db->getLinetypeTable(table, QyDb::kForWrite);
    QyDbObjectId id;
    // A null id is returned when the table could not be opened; the asserts after the three calls
    // stop the test in that case.
    if (status != Qycore::eOk) return id;
    record->setName(name);
    table->add(id, record);
    record->close();
    table->close();
    return id;
  };
  const QyDbObjectId layer = addRecord(new QyDbLayerTableRecord(), true, _T("Header"));
  const QyDbObjectId linetype = addRecord(new QyDbLinetypeTableRecord(), false, _T("Dashes"));
  const QyDbObjectId userLayer = addRecord(new QyDbLayerTableRecord(), true, _T("User"));
  ASSERT_FALSE(layer.isNull());
  ASSERT_FALSE(linetype.isNull());
  ASSERT_FALSE(userLayer.isNull());
  db->setClayer(layer);
  db->setCeltype(linetype);
  db->setCeltscale(2.0);
  QyCmColor red;
  red.setColorIndex(1);
  db->setCecolor(red);
  db->imp()->SysVar().SetLineWeight(25);
  for (const DefaultsRow& row : kDefaults) {
    SCOPED_TRACE(row.name);
    auto* entity = new QyDbEntity();
    if (row.setLayerFirst) entity->setLayer(userLayer);
    QyDbObjectId id;
    {
      // Each switch works for as long as its guard object lives. The unique_ptr makes the guard
      // optional per row and still keeps it alive until the add is done.
      std::unique_ptr<CDisableSetDefValForAddObject> off;
      if (row.disabled) off = std::make_unique<CDisableSetDefValForAddObject>();
      std::unique_ptr<KvSetCallReadOpt> reading;
      if (row.reading) reading = std::make_unique<KvSetCallReadOpt>();
      ASSERT_EQ(db->addQyDbObject(id, entity, true), Qycore::eOk);
    }
    EXPECT_EQ(entity->layerId() == layer, row.expectHeaderLayer);
    EXPECT_EQ(entity->color() == red, row.expectHeaderColour);
    EXPECT_EQ(entity->linetypeId() == linetype, !row.disabled);
    EXPECT_EQ(entity->linetypeScale(), row.expectScale);
    // An entity that takes nothing from the header keeps the line weight it was created with, -3.
    EXPECT_EQ(entity->lineWeight(), row.disabled ? -3 : 25);
    entity->close();
  }
}

TEST_F(Database, SwitchesLeaveObjectsWithoutHandles) {
  // The counter is global and is reset, so that the exact counts below hold even if the procedure
  // ran before.
  g_procCalls = 0;
  // Setting a procedure returns the former one, which is kept so that it can be put back. A new
  // database has none.
  const KvAddObjectProc before = db->imp()->SetAddOBjectProc(&WishHandle0x4242);
  EXPECT_EQ(before, nullptr);
  {
    auto* entity = new QyDbEntity();
    // Set before the add, because the procedure is called from inside it and compares the object's
    // address.
    g_procObject = entity;
    QyDbHandle handle;
    ASSERT_EQ(db->imp()->addQyDbObject(entity, &handle), Qycore::eOk);
    EXPECT_EQ(handle, QyDbHandle(0x4242, 0));
    entity->close();
  }
  EXPECT_EQ(g_procCalls, 1);
  {
    Kv::SetIsSupportEntHandle(false);
    QyDbHandle handle;
    auto* entity = new QyDbEntity();
    const Qycore::ErrorStatus status = db->imp()->addQyDbObject(entity, &handle);
    // Switched back before the assert: a failing assert leaves the test at once, and the global
    // switch would stay off for the tests that follow.
    Kv::SetIsSupportEntHandle(true);
    ASSERT_EQ(status, Qycore::eOk);
    EXPECT_TRUE(handle.isNull());
    EXPECT_EQ(g_procCalls, 1);  // the procedure is not asked either
    entity->close();
  }
  {
    // Records are still named by handle while entities go without: a block's references and a
    // layer's batches are keyed by their records' handles.
    Kv::SetIsSupportEntHandle(false);
    QyDbHandle handle;
    auto* record = new QyDbLayerTableRecord();
    const Qycore::ErrorStatus status = db->imp()->addQyDbObject(record, &handle);
    Kv::SetIsSupportEntHandle(true);
    ASSERT_EQ(status, Qycore::eOk);
    // The switch concerns entities alone, so a layer record still gets a handle, and its id
    // reports the same one.
    EXPECT_FALSE(handle.isNull());
    EXPECT_EQ(record->objectId().handle(), handle);
    EXPECT_EQ(g_procCalls, 1);
    record->close();
  }
  db->imp()->SetAddOBjectProc(before);
  {
    // Unlike the entity switch, this guard stops the allocation itself: the counter yields a null
    // handle, and the add still succeeds without one.
    CDisableHandleAlloc noHandles;
    EXPECT_TRUE(db->imp()->AllocHandle().isNull());
    EXPECT_TRUE(AddWith(*db, QyDbHandle()).isNull());
  }
  EXPECT_FALSE(db->imp()->AllocHandle().isNull());
  g_procObject = nullptr;
}

TEST_F(Database, AnObjectEntersOneDatabaseOnceAndTheLastRememberedIdStays) {
  auto* entity = new QyDbEntity();
  QyDbObjectId first;
  ASSERT_EQ(db->addQyDbObject(first, entity, true), Qycore::eOk);
  // The object already belongs to this database, so a second add is refused and the first id
  // remains valid.
  EXPECT_EQ(db->addQyDbObject(entity), Qycore::eInvalidInput);
  EXPECT_EQ(db->imp()->GetLastAddEntityId(), first);
  EXPECT_EQ(entity->database(), db.get());
  entity->close();
  auto* quiet = new QyDbEntity();
  QyDbObjectId second;
  // The last argument decides whether the id is remembered as the last entity added. With false
  // the entity is added all the same, but the remembered id remains that of the first one.
  ASSERT_EQ(db->addQyDbObject(second, quiet, false), Qycore::eOk);
  EXPECT_EQ(db->imp()->GetLastAddEntityId(), first);
  quiet->close();
  EXPECT_EQ(db->addQyDbObject(nullptr), Qycore::eInvalidInput);
}

// Counts what it hears; its objectModified may cause another one.
class CountingReactor : public QyDbDatabaseReactor {
 public:
  void headerSysVarWillChange(const QyDbDatabase*, LPCTSTR) override { ++willChange; }
  void headerSysVarChanged(const QyDbDatabase*, LPCTSTR, bool) override { ++changed; }
  void objectModified(const QyDbDatabase* db, QyDbObjectId id) override {
    ++modified;
    // The event delivers a const database, and firing needs a mutable one. If nested events were
    // passed on, this call would lead back here without end.
    if (nested) const_cast<QyDbDatabase*>(db)->imp()->FireobjectModified(id);
  }
  void undoObject(const QyDbDatabase*, QyDbObjectId, bool first, bool second) override {
    ++undone;
    lastFlags = {first, second};
  }
  int willChange = 0, changed = 0, modified = 0, undone = 0;
  bool nested = false;
  std::pair<bool, bool> lastFlags{false, false};
};

TEST_F(Database, ReactorsHearEachEventOnceAndNotNested) {
  CountingReactor reactor;
  db->addReactor(&reactor);
  // Added twice on purpose: the counts of one below show that the second registration has no
  // effect, and a single removal is enough later.
  db->addReactor(&reactor);
  QyDbDatabaseImp* imp = db->imp();
  EXPECT_TRUE(imp->FireHeaderSysVarWillChange(_T("LTSCALE")));
  EXPECT_TRUE(imp->FireHeaderSysVarChanged(_T("LTSCALE"), true));
  reactor.nested = true;
  EXPECT_TRUE(imp->FireobjectModified(tableId));
  // The reactor fires the same event from inside, and that inner one is swallowed, so the count
  // stays at one.
  EXPECT_EQ(reactor.modified, 1);
  {
    CDesableNodifyObjectModify quiet;
    // The result tells whether the event was sent at all; with the guard in place it is false.
    EXPECT_FALSE(imp->FireobjectModified(tableId));
  }
  EXPECT_FALSE(imp->FireUndoObject(tableId, true, false));  // undo notices are off by default
  Kv::EnableNodifyUndoObject(true);
  EXPECT_TRUE(imp->FireUndoObject(tableId, true, false));
  Kv::EnableNodifyUndoObject(false);
  EXPECT_EQ(reactor.undone, 1);
  EXPECT_EQ(reactor.lastFlags, std::make_pair(true, false));
  EXPECT_EQ(reactor.willChange, 1);
  EXPECT_EQ(reactor.changed, 1);
  db->removeReactor(&reactor);
  imp->FireHeaderSysVarChanged(_T("LTSCALE"), true);
  EXPECT_EQ(reactor.changed, 1);
}

// The ids it hears modified; from inside the event it may modify and close another object.
class ModifiedIdsReactor : public QyDbDatabaseReactor {
 public:
  void objectModified(const QyDbDatabase*, QyDbObjectId id) override {
    heard.push_back(id);
    // Without an inner object the reactor just records the id; the table of cases relies on this.
    if (inner.isNull()) return;
    QyDbObject* other = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(other, inner, QyDb::kForWrite), Qycore::eOk);
    // The cast holds because the test sets inner to a box that AddBox made.
    static_cast<DbTestBox*>(other)->setBox(0, 0, 5, 5);
    EXPECT_EQ(other->close(), Qycore::eOk);
  }
  std::vector<QyDbObjectId> heard;
  QyDbObjectId inner;
};

TEST_F(Database, ClosingAfterWriteTellsTheReactorsOnceAndAChangeMarksTheDrawing) {
  const QyDbObjectId block = AddBlock(_T("B"));
  const QyDbObjectId box = AddBox(block);
  ModifiedIdsReactor reactor;
  db->addReactor(&reactor);
  enum class Guard { kNone, kNoModifiedEvent, kNoCloseWork };
  struct Row {
    const char* what;
    QyDb::OpenMode mode;
    bool change;
    Guard guard;
    bool heard;
    bool marked;  // the drawing modified
  };
  // Opening for write is enough to be told on closing, even without a change, while the drawing is
  // marked by a real change alone. Suppressing the event keeps the mark, whereas switching off the
  // close work drops both.
  const Row rows[] = {
      {"changed", QyDb::kForWrite, true, Guard::kNone, true, true},
      {"unchanged", QyDb::kForWrite, false, Guard::kNone, true, false},
      {"read", QyDb::kForRead, false, Guard::kNone, false, false},
      {"suppressed", QyDb::kForWrite, true, Guard::kNoModifiedEvent, false, true},
      {"close work off", QyDb::kForWrite, true, Guard::kNoCloseWork, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    reactor.heard.clear();
    // Clears the marks left by the previous row; the command's own mark is covered too, as the
    // rows that expect false for both flags show.
    db->imp()->SetModifyed(false);
    // The guards are declared outside the condition so that they live until after close, where
    // both the event and the marking take place.
    std::unique_ptr<CDesableNodifyObjectModify> quiet;
    std::unique_ptr<CDisableCloseOption> noCloseWork;
    if (row.guard == Guard::kNoModifiedEvent)
      quiet = std::make_unique<CDesableNodifyObjectModify>();
    if (row.guard == Guard::kNoCloseWork) noCloseWork = std::make_unique<CDisableCloseOption>();
    QyDbObject* object = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(object, box, row.mode), Qycore::eOk);
    if (row.change) static_cast<DbTestBox*>(object)->setBox(1, 1, 2, 2);
    EXPECT_EQ(object->close(), Qycore::eOk);
    EXPECT_EQ(reactor.heard,
              row.heard ? std::vector<QyDbObjectId>{box} : std::vector<QyDbObjectId>{});
    EXPECT_EQ(db->imp()->IsModifyed(), row.marked);
    EXPECT_EQ(db->imp()->IsCommandModifyed(), row.marked);
  }

  // A close from inside the event is not told again.
  reactor.inner = AddBox(block);
  // Cleared after the inner box was added, so that only what the close below causes is counted.
  reactor.heard.clear();
  QyDbObject* object = nullptr;
  ASSERT_EQ(Kv::qydbOpenQyDbObject(object, box, QyDb::kForWrite), Qycore::eOk);
  // This close fires the event, in which the reactor changes and closes the inner box. That second
  // close succeeds but sends no event, so the list holds the outer box alone.
  EXPECT_EQ(object->close(), Qycore::eOk);
  EXPECT_EQ(reactor.heard, std::vector<QyDbObjectId>{box});
  // The reactor is a local object and is destroyed before the fixture's database, so it must be
  // taken off the list first.
  db->removeReactor(&reactor);
}

TEST_F(Database, HandleTextsAreLookedUpInTheActiveDocument) {
  QyDbObjectId id;
  AddWith(*db, QyDbHandle(0x5000, 0), &id);
  // Filled with 7 so that zeros afterwards prove that a failed lookup clears both parts of the
  // name.
  int32_t name[2] = {7, 7};
  // Without an active document (or without its working database) nothing is found.
  EXPECT_EQ(Kv::qydbHandEnt(_T("5000"), name), 5000);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(name[1], 0);
  EXPECT_EQ(Kv::qydbHostApplicationServices(), nullptr);
  // The services only travel through: any address stands for them.
  int token = 0;
  auto* const services = reinterpret_cast<QyDbHostApplicationServices*>(&token);
  {
    const ActiveDrawing none(nullptr, services);
    EXPECT_EQ(Kv::qydbHandEnt(_T("5000"), name), 5000);
  }

  const ActiveDrawing document(db.get(), services);
  EXPECT_EQ(Kv::qydbHostApplicationServices(), services);
  struct Row {
    LPCTSTR text;
    int result;
  };
  // The text is read as a hexadecimal handle, so "5000" means 0x5000. The numbers on the right are
  // statuses: 5100 for found, 5000 for not found, and their likeness to the text is chance.
  const Row rows[] = {{_T("5000"), 5100}, {_T("5001"), 5000}, {_T("0"), 5000}, {nullptr, 5000}};
  for (const Row& row : rows) {
    // Reset for each row, so that a name found by one row cannot be mistaken for the result of the
    // next.
    name[0] = name[1] = 7;
    EXPECT_EQ(Kv::qydbHandEnt(row.text, name), row.result);
    QyDbObjectId found;
    // Turns the name back into an id. The zeros written by a failed lookup give the null id, so
    // both steps agree on what "nothing" is.
    Kv::qydbGetObjectId(found, name);
    EXPECT_EQ(found, row.result == 5100 ? id : QyDbObjectId());
  }
}

TEST_F(Database, HandleTextsOfFiledItemsBecomeTheDatabasesIds) {
  QyDbObjectId id;
  AddWith(*db, QyDbHandle(0x5000, 0), &id);
  // The items are plain strings: a fixed prefix followed by the handle in hexadecimal.
  resbuf* data = Kv::qyutNewRb(1000);
  data->resval.rstring = Kv::NewString(_T("KvDrawHandleRTId5000"));
  data->rbnext = Kv::qyutNewRb(1000);
  data->rbnext->resval.rstring = Kv::NewString(_T("KvDrawHandleRTId5001"));  // unknown
  KvDrawCustomEntityFiler filer;
  filer.SetData(data);
  filer.RelpaceHandleToId(db.get(), nullptr);
  const resbuf* first = filer.GetData();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->rbnext, nullptr);
  EXPECT_EQ(first->restype, KvRb::kObjectId);
  EXPECT_EQ(first->resval.mnLongPtr, id.asOldId());
  EXPECT_EQ(first->rbnext->restype, KvRb::kObjectId);
  // An unknown handle is converted too: the item changes its type and carries the null id, so no
  // text is left in place of an id.
  EXPECT_EQ(first->rbnext->resval.mnLongPtr, QyDbObjectId().asOldId());
}

// Handles registered and erased in a shuffled order stay found exactly while a model map holds
// them, with the model's id, through the table's growth and the gaps its erasures leave; the
// null handle, entered by a filer, has its own entry.
TEST(HandleTable, FindsWhatWasRegisteredUntilItIsErased) {
  QyDbHandleTable table;
  // The map is the reference, keyed by both halves of the handle joined as high * 2^32 + low.
  std::map<uint64_t, int64_t> model;
  // A fixed seed gives the same sequence on every run, so a failure can be repeated.
  uint32_t seed = 777;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, so they are shifted out before the
    // remainder is taken.
    return (seed >> 8) % bound;
  };
  auto idOf = [](int64_t n) { return QyDbObjectId().setFromOldId(n); };
  auto check = [&](uint32_t low, uint32_t high) {
    const uint64_t key = (uint64_t{high} << 32) | low;
    QyDbObjectId id;
    const auto it = model.find(key);
    if (it == model.end()) {
      ASSERT_EQ(table.find(QyDbHandle(low, high), id), Qycore::eInvalidIdRecord);
      // A failed lookup must also leave the id null, not just return the status.
      ASSERT_TRUE(id.isNull());
    } else {
      ASSERT_EQ(table.find(QyDbHandle(low, high), id), Qycore::eOk);
      ASSERT_EQ(id.asOldId(), it->second);
    }
  };
  for (int step = 0; step < 20000; ++step) {
    // Few distinct handles, so that erasures meet long runs of taken slots.
    const uint32_t low = 0x2000 + next(3000);
    // About one handle in eight has the high half 1, so that two handles with equal low halves
    // must be told apart.
    const uint32_t high = next(8) == 0 ? 1 : 0;
    const uint64_t key = (uint64_t{high} << 32) | low;
    // Two steps in three register and one erases, so the table fills up while gaps keep opening in
    // it.
    if (next(3) != 0) {
      const bool fresh = model.count(key) == 0;
      // Register answers false for a handle already present and keeps the old id. Each step offers
      // a different id, so an overwritten entry would show in the next check against the map.
      ASSERT_EQ(table.Register(QyDbHandle(low, high), idOf(step + 8)), fresh);
      if (fresh) model[key] = step + 8;
    } else {
      // Both erases return the number of entries removed, 0 or 1, so erasing an absent handle is
      // compared as well.
      ASSERT_EQ(table.erase(QyDbHandle(low, high)), model.erase(key));
    }
    ASSERT_EQ(table.size(), model.size());
    if (step % 1000 == 0)
      for (uint32_t probe = 0x2000; probe < 0x2000 + 3000; ++probe) {
        // The sweep covers the whole range under both high halves, 6000 handles, and therefore
        // also those that must not be found.
        check(probe, 0);
        check(probe, 1);
      }
  }
  QyDbObjectId id;
  EXPECT_EQ(table.find(QyDbHandle(), id), Qycore::eInvalidIdRecord);
  // enter accepts the null handle that Register refuses. The entry counts towards the size and is
  // found and erased like the others.
  table.enter(QyDbHandle(), idOf(4));
  ASSERT_EQ(table.find(QyDbHandle(), id), Qycore::eOk);
  EXPECT_EQ(id.asOldId(), 4);
  EXPECT_EQ(table.size(), model.size() + 1);
  EXPECT_EQ(table.erase(QyDbHandle()), 1u);
  EXPECT_EQ(table.find(QyDbHandle(), id), Qycore::eInvalidIdRecord);
}

}  // namespace
