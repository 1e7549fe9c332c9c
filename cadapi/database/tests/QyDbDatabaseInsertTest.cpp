// Insert, merge and paste of a source database: what each does with tables, named, anonymous
// and layout blocks, the receiving block and the current space, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>
#include <vector>

#include "cadapi/database/KvArxOptions.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabaseShells.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbTextStyleTable.h"
#include "cadapi/database/tests/CloneTestSupport.h"
#include "cadapi/database/tests/UndoTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

// Brings a source database into a destination by insert, merge and paste, then checks where
// everything landed by comparing the integer values that the test items carry. CloneTest supplies
// the two databases; the helpers here prepare tables and read block contents and names back after
// each call. The merge, paste and transform tests are compiled when KV_SERVER_FAMILY is not
// defined. A derived fixture at the end replaces both databases with fresh ones whose destination
// records undo, and sends each road through the same history of commands.
class DatabaseInsert : public CloneTest {
 protected:
  // The family's insert: the server family has no extension-dictionary argument.
  Qycore::ErrorStatus Insert(QyDbObjectId& blockId, LPCTSTR name, bool redefine) {
#ifdef KV_SERVER_FAMILY
    return destination->insert(blockId, name, source.get(), true, redefine);
#else
    return destination->insert(blockId, name, source.get(), true, redefine, false);
#endif
  }
  // The values come in the order in which the block yields its entities. Tests that expect more
  // than one value sort the result first, so the order is not part of what they promise.
  std::vector<int32_t> Values(const QyDbObjectId& block) {
    std::vector<int32_t> values;
    for (const QyDbObjectId& id : Entities(block)) values.push_back(ValueOf(id));
    return values;
  }
  // add leaves the record open, so the record and the table opened for write are both closed here.
  // A table still open for write would turn away the opens that Insert and Has make later.
  QyDbObjectId AddDimStyle(QyDbDatabase* db, LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbDimStyleTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // The closing order is the same as for dimension styles: the record first, then its table.
  QyDbObjectId AddTextStyle(QyDbDatabase* db, LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, QyDb::kForWrite), Qycore::eOk);
    auto* record = new QyDbTextStyleTableRecord();
    record->setName(name);
    QyDbObjectId id;
    EXPECT_EQ(table->add(id, record), Qycore::eOk);
    record->close();
    table->close();
    return id;
  }
  // Taking the getter as a member pointer lets one helper serve the layer, text style, linetype
  // and dimension style tables. A table that cannot be opened counts as not holding the name.
  bool Has(QyDbDatabase* db,
           Qycore::ErrorStatus (QyDbDatabase::*get)(QyDbSymbolTable*&, QyDb::OpenMode),
           LPCTSTR name) {
    QyDbSymbolTable* table = nullptr;
    if ((db->*get)(table, QyDb::kForRead) != Qycore::eOk) return false;
    const bool found = table->has(name);
    table->close();
    return found;
  }
  // The names of the block table, upper-cased.
  std::set<CString> BlockNames(QyDbDatabase* db) {
    std::set<CString> names;
    QyDbSymbolTable* table = nullptr;
    if (db->getBlockTable(table, QyDb::kForRead) != Qycore::eOk) return names;
    QyDbSymbolTableIterator* it = nullptr;
    table->newIterator(it, true, false);
    for (; !it->done(); it->step(true, false)) {
      QyDbObjectId id;
      it->getRecordId(id);
      CString name = NameOf(id);
      // Block names match without regard to case ("Door" in a source meets "DOOR" in a
      // destination), so sets taken before and after a call are compared in one case.
      name.MakeUpper();
      names.insert(name);
    }
    // newIterator hands the iterator over to the caller, who deletes it while the table is still
    // open.
    delete it;
    table->close();
    return names;
  }
  void EraseLayoutDictionary(QyDbDatabase* db) {
    // The pointer closes the dictionary at the end of this helper, so the calls that follow meet
    // an erased dictionary and not one that is still open for write.
    QyDbObjectPointer<QyDbObject> dictionary(db->layoutDictionaryId(), QyDb::kForWrite);
    ASSERT_EQ(dictionary.openStatus(), Qycore::eOk);
    dictionary->erase(true);
  }
};

