/*
 * Drives the undo controller of a database through whole commands and checks the drawing
 * afterwards. A command puts a boundary unit into the undo store, and the changes after it add
 * units with an object's earlier state; undoing replays units back to a boundary and fills the
 * redo store, from which RedoCmd works the other way. Several tests clear the store after setting
 * up their objects, so that only the commands under test can be undone. Others cover joined steps,
 * marks, batch files, limited undo and layer names.
 */
#include "cadapi/database/KvUndo.h"

#include <sys/stat.h>

#include <cmath>
#include <optional>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/KvUndoDataTempFile.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/tests/UndoTestSupport.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {
using Unit = KvUndo::stuUdUnit;

class KvUndoTest : public UndoDatabaseTest {};

// Counts the announcements of a header variable.
class VariableCounter : public QyDbDatabaseReactor {
 public:
  explicit VariableCounter(LPCTSTR name) : m_name(name) {}
  void headerSysVarChanged(const QyDbDatabase*, LPCTSTR name, bool) override {
    if (CString(name) == m_name) ++count;
  }
  int count = 0;

 private:
  CString m_name;
};

TEST_F(KvUndoTest, ANewDatabaseStartsWithNothingToUndoAndOnlyDocumentsRecord) {
  EXPECT_TRUE(undo->UndoDataIsEmpty());
  EXPECT_TRUE(undo->RedoDataIsEmpty());
  auto plain = MakeDatabase(false);
  ASSERT_NE(plain->imp()->UndoController(), nullptr);
  EXPECT_FALSE(plain->imp()->UndoController()->IsRecordUndo());
  // Without the scope a new database does not record, whatever the process option says.
  Kv::SetIsEnableUndo(true);
  QyDbDatabase outside;
  Kv::SetIsEnableUndo(false);
  EXPECT_FALSE(outside.imp()->IsEnableUndo());
}

TEST_F(KvUndoTest, RunsOfChangesOfOneObjectKeepOneBeforeImage) {
  const QyDbObjectId a = AddThing(1);
  const QyDbObjectId b = AddThing(2);
  // Drops the units recorded by adding the two things, so the counts below start from zero.
  undo->Clear();
  Command(_T("MOVE"));
  Move(a, 10);
  Move(a, 20);
  // The boundary and one full-state unit.
  ASSERT_EQ(UnitCount(), 2u);
  EXPECT_EQ(undo->UndoData()->units().back()->kind, Unit::kFullState);
  Move(b, 30);
  Move(a, 40);
  // Moving b ended the run of a, so the next move of a needs a unit of its own: boundary, a, b, a.
  // Undo goes backwards through them, taking a from 40 to 20, b to 2 and a to 1.
  EXPECT_EQ(UnitCount(), 4u);
  Undo();
  EXPECT_EQ(XOf(a), 1);
  EXPECT_EQ(XOf(b), 2);
  EXPECT_TRUE(undo->UndoDataIsEmpty());
}

TEST_F(KvUndoTest, UndoReplaysACommandAndRedoPutsItBack) {
  VariableCounter redoStatus(_T("REDOSTATUS"));
  db->addReactor(&redoStatus);
  Command(_T("ADD"));
  const QyDbObjectId id = AddThing(1);
  Command(_T("MOVE"));
  Move(id, 5);
  Move(id, 7);

  // Both moves belong to one command, so one undo goes from 7 straight to 1, and the redo store
  // changes from empty to filled, which announces REDOSTATUS once.
  Undo();
  EXPECT_EQ(XOf(id), 1);
  EXPECT_FALSE(IsErased(id));
  EXPECT_FALSE(undo->RedoDataIsEmpty());
  EXPECT_EQ(redoStatus.count, 1);
  ASSERT_EQ(UndoEchoLog::lines().size(), 1u);
  EXPECT_EQ(UndoEchoLog::lines()[0], CString(_T("\n MOVE")));

  Undo();
  EXPECT_TRUE(IsErased(id));
  EXPECT_TRUE(undo->UndoDataIsEmpty());
  // Still not empty: no second announcement.
  EXPECT_EQ(redoStatus.count, 1);

  // Redo runs in the opposite order to undo: the addition, undone last, comes back first, and only
  // then the move to 7.
  undo->RedoCmd();
  EXPECT_FALSE(IsErased(id));
  ASSERT_EQ(UndoEchoLog::lines().size(), 3u);
  EXPECT_NE(UndoEchoLog::lines()[2].Find(_T("ADD")), -1);
  undo->RedoCmd();
  EXPECT_EQ(XOf(id), 7);
  EXPECT_TRUE(undo->RedoDataIsEmpty());
  EXPECT_EQ(redoStatus.count, 2);
  // Undo works on what redo recorded.
  Undo();
  EXPECT_EQ(XOf(id), 1);
  // The reactor is a local object, so the database must let go of it before the test ends.
  db->removeReactor(&redoStatus);
}