TEST_F(DatabaseInsert, RefusesItsOwnDatabaseAndADestinationWithoutLayouts) {
  QyDbObjectId id;
#ifdef KV_SERVER_FAMILY
  // The refusal of the database itself is tested while its layouts are still there. After the
  // dictionary is erased there would be two reasons to refuse, and the status would no longer show
  // which one was found.
  EXPECT_EQ(destination->insert(id, "B", destination.get(), true, false), Qycore::eInvalidInput);
#else
  EXPECT_EQ(destination->insert(id, L"B", destination.get(), true, false, false),
            Qycore::eInvalidInput);
  EXPECT_EQ(destination->Marge(destination.get()), Qycore::eInvalidInput);
  QyArray<QyDbObjectId> pasted;
  EXPECT_EQ(destination->imp()->Paste(destination.get(), pasted), Qycore::eInvalidInput);
#endif
  // This layer exists in the source alone and serves as a probe: had a refused call already begun
  // to merge tables, the layer would turn up in the destination.
  AddLayer(source.get(), _T("Untouched"), 4);
  EraseLayoutDictionary(destination.get());
  EXPECT_EQ(Insert(id, _T("B"), false), Qycore::eNotApplicable);
#ifndef KV_SERVER_FAMILY
  EXPECT_EQ(destination->Marge(source.get()), Qycore::eNotApplicable);
#endif
  // Refused before anything changed.
  EXPECT_TRUE(LayerId(destination.get(), _T("Untouched")).isNull());
}

TEST_F(DatabaseInsert, WithoutANameEverythingButTheModelSpaceArrives) {
  AddLayer(source.get(), _T("L1"), 3);
  AddTextStyle(source.get(), _T("TS1"));
  AddLinetype(source.get(), _T("LT1"), _T("x"));
  AddDimStyle(source.get(), _T("DS1"));
  const QyDbObjectId named = AddBlock(source.get(), _T("Door"));
  AddItem(source.get(), 5, QyDbObjectId(), QyDbObjectId(), named);
  // This is the one item that must stay behind: without a block name there is nothing to receive
  // the source's model space.
  AddItem(source.get(), 1);
  // Ids are kept here, not values, so that an entity replaced by an equal one would be noticed as
  // well as one added or removed.
  const std::vector<QyDbObjectId> before = Entities(destination->modelSpace());
  QyDbObjectId id;
  // The id starts out non-null, so that finding it null afterwards proves the call reset it and
  // did not merely leave it alone.
  id.setFromOldId(1);
  EXPECT_EQ(Insert(id, _T(""), false), Qycore::eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(Has(destination.get(), &QyDbDatabase::getLayerTable, _T("L1")));
  EXPECT_TRUE(Has(destination.get(), &QyDbDatabase::getTextStyleTable, _T("TS1")));
  EXPECT_TRUE(Has(destination.get(), &QyDbDatabase::getLinetypeTable, _T("LT1")));
  EXPECT_TRUE(Has(destination.get(), &QyDbDatabase::getDimStyleTable, _T("DS1")));
  EXPECT_EQ(Values(BlockId(destination.get(), _T("Door"))), std::vector<int32_t>{5});
  EXPECT_EQ(Entities(destination->modelSpace()), before);
}

TEST_F(DatabaseInsert, ANameInUseIsEmptiedAndRefilledWhateverTheRedefineArgumentSays) {
  for (bool redefine : {false, true}) {
    // gtest runs SetUp once per test, not once per loop round, so it is called again here to
    // prepare the state for each value of redefine.
    SetUp();
    AddItem(source.get(), 1);
    AddItem(source.get(), 2);
    source->setInsbase(QyGePoint3d(4, 5, 0));
    const QyDbObjectId target = AddBlock(destination.get(), _T("Part"));
    AddItem(destination.get(), 99, QyDbObjectId(), QyDbObjectId(), target);
    QyDbObjectId id;
    EXPECT_EQ(Insert(id, _T("Part"), redefine), Qycore::eOk);
    // The block keeps its id, so whatever refers to it by id now shows the new contents. The old
    // item 99 is gone, and items 1 and 2 from the source's model space take its place.
    EXPECT_EQ(id, target);
    std::vector<int32_t> values = Values(target);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int32_t>{1, 2}));
    QyDbObjectPointer<QyDbBlockTableRecord> block(target, QyDb::kForRead);
    // The source's insertion base becomes the origin of the receiving block, here (4, 5, 0), also
    // when the block existed before.
    EXPECT_EQ(block->origin(), QyGePoint3d(4, 5, 0));
  }
}