TEST_F(KvUndoTest, ANewChangeEmptiesTheRedoStore) {
  const QyDbObjectId id = AddThing(1);
  Command(_T("MOVE"));
  Move(id, 5);
  Undo();
  ASSERT_FALSE(undo->RedoDataIsEmpty());
  Command(_T("MOVE"));
  Move(id, 9);
  EXPECT_TRUE(undo->RedoDataIsEmpty());
}

TEST_F(KvUndoTest, AnEmptyCommandIsNoStepOfItsOwn) {
  const QyDbObjectId id = AddThing(1);
  undo->Clear();
  Command(_T("MOVE"));
  Move(id, 5);
  // This boundary has no changes after it; undo passes it by and takes back the move, echoing one
  // line instead of two.
  Command(_T("NOTHING"));
  Undo();
  EXPECT_EQ(XOf(id), 1);
  ASSERT_EQ(UndoEchoLog::lines().size(), 1u);
  EXPECT_EQ(UndoEchoLog::lines()[0], CString(_T("\n MOVE")));
}

TEST_F(KvUndoTest, SameNamedFlaggedStepsUndoTogether) {
  const QyDbObjectId view = AddThing(0);
  const QyDbObjectId line = AddThing(100);
  undo->Clear();
  Command(_T("LINE"));
  Move(line, 101);
  // Three zooms carry the flag and one name, so a single undo takes the view from 3 back to 0 and
  // stops at the LINE step, which a second undo takes back.
  for (double x : {1.0, 2.0, 3.0}) {
    Command(_T("ZOOM"), Unit::kJoinSameName);
    Move(view, x);
  }
  Undo();
  EXPECT_EQ(XOf(view), 0);
  EXPECT_EQ(XOf(line), 101);
  Undo();
  EXPECT_EQ(XOf(line), 100);

  // A single zoom after a command stops at its own boundary.
  undo->Clear();
  Command(_T("LINE"));
  Move(line, 102);
  Command(_T("ZOOM"), Unit::kJoinSameName);
  Move(view, 4);
  Undo();
  EXPECT_EQ(XOf(view), 0);
  EXPECT_EQ(XOf(line), 102);
}

TEST_F(KvUndoTest, FlaggedStepsJoinAcrossABatchFile) {
  const QyDbObjectId view = AddThing(0);
  std::vector<QyDbObjectId> things;
  {
    // Adding the things is kept out of the undo store, so the units that count towards the batch
    // limit come from the commands below alone.
    CNoRecordUndoManager quiet(undo, true);
    for (int i = 0; i < 1000; ++i) things.push_back(AddThing(i));
  }
  Command(_T("ZOOM"), Unit::kJoinSameName);
  Move(view, 1);
  // A thousand changes push the first zoom's boundary into a batch file.
  for (const QyDbObjectId& id : things) Move(id, -1);
  Command(_T("ZOOM"), Unit::kJoinSameName);
  Move(view, 2);
  auto* files = static_cast<KvUndoDataTempFile*>(undo->UndoData());
  ASSERT_FALSE(files->batchFiles().empty());
  Undo();
  EXPECT_EQ(XOf(view), 0);
  // The moves of the things lie between the two zoom boundaries, so joining the two steps takes
  // these back as well, those in the batch files included.
  EXPECT_EQ(XOf(things[0]), 0);
  EXPECT_EQ(XOf(things[999]), 999);
  EXPECT_TRUE(undo->UndoDataIsEmpty());
}

#ifndef KV_SERVER_FAMILY
TEST_F(KvUndoTest, UndoBackReturnsToTheMark) {
  const QyDbObjectId id = AddThing(1);
  undo->Clear();
  undo->UndoMark();
  EXPECT_EQ(undo->MarkDepth(), 1);
  Move(id, 5);
  // No redo while a mark is open.
  EXPECT_TRUE(undo->RedoDataIsEmpty());
  undo->UndoBack();
  EXPECT_EQ(XOf(id), 1);
  EXPECT_EQ(undo->MarkDepth(), 0);
  EXPECT_FALSE(undo->RedoDataIsEmpty());
  undo->RedoCmd();
  EXPECT_EQ(XOf(id), 5);
}