TEST_F(DatabaseInsert, AnErasedBlockOfTheNameIsBroughtBackAndRefilled) {
  AddItem(source.get(), 3);
  const QyDbObjectId target = AddBlock(destination.get(), _T("PART"));
  AddItem(destination.get(), 99, QyDbObjectId(), QyDbObjectId(), target);
  {
    // The scope closes the block again before Insert runs, which has to reopen the erased record
    // to bring it back.
    QyDbObjectPointer<QyDbBlockTableRecord> block(target, QyDb::kForWrite);
    ASSERT_EQ(block->erase(true), Qycore::eOk);
  }
  QyDbObjectId id;
  ASSERT_EQ(Insert(id, _T("PART"), false), Qycore::eOk);
  // The same id, no longer erased, shows that the old record was revived; a second record under
  // the same name would have another id. Its former item 99 does not come back with it.
  EXPECT_EQ(id, target);
  EXPECT_FALSE(target.isErased());
  EXPECT_EQ(Values(target), std::vector<int32_t>{3});
}

TEST_F(DatabaseInsert, ASourceBlockWithTheRequestedNameStepsAsideSoBothArrive) {
  const QyDbObjectId sourcePart = AddBlock(source.get(), _T("Part"));
  AddItem(source.get(), 7, QyDbObjectId(), QyDbObjectId(), sourcePart);
  AddItem(source.get(), 1);
  QyDbObjectId id;
  ASSERT_EQ(Insert(id, _T("Part"), false), Qycore::eOk);
  // The requested name goes to the block made from the model space, which holds item 1. The
  // source's own "Part", holding item 7, has to be looked for elsewhere.
  EXPECT_EQ(Values(id), std::vector<int32_t>{1});
  // The source ends as it was; its block arrived under a generated anonymous name.
  EXPECT_EQ(NameOf(sourcePart), CString(_T("Part")));
  // The name stored in the record and the lookup through the table are checked separately, since
  // both must lead back to the same block in the source.
  EXPECT_EQ(BlockId(source.get(), _T("Part")), sourcePart);
  int arrived = 0;
  // The number in the generated name is not fixed here, so the block is recognised by its
  // contents: a name beginning with *U and exactly the value 7. The count must be one, which also
  // rules out a second copy.
  for (const CString& name : BlockNames(destination.get()))
    if (name.Left(2) == _T("*U") &&
        Values(BlockId(destination.get(), name.GetString())) == std::vector<int32_t>{7})
      ++arrived;
  EXPECT_EQ(arrived, 1);
}

TEST_F(DatabaseInsert, NamedBlocksAreKeptOrRedefinedAndAnonymousOnesArriveUnderNewNames) {
  struct Row {
    bool redefine;
    std::vector<int32_t> door;
  };
  // The destination's DOOR holds 50 and the source's Door holds 10. Without redefine the 50 stays;
  // with it the 10 replaces it inside the same record, because the check goes through the id of
  // the old block.
  for (const Row& row : {Row{false, {50}}, Row{true, {10}}}) {
    SetUp();
    const QyDbObjectId door = AddBlock(source.get(), _T("Door"));
    AddItem(source.get(), 10, QyDbObjectId(), QyDbObjectId(), door);
    const QyDbObjectId anonymous = AddBlock(source.get(), _T("*U2"));
    AddItem(source.get(), 20, QyDbObjectId(), QyDbObjectId(), anonymous);
    const QyDbObjectId destDoor = AddBlock(destination.get(), _T("DOOR"));
    AddItem(destination.get(), 50, QyDbObjectId(), QyDbObjectId(), destDoor);
    const QyDbObjectId destAnonymous = AddBlock(destination.get(), _T("*U2"));
    AddItem(destination.get(), 60, QyDbObjectId(), QyDbObjectId(), destAnonymous);
    QyDbObjectId id;
    ASSERT_EQ(Insert(id, _T("Whole"), row.redefine), Qycore::eOk);
    EXPECT_EQ(Values(destDoor), row.door);
    EXPECT_EQ(Values(destAnonymous), std::vector<int32_t>{60});
    // The name *U2 is taken in the destination, so the source's anonymous block arrives as *U3
    // with its 20. This holds for both values of redefine, which governs named blocks and does not
    // touch the 60 in the old *U2.
    EXPECT_EQ(Values(BlockId(destination.get(), _T("*U3"))), std::vector<int32_t>{20});
  }
}

TEST_F(DatabaseInsert, ALayoutBlockNameIsRefusedAndTheLayoutKeepsItsEntities) {
  // Both model spaces hold an item, so a call that went ahead by mistake would show itself by a
  // missing 42 or by a 1 beside it.
  AddItem(source.get(), 1);
  AddItem(destination.get(), 42);
  QyDbObjectId id;
  EXPECT_EQ(Insert(id, _T("*MODEL_SPACE"), false), Qycore::eInvalidInput);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(Values(destination->modelSpace()), std::vector<int32_t>{42});
}

TEST_F(DatabaseInsert, EntitiesFollowTheDestinationLayerOfTheSameName) {
  const QyDbObjectId sourceLayer = AddLayer(source.get(), _T("Walls"), 1);
  const QyDbObjectId destLayer = AddLayer(destination.get(), _T("WALLS"), 6);
  const QyDbObjectId onLayer = AddItem(source.get(), 1, sourceLayer);
  (void)onLayer;
  QyDbObjectId id;
  ASSERT_EQ(Insert(id, _T("Blk"), false), Qycore::eOk);
  const std::vector<QyDbObjectId> made = Entities(id);
  // This must be an ASSERT, since made[0] is read next.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(LayerOf(made[0]), destLayer);
  QyDbObjectPointer<QyDbLayerTableRecord> layer(destLayer, QyDb::kForRead);
  // The colours 1 and 6 tell the two layers apart. The entity changes over to the destination's
  // layer, and that layer keeps its own colour instead of taking the source's.
  EXPECT_EQ(layer->color().colorIndex(), 6);
}

#ifndef KV_SERVER_FAMILY
TEST_F(DatabaseInsert, TheTransformFormNamesTheBlockWithAnUpperCaseGuidAndMovesTheBase) {
  AddItem(source.get(), 1);
  source->setInsbase(QyGePoint3d(1, 2, 0));
  // The block's name cannot be known beforehand, so it is found as the one name that the table did
  // not hold before the call.
  const std::set<CString> before = BlockNames(destination.get());
  EXPECT_EQ(destination->insert(QyGeMatrix3d::translation(QyGeVector3d(10, 0, 0)), source.get()),
            Qycore::eOk);
  // The transform is applied to the source's own insertion base, which stays changed after the
  // call: (1, 2, 0) moved by (10, 0, 0) gives (11, 2, 0). The new block takes that point as its
  // origin.
  EXPECT_EQ(source->insbase(), QyGePoint3d(11, 2, 0));
  std::vector<CString> added;
  for (const CString& name : BlockNames(destination.get()))
    if (before.count(name) == 0) added.push_back(name);
  ASSERT_EQ(added.size(), 1u);
  const QyDbObjectId block = BlockId(destination.get(), added[0].GetString());
  // The name is read from the record because the names in the set were upper-cased and could not
  // reveal a lower-case digit.
  const CString name = NameOf(block);
  ASSERT_EQ(name.GetLength(), 36);
  for (int i = 0; i < 36; ++i) {
    const wchar_t c = name[i];
    // The text is grouped 8-4-4-4-12, which puts the hyphens at 8, 13, 18 and 23 and makes 36
    // characters. iswxdigit accepts a to f as well, so lower case is excluded by a test of its
    // own.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(c, L'-');
    else
      EXPECT_TRUE(std::iswxdigit(c) && !std::iswlower(c)) << i;
  }
  EXPECT_EQ(Values(block), std::vector<int32_t>{1});
  QyDbObjectPointer<QyDbBlockTableRecord> record(block, QyDb::kForRead);
  EXPECT_EQ(record->origin(), QyGePoint3d(11, 2, 0));
}