TEST_F(KvUndoTest, RedoDoesNothingWhileAMarkIsOpen) {
  const QyDbObjectId id = AddThing(1);
  Command(_T("MOVE"));
  Move(id, 5);
  undo->UndoCmd(false);
  undo->UndoMark();
  undo->RedoCmd();
  EXPECT_EQ(XOf(id), 1);
  undo->Clear();
  EXPECT_EQ(undo->MarkDepth(), 0);
}
#endif

TEST_F(KvUndoTest, TheThousandthUnitWritesFiveBatchFilesAndUndoReadsThemBack) {
  std::vector<QyDbObjectId> things;
  {
    CNoRecordUndoManager quiet(undo, true);
    for (int i = 0; i < 999; ++i) things.push_back(AddThing(i));
  }
  Command(_T("MOVE"));
  for (const QyDbObjectId& id : things) Move(id, -1);
  // The boundary and 999 edits: the thousandth unit spilled five batches of 151.
  auto* files = static_cast<KvUndoDataTempFile*>(undo->UndoData());
  ASSERT_EQ(files->batchFiles().size(), 5u);
  EXPECT_EQ(UnitCount(), 245u);
  struct stat st {};
  ASSERT_EQ(::stat(files->folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  for (const auto& file : files->batchFiles()) {
    ASSERT_EQ(::lstat(file.path.c_str(), &st), 0) << file.path;
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
  }
  const std::string newest = files->batchFiles().back().path;
  // The command's boundary is the oldest unit, in the first batch, so one undo has to read back
  // the five files.
  Undo();
  for (size_t i = 0; i < things.size(); ++i) ASSERT_EQ(XOf(things[i]), static_cast<double>(i));
  EXPECT_TRUE(files->batchFiles().empty());
  EXPECT_NE(::stat(newest.c_str(), &st), 0);
  EXPECT_EQ(files->refusedFiles(), 0);
}

TEST_F(KvUndoTest, AnErasedAndDeletedObjectComesBackIntoTheControllersDatabase) {
  // Another document is active: the object must still come back where it was.
  auto other = MakeDatabase(false);
  // An optional lets the other drawing stop being active halfway through the test, once the undo
  // is done.
  std::optional<ActiveDrawing> document;
  document.emplace(other.get());

  const QyDbObjectId id = AddThing(3);
  {
    QyDbObjectPointer<UndoTestThing> thing(id, QyDb::kForWrite);
    ASSERT_EQ(thing.openStatus(), Qycore::eOk);
    thing->setCount(42);
  }
  undo->Clear();
  Command(_T("ERASE"));
  {
    QyDbObject* thing = nullptr;
    ASSERT_EQ(Kv::qydbOpenQyDbObject(thing, id, QyDb::kForWrite), Qycore::eOk);
    thing->erase(true);
    // Set after the erase and before the close, this flag makes the close delete the object
    // itself, so undo cannot simply unerase it and has to build it again from its recorded state.
    id.record()->flags |= KvIdFlag::kDeleteAtClose;
    thing->close();
  }
  EXPECT_FALSE(id.isValid());
  Undo();
  document.reset();

  // The old id stopped being valid, so the object is looked for by its class. The cast gives null
  // for objects of other classes.
  auto findThing = [](QyDbDatabase* database) -> QyDbObjectId {
    KvIdList::Cursor cursor(*database->imp()->idStore(), true);
    for (cursor.toFirst(); !cursor.done(); cursor.stepForward())
      if (UndoTestThing::cast(cursor.current()->object) != nullptr) {
        QyDbObjectId found;
        found.setRecord(cursor.current());
        return found;
      }
    return QyDbObjectId();
  };
  const QyDbObjectId back = findThing(db.get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(back.database(), db.get());
  EXPECT_TRUE(findThing(other.get()).isNull());
  QyDbObjectPointer<UndoTestThing> thing(back, QyDb::kForRead);
  ASSERT_EQ(thing.openStatus(), Qycore::eOk);
  EXPECT_EQ(thing->count(), 42);
  EXPECT_EQ(thing->point().x, 3);
}

TEST_F(KvUndoTest, WithLimitedUndoTheOldestUnitsAreDropped) {
  // The database is made anew under the option, and the controller pointer is fetched again
  // because the old controller went with the old database.
  db.reset();
  Kv::SetLimitedUndo(true);
  db = MakeDatabase(true);
  undo = db->imp()->UndoController();
  EXPECT_EQ(undo->UndoData()->limit(), KvUndoDataTempMem::kLimit);
  const QyDbObjectId id = AddThing(1);
  undo->Clear();
  Command(_T("FIRST"));
  Move(id, 2);
  // The five thousandth unit.
  for (int i = 0; i < 4998; ++i) Command(_T("EMPTY"));
  // Boundary, move and 4998 empty commands make 5000 units, at which point the oldest 4681 are
  // dropped, the move among them; x therefore stays 2 after the undo.
  EXPECT_EQ(UnitCount(), 319u);
  Undo();
  // The change lay among the dropped units.
  EXPECT_EQ(XOf(id), 2);
}

TEST_F(KvUndoTest, NoRecordScopeClearsWhenAskedAndPutsRecordingBack) {
  const QyDbObjectId id = AddThing(1);
  ASSERT_FALSE(undo->UndoDataIsEmpty());
  {
    // With false, the unit from the addition stays and the move inside the scope adds none, so the
    // count is 1; with true, the scope empties the store on entry.
    CNoRecordUndoManager quiet(undo, false);
    EXPECT_FALSE(undo->IsRecordUndo());
    Move(id, 4);
  }
  EXPECT_TRUE(undo->IsRecordUndo());
  EXPECT_EQ(UnitCount(), 1u);
  {
    CNoRecordUndoManager quiet(undo, true);
    EXPECT_TRUE(undo->UndoDataIsEmpty());
  }
  // PopData drops the newest unit.
  Command(_T("MOVE"));
  Move(id, 6);
  undo->PopData();
  EXPECT_EQ(UnitCount(), 1u);
  EXPECT_EQ(undo->UndoData()->units().back()->kind, Unit::kBoundary);
}
// Undo and redo of a layer's rename, erase and addition bring back the names it is found by.
TEST_F(KvUndoTest, UndoAndRedoKeepTheNamesLayersAreFoundBy) {
  auto lookUp = [this](LPCTSTR name, QyDbObjectId& id) {
    QyDbSymbolTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, QyDb::kForRead), Qycore::eOk);
    const Qycore::ErrorStatus status = layers->getAt(name, id);
    layers->close();
    return status;
  };
  auto rename = [](const QyDbObjectId& id, LPCTSTR name) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    EXPECT_EQ(layer->setName(name), Qycore::eOk);
  };
  Command(_T("ADD"));
  QyDbObjectId id;
  {
    QyDbSymbolTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, QyDb::kForWrite), Qycore::eOk);
    auto* layer = new QyDbLayerTableRecord();
    layer->setName(_T("Walls"));
    ASSERT_EQ(layers->add(id, layer), Qycore::eOk);
    layer->close();
    layers->close();
  }
  Command(_T("RENAME"));
  rename(id, _T("Doors"));
  Command(_T("ERASE"));
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    EXPECT_EQ(layer->erase(), Qycore::eOk);
  }
  QyDbObjectId found;
  // An erased layer is still known by its name, which is why the lookup answers eWasErased here
  // and eKeyNotFound for a name that is gone. Upper and lower case do not matter.
  EXPECT_EQ(lookUp(_T("doors"), found), Qycore::eWasErased);

  Undo();  // the erase
  EXPECT_EQ(lookUp(_T("DOORS"), found), Qycore::eOk);
  EXPECT_EQ(found, id);
  Undo();  // the rename
  EXPECT_EQ(lookUp(_T("doors"), found), Qycore::eKeyNotFound);
  EXPECT_EQ(lookUp(_T("wALLS"), found), Qycore::eOk);
  EXPECT_EQ(found, id);
  Undo();  // the addition
  EXPECT_EQ(lookUp(_T("walls"), found), Qycore::eWasErased);

  // The first redo brings the layer back as Walls, the second renames it, so Walls is then unknown
  // and Doors leads to the same id.
  undo->RedoCmd();
  EXPECT_EQ(lookUp(_T("walls"), found), Qycore::eOk);
  undo->RedoCmd();
  EXPECT_EQ(lookUp(_T("walls"), found), Qycore::eKeyNotFound);
  EXPECT_EQ(lookUp(_T("Doors"), found), Qycore::eOk);
  EXPECT_EQ(found, id);
  // A new name once the old one is free again.
  rename(id, _T("Walls"));
  EXPECT_EQ(lookUp(_T("doors"), found), Qycore::eKeyNotFound);
  EXPECT_EQ(lookUp(_T("walls"), found), Qycore::eOk);
}
}  // namespace