TEST_F(DatabaseInsert, MergeAddsModelSpaceEntitiesAndKeepsNamedBlocks) {
  AddItem(source.get(), 1);
  const QyDbObjectId door = AddBlock(source.get(), _T("Door"));
  AddItem(source.get(), 10, QyDbObjectId(), QyDbObjectId(), door);
  const QyDbObjectId fresh = AddBlock(source.get(), _T("Window"));
  AddItem(source.get(), 30, QyDbObjectId(), QyDbObjectId(), fresh);
  const QyDbObjectId anonymous = AddBlock(source.get(), _T("*U1"));
  AddItem(source.get(), 20, QyDbObjectId(), QyDbObjectId(), anonymous);
  AddItem(destination.get(), 2);
  const QyDbObjectId destDoor = AddBlock(destination.get(), _T("Door"));
  AddItem(destination.get(), 50, QyDbObjectId(), QyDbObjectId(), destDoor);
  const QyDbObjectId destAnonymous = AddBlock(destination.get(), _T("*U1"));
  EXPECT_EQ(destination->Marge(source.get()), Qycore::eOk);
  std::vector<int32_t> model = Values(destination->modelSpace());
  std::sort(model.begin(), model.end());
  EXPECT_EQ(model, (std::vector<int32_t>{1, 2}));
  // A merge has no redefine argument: for a name in use the destination's block wins, so Door
  // keeps 50 and the source's 10 does not arrive.
  EXPECT_EQ(Values(destDoor), std::vector<int32_t>{50});
  EXPECT_EQ(Values(BlockId(destination.get(), _T("Window"))), std::vector<int32_t>{30});
  // An empty anonymous block still occupies its name. The source's *U1 is not poured into it but
  // arrives as *U2.
  EXPECT_TRUE(Entities(destAnonymous).empty());
  EXPECT_EQ(Values(BlockId(destination.get(), _T("*U2"))), std::vector<int32_t>{20});
}

TEST_F(DatabaseInsert, MergeWithATransformMovesModelSpaceEntitiesButNotBlockContents) {
  AddItem(source.get(), 1);
  const QyDbObjectId door = AddBlock(source.get(), _T("Door"));
  AddItem(source.get(), 10, QyDbObjectId(), QyDbObjectId(), door);
  // The move concerns what lands directly in the model space. Block contents are placed through
  // references, so moving them too would shift a moved reference's picture twice.
  const QyGeMatrix3d move = QyGeMatrix3d::translation(QyGeVector3d(3, 4, 0));
  EXPECT_EQ(destination->Marge(source.get(), &move), Qycore::eOk);
  const std::vector<QyDbObjectId> model = Entities(destination->modelSpace());
  ASSERT_EQ(model.size(), 1u);
  const std::vector<QyDbObjectId> inDoor = Entities(BlockId(destination.get(), _T("Door")));
  ASSERT_EQ(inDoor.size(), 1u);
  QyDbObjectPointer<CloneTestItem> moved(model[0], QyDb::kForRead);
  QyDbObjectPointer<CloneTestItem> kept(inDoor[0], QyDb::kForRead);
  EXPECT_EQ(moved->position(), QyGePoint3d(3, 4, 0));
  EXPECT_EQ(kept->position(), QyGePoint3d(0, 0, 0));
}

TEST_F(DatabaseInsert, PasteLandsInTheCurrentPaperSpaceAndUsesExistingAnonymousBlocks) {
  const QyDbObjectId sourceLayer = AddLayer(source.get(), _T("Notes"), 2);
  // The source's model space gets three items: 8, which is held open during the paste, 1 on a
  // layer of its own, and 2, which refers to 8.
  const QyDbObjectId held = AddItem(source.get(), 8);
  AddItem(source.get(), 1, sourceLayer);
  const QyDbObjectId second = AddItem(source.get(), 2, QyDbObjectId(), held);
  const QyDbObjectId anonymous = AddBlock(source.get(), _T("*U4"));
  AddItem(source.get(), 20, QyDbObjectId(), QyDbObjectId(), anonymous);
  const QyDbObjectId destAnonymous = AddBlock(destination.get(), _T("*U4"));
  AddItem(destination.get(), 60, QyDbObjectId(), QyDbObjectId(), destAnonymous);
  // A paper-space layout made current.
  const QyDbObjectId paper = AddBlock(destination.get(), _T("*Paper_Space"));
  {
    QyDbDictionary* layouts = nullptr;
    ASSERT_EQ(destination->getLayoutDictionary(layouts, QyDb::kForWrite), Qycore::eOk);
    auto* layout = new QyDbLayout();
    layout->setLayoutName(_T("Sheet"));
    layout->setBlockTableRecordId(paper);
    QyDbObjectId layoutId;
    ASSERT_EQ(layouts->setAt(_T("Sheet"), layout, layoutId), Qycore::eOk);
    layout->close();
    layouts->close();
    // Paste finds its target through the current layout: the layout names the block table record,
    // and the entities go there and not into the model space.
    destination->imp()->SysVar().SetCurLayoutId(layoutId);
  }
  QyArray<QyDbObjectId> pasted;
  // The array starts with a stray null id. The length of 2 checked below shows that Paste clears
  // the array before filling it.
  pasted.append(QyDbObjectId());
  {
    // Held open, the item `second` references cannot come along; its reference becomes null.
    QyDbObjectPointer<QyDbObject> busy(held, QyDb::kForWrite);
    EXPECT_EQ(destination->imp()->Paste(source.get(), pasted), Qycore::eOk);
  }
  const std::vector<QyDbObjectId> onPaper = Entities(paper);
  ASSERT_EQ(pasted.length(), 2);
  // Of the three source items the held one is left out without failing the call, so two arrive,
  // and the returned ids are exactly those of the new entities.
  EXPECT_EQ(onPaper.size(), 2u);
  for (const QyDbObjectId& id : pasted) {
    EXPECT_NE(std::find(onPaper.begin(), onPaper.end(), id), onPaper.end());
    if (ValueOf(id) == 1) {
      EXPECT_EQ(LayerOf(id), LayerId(destination.get(), _T("Notes")));
    }
  }
  for (const QyDbObjectId& id : onPaper)
    if (ValueOf(id) == 2) {
      // The reference must not keep pointing at the item in the source, which belongs to another
      // database.
      EXPECT_TRUE(ReferenceOf(id).isNull());
    }
  (void)second;
  // Here paste differs from insert and merge: an anonymous name already in use keeps the
  // destination's block, and the source's block is not given a new name such as *U5.
  EXPECT_EQ(Values(destAnonymous), std::vector<int32_t>{60});
  EXPECT_TRUE(BlockId(destination.get(), _T("*U5")).isNull());
}

TEST_F(DatabaseInsert, PasteWithoutACurrentSpaceGives430AfterTheTablesMerged) {
  AddLayer(source.get(), _T("Early"), 2);
  AddItem(source.get(), 1);
  destination->imp()->SysVar().SetCurLayoutId(QyDbObjectId());
  QyArray<QyDbObjectId> pasted;
  EXPECT_EQ(destination->imp()->Paste(source.get(), pasted), Qycore::eNoCurrentSpace);
  EXPECT_TRUE(pasted.isEmpty());
  // The layer has arrived although the call failed, so this status does not mean that the
  // destination is unchanged.
  EXPECT_FALSE(LayerId(destination.get(), _T("Early")).isNull());
  // Nothing to paste: 3.
  QyDbDatabase empty;
  // The roles are turned round here: source is the receiver, and the database without any entities
  // is what would be pasted.
  EXPECT_EQ(source->imp()->Paste(&empty, pasted), Qycore::eInvalidInput);
}
#endif

// A destination that records undo, as a document's database does.
class DatabaseInsertUndo : public DatabaseInsert {
 protected:
  // A fresh source and a fresh destination that records.
  void Fresh() {
    source = std::make_unique<QyDbDatabase>();
    // The switch is global, so its former value is put back as soon as the destination exists. The
    // source is built before the change and so outside of it.
    const bool saved = Kv::IsEnableUndo();
    Kv::SetIsEnableUndo(true);
    {
      CSetEnableRecordUndo scope;
      destination = std::make_unique<QyDbDatabase>();
    }
    Kv::SetIsEnableUndo(saved);
    // The pointer belongs with the destination just made and has to be fetched anew on each call,
    // because the assignment above has destroyed the previous database.
    undo = destination->imp()->UndoController();
  }
  // Marks the start of a command; the changes made until the next mark are taken back together by
  // one Undo.
  void Command(LPCTSTR name) {
#ifdef KV_SERVER_FAMILY
    undo->InCmdFlag(KvStringA(name), 0);
#else
    undo->InCmdFlag(name, 0);
#endif
  }
  void Undo() {
#ifdef KV_SERVER_FAMILY
    undo->UndoCmd();
#else
    undo->UndoCmd(false);
#endif
  }
  std::vector<int32_t> ModelValues() {
    std::vector<int32_t> values = Values(destination->modelSpace());
    std::sort(values.begin(), values.end());
    return values;
  }

  UndoTempFolderScope temp;
  KvUndo* undo = nullptr;
};

enum class Road { kInsert, kMerge, kPaste };

struct UndoCase {
  const char* name;
  Road road;
  // What the road leaves in the destination's model space (beside the 2 and 3 from before).
  std::vector<int32_t> modelAfter;
};

// Insert and paste are recorded like any change and undo as one command; a merge empties the
// destination's undo and redo first and records nothing, so undo has nothing left to take back.
TEST_F(DatabaseInsertUndo, InsertAndPasteAreUndoneWhileAMergeLeavesNoHistory) {
  // An insert puts the source's item 1 into the block "Drop", so the model space keeps 2 and 3.
  // Merge and paste add the 1 to the model space itself.
  const UndoCase cases[] = {
      {"insert", Road::kInsert, {2, 3}},
#ifndef KV_SERVER_FAMILY
      {"merge", Road::kMerge, {1, 2, 3}},
      {"paste", Road::kPaste, {1, 2, 3}},
#endif
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ASSERT_NE(undo, nullptr);
    ASSERT_TRUE(undo->IsRecordUndo());
    AddItem(source.get(), 1);
    const QyDbObjectId door = AddBlock(source.get(), _T("Door"));
    AddItem(source.get(), 10, QyDbObjectId(), QyDbObjectId(), door);
    // History before: one command to undo and one undone command to redo.
    Command(_T("FIRST"));
    AddItem(destination.get(), 2);
    Command(_T("SECOND"));
    AddItem(destination.get(), 3);
    Command(_T("THIRD"));
    AddItem(destination.get(), 4);
    // Takes back THIRD and with it item 4, which leaves something to redo. Without this step the
    // later check for an empty redo history would prove nothing.
    Undo();
    ASSERT_FALSE(undo->RedoDataIsEmpty());

    Command(_T("BRING"));
    QyDbObjectId block;
    QyArray<QyDbObjectId> pasted;
    switch (c.road) {
      case Road::kInsert:
        ASSERT_EQ(Insert(block, _T("Drop"), false), Qycore::eOk);
        break;
#ifndef KV_SERVER_FAMILY
      case Road::kMerge:
        ASSERT_EQ(destination->Marge(source.get()), Qycore::eOk);
        break;
      case Road::kPaste:
        ASSERT_EQ(destination->imp()->Paste(source.get(), pasted), Qycore::eOk);
        break;
#endif
      // In the server family the cases for merge and paste are not compiled, so the remaining
      // values of the enum end up here.
      default:
        break;
    }
    EXPECT_EQ(ModelValues(), c.modelAfter);
    const QyDbObjectId arrived = BlockId(destination.get(), _T("Door"));
    ASSERT_FALSE(arrived.isNull());
    EXPECT_TRUE(undo->IsRecordUndo());
    // The redo history is empty on all roads: a recorded change discards what could be redone, and
    // a merge clears it outright.
    EXPECT_TRUE(undo->RedoDataIsEmpty());
    if (c.road == Road::kMerge) {
      EXPECT_TRUE(undo->UndoDataIsEmpty());
      // With no history left this call must change nothing: item 1 and the block Door both stay.
      Undo();
      EXPECT_EQ(ModelValues(), c.modelAfter);
      EXPECT_FALSE(arrived.isErased());
      // Recording goes on after the merge.
      Command(_T("AFTER"));
      AddItem(destination.get(), 5);
      EXPECT_FALSE(undo->UndoDataIsEmpty());
      // One undo takes back AFTER with its item 5 and stops at the merge, so the merged state is
      // the new floor of the history.
      Undo();
      EXPECT_EQ(ModelValues(), c.modelAfter);
    } else {
      ASSERT_FALSE(undo->UndoDataIsEmpty());
      Undo();
      EXPECT_EQ(ModelValues(), (std::vector<int32_t>{2, 3}));
      // The id outlives the undo and reports its object as erased, which is why it can still be
      // asked here.
      EXPECT_TRUE(arrived.isErased());
      if (c.road == Road::kInsert) {
        EXPECT_TRUE(block.isErased());
      }
      // The command before is still there to undo.
      Undo();
      // The second undo takes back SECOND with its item 3 and leaves item 2 from FIRST.
      EXPECT_EQ(ModelValues(), std::vector<int32_t>{2});
    }
  }
}

}  // namespace
