// The id map and its iterator, the translation of references when the map ends, and the deep
// clone of symbol table records (layers with their linetypes, anonymous names, blocks with their
// entities) between and within databases.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLinetypeTable.h"
#include "cadapi/database/tests/CloneTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

namespace {

TEST(IdPair, DefaultAndFullConstructionAndCopy) {
  const QyDbIdPair empty;
  EXPECT_TRUE(empty.key().isNull());
  EXPECT_TRUE(empty.value().isNull());
  EXPECT_TRUE(empty.isCloned());
  EXPECT_TRUE(empty.isPrimary());
  EXPECT_TRUE(empty.isOwnerXlated());

  QyDbObjectId a;
  QyDbObjectId b;
  a.setFromOldId(0x1000);
  b.setFromOldId(0x2000);
  struct Row {
    bool cloned, primary, xlated;
  };
  for (const Row& row :
       {Row{true, false, false}, Row{false, true, false}, Row{false, false, true}}) {
    const QyDbIdPair pair(a, b, row.cloned, row.primary, row.xlated);
    QyDbIdPair copy;
    copy = pair;
    const QyDbIdPair constructed(copy);
    EXPECT_EQ(constructed.key(), a);
    EXPECT_EQ(constructed.value(), b);
    EXPECT_EQ(constructed.isCloned(), row.cloned);
    EXPECT_EQ(constructed.isPrimary(), row.primary);
    EXPECT_EQ(constructed.isOwnerXlated(), row.xlated);
  }
}

class IdMappingOps : public CloneTest {};

TEST_F(IdMappingOps, AssignKeepsTheFirstPairAndLookupsOfMissingKeysChangeNothing) {
  QyDbIdMapping mapping;
  const QyDbObjectId k = AddItem(source.get(), 1);
  const QyDbObjectId v1 = AddItem(destination.get(), 2);
  const QyDbObjectId v2 = AddItem(destination.get(), 3);
  EXPECT_EQ(mapping.assign(QyDbIdPair(k, v1, true, true, false)), Qycore::eOk);
  EXPECT_EQ(mapping.assign(QyDbIdPair(k, v2, false, false, true)), Qycore::eInvalidInput);
  QyDbIdPair found(k, QyDbObjectId(), false, false, true);
  ASSERT_TRUE(mapping.compute(found));
  EXPECT_EQ(found.value(), v1);
  EXPECT_TRUE(found.isCloned());
  EXPECT_TRUE(found.isPrimary());
  EXPECT_FALSE(found.isOwnerXlated());

  QyDbIdPair missing(v2, v1, false, false, false);
  EXPECT_FALSE(mapping.compute(missing));
  EXPECT_EQ(missing.value(), v1);
  EXPECT_FALSE(mapping.change(QyDbIdPair(v2, v2, true)));
  EXPECT_FALSE(mapping.del(v2));
  EXPECT_TRUE(mapping.getValue(v2).isNull());
  EXPECT_EQ(mapping.copyFrom(&mapping), Qycore::eNotApplicable);
  EXPECT_EQ(mapping.deepCloneContext(), 0u);
  EXPECT_EQ(mapping.duplicateRecordCloning(), 0u);

  EXPECT_TRUE(mapping.change(QyDbIdPair(k, v2, false, false, true)));
  EXPECT_EQ(mapping.getValue(k), v2);
  EXPECT_TRUE(mapping.del(k));
  EXPECT_TRUE(mapping.getValue(k).isNull());
}

TEST_F(IdMappingOps, IteratorVisitsKeysInIdOrderNotInAssignOrder) {
  QyDbIdMapping empty;
  QyDbIdMappingIter none(empty);
  QyDbIdPair pair;
  EXPECT_TRUE(none.done());
  EXPECT_FALSE(none.getMap(pair));

  std::vector<QyDbObjectId> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(AddItem(source.get(), i));
  QyDbIdMapping mapping;
  // Assigned in a scrambled order.
  for (int i : {3, 0, 5, 1, 4, 2}) mapping.assign(QyDbIdPair(ids[i], ids[(i + 1) % 6], true));
  QyDbIdMappingIter it(mapping);
  EXPECT_EQ(it.iterateOn(empty), Qycore::eNotApplicable);
  std::vector<QyDbObjectId> visited;
  for (; !it.done(); it.next()) {
    ASSERT_TRUE(it.getMap(pair));
    visited.push_back(pair.key());
  }
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(visited, ids);
  it.start();
  ASSERT_TRUE(it.getMap(pair));
  EXPECT_EQ(pair.key(), ids.front());
}

class DeepClone : public CloneTest {
 protected:
  // Deep-clones the item into the destination's model space as a primary clone.
  QyDbObjectId CloneInto(QyDbIdMapping& mapping, const QyDbObjectId& item,
                         QyDbObjectId owner = QyDbObjectId()) {
    if (owner.isNull()) owner = destination->modelSpace();
    QyDbObjectPointer<QyDbObject> from(item, QyDb::kForRead);
    QyDbObjectPointer<QyDbBlockTableRecord> block(owner, QyDb::kForWrite);
    EXPECT_EQ(from.openStatus(), Qycore::eOk);
    EXPECT_EQ(block.openStatus(), Qycore::eOk);
    QyDbObject* clone = nullptr;
    EXPECT_EQ(from->deepClone(block.object(), clone, mapping, true), Qycore::eOk);
    if (clone == nullptr) return QyDbObjectId();
    const QyDbObjectId id = clone->objectId();
    clone->close();
    return id;
  }
};

TEST_F(DeepClone, ReferencesBetweenPrimariesEndUpOnTheClonesWhicheverCameFirst) {
  const QyDbObjectId a = AddItem(source.get(), 1);
  const QyDbObjectId b = AddItem(source.get(), 2, QyDbObjectId(), a);
  {
    QyDbObjectPointer<CloneTestItem> item(a, QyDb::kForWrite);
    item->setReference(b);
  }
  for (bool aFirst : {true, false}) {
    QyDbObjectId ca;
    QyDbObjectId cb;
    {
      QyDbIdMapping mapping;
      mapping.setDestDb(destination.get());
      mapping.setOrigDb(source.get());
      if (aFirst) {
        ca = CloneInto(mapping, a);
        // b was reached through a's reference already: it is not cloned twice.
        cb = mapping.getValue(b);
        QyDbObjectPointer<QyDbObject> from(b, QyDb::kForRead);
        QyDbObject* again = nullptr;
        QyDbObjectPointer<QyDbBlockTableRecord> space(destination->modelSpace(), QyDb::kForWrite);
        EXPECT_EQ(from->deepClone(space.object(), again, mapping, true), Qycore::eAlreadyCloned);
        EXPECT_EQ(again, nullptr);
      } else {
        cb = CloneInto(mapping, b);
        ca = mapping.getValue(a);
      }
      ASSERT_FALSE(ca.isNull());
      ASSERT_FALSE(cb.isNull());
      // Until the map ends the clones still name the source objects.
      EXPECT_EQ(ReferenceOf(ca), b);
    }
    EXPECT_EQ(ReferenceOf(ca), cb);
    EXPECT_EQ(ReferenceOf(cb), ca);
    EXPECT_EQ(ValueOf(ca), 1);
    EXPECT_EQ(ValueOf(cb), 2);
    EXPECT_EQ(ca.database(), destination.get());
    EXPECT_EQ(cb.database(), destination.get());
  }
}

TEST_F(DeepClone, AnEntityReachedThroughAReferenceLandsInTheBlockOfTheClone) {
  const QyDbObjectId target = AddItem(source.get(), 5);
  const QyDbObjectId item = AddItem(source.get(), 1, QyDbObjectId(), target);
  QyDbObjectId clone;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    clone = CloneInto(mapping, item);
  }
  // Added to the database alone, the target's copy would belong to no block.
  const std::vector<QyDbObjectId> model = Entities(destination->modelSpace());
  ASSERT_EQ(model.size(), 2u);
  EXPECT_NE(std::find(model.begin(), model.end(), ReferenceOf(clone)), model.end());
}

TEST_F(DeepClone, UncopiedSourceReferencesBecomeNullAndThirdDatabaseReferencesStay) {
  QyDbDatabase third;
  const QyDbObjectId elsewhere = AddItem(&third, 30);
  const QyDbObjectId held = AddItem(source.get(), 7);
  const QyDbObjectId toThird = AddItem(source.get(), 1, QyDbObjectId(), elsewhere);
  const QyDbObjectId toHeld = AddItem(source.get(), 2, QyDbObjectId(), held);
  QyDbObjectId c1;
  QyDbObjectId c2;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    // Held open for write, the referenced item cannot be copied along.
    QyDbObjectPointer<QyDbObject> busy(held, QyDb::kForWrite);
    c2 = CloneInto(mapping, toHeld);
    busy.close();
    // The third database's object is cloned along too (it opens), but its pair is removed so
    // the reference must stay as it is.
    c1 = CloneInto(mapping, toThird);
    const QyDbObjectId extra = mapping.getValue(elsewhere);
    ASSERT_FALSE(extra.isNull());
    mapping.del(elsewhere);
  }
  EXPECT_TRUE(ReferenceOf(c2).isNull());
  EXPECT_EQ(ReferenceOf(c1), elsewhere);
}

TEST_F(DeepClone, WithinOneDatabaseLayersMapToThemselvesAndUncopiedReferencesStay) {
  const QyDbObjectId layer = AddLayer(source.get(), _T("Walls"), 3);
  const QyDbObjectId other = AddItem(source.get(), 9);
  const QyDbObjectId item = AddItem(source.get(), 1, layer, other);
  QyDbObjectId clone;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(source.get());
    mapping.setOrigDb(source.get());
    QyDbObjectPointer<QyDbObject> from(item, QyDb::kForRead);
    QyDbObject* made = nullptr;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> space(source->modelSpace(), QyDb::kForWrite);
      ASSERT_EQ(from->deepClone(space.object(), made, mapping, true), Qycore::eOk);
    }
    clone = made->objectId();
    made->close();
    EXPECT_EQ(mapping.getValue(layer), layer);
    // The referenced item was cloned along; drop its pair so the reference has none.
    mapping.del(other);
  }
  EXPECT_EQ(LayerOf(clone), layer);
  EXPECT_EQ(ReferenceOf(clone), other);
}

#ifndef KV_SERVER_FAMILY
TEST_F(DeepClone, ReplaceLastIdsThatArePairValuesAreTranslatedOnce) {
  const QyDbObjectId target = AddItem(source.get(), 5);
  const QyDbObjectId item = AddItem(source.get(), 1, QyDbObjectId(), target);
  // The reads back of one copy, with and without the clone in the replace-last set.
  int reads[2] = {0, 0};
  for (int replaceLast = 0; replaceLast < 2; ++replaceLast) {
    QyDbObjectId clone;
    {
      QyDbIdMapping mapping;
      mapping.setDestDb(destination.get());
      mapping.setOrigDb(source.get());
      clone = CloneInto(mapping, item);
      if (replaceLast != 0) {
        mapping.addNeedLastReplaceId(clone);
        EXPECT_EQ(mapping.getNeedLastReplaceId().count(clone), 1u);
      }
      CloneTestItem::s_reads = 0;
    }
    reads[replaceLast] = CloneTestItem::s_reads;
    EXPECT_EQ(ReferenceOf(clone).database(), destination.get());
  }
  EXPECT_GT(reads[0], 0);
  EXPECT_EQ(reads[1], reads[0]);
}
#endif

TEST_F(DeepClone, AMappingWithoutDestinationTranslatesNothing) {
  const QyDbObjectId target = AddItem(source.get(), 5);
  const QyDbObjectId item = AddItem(source.get(), 1, QyDbObjectId(), target);
  QyDbObjectId untouched;
  {
    QyDbIdMapping plain;
    plain.setOrigDb(source.get());
    untouched = CloneInto(plain, item);
  }
  EXPECT_EQ(ReferenceOf(untouched), target);
}

TEST_F(DeepClone, LayerOfAnotherNameArrivesWithItsLinetypeAndATakenNameMapsToTheExistingLayer) {
  const QyDbObjectId dashes = AddLinetype(source.get(), _T("DASHX"), _T("source dashes"));
  const QyDbObjectId fresh = AddLayer(source.get(), _T("Fresh"), 5, dashes);
  const QyDbObjectId taken = AddLayer(source.get(), _T("Shared"), 1);
  const QyDbObjectId existing = AddLayer(destination.get(), _T("SHARED"), 2);
  {
    QyDbObjectPointer<QyDbObject> layer(existing, QyDb::kForWrite);
    layer->erase(true);
  }
  const QyDbObjectId onFresh = AddItem(source.get(), 1, fresh);
  const QyDbObjectId onTaken = AddItem(source.get(), 2, taken);
  QyDbObjectId c1;
  QyDbObjectId c2;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    c1 = CloneInto(mapping, onFresh);
    c2 = CloneInto(mapping, onTaken);
    EXPECT_EQ(mapping.getValue(taken), existing);
  }
  const QyDbObjectId freshClone = LayerId(destination.get(), _T("Fresh"));
  ASSERT_FALSE(freshClone.isNull());
  EXPECT_EQ(LayerOf(c1), freshClone);
  EXPECT_EQ(LayerOf(c2), existing);
  {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(existing, QyDb::kForRead);
    ASSERT_EQ(layer.openStatus(), Qycore::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 2);
  }
  QyDbObjectPointer<QyDbLayerTableRecord> layer(freshClone, QyDb::kForRead);
  EXPECT_EQ(layer->color().colorIndex(), 5);
  const QyDbObjectId linetype = layer->linetypeObjectId();
  EXPECT_EQ(linetype.database(), destination.get());
  EXPECT_EQ(NameOf(linetype), CString(_T("DASHX")));
}

TEST_F(DeepClone, TableMergeRenamesTakenAnonymousRecordsAndBlocksBringTheirEntities) {
  const QyDbObjectId sourceAnonymous = AddBlock(source.get(), _T("*U3"));
  AddItem(source.get(), 11, QyDbObjectId(), QyDbObjectId(), sourceAnonymous);
  AddItem(source.get(), 12, QyDbObjectId(), QyDbObjectId(), sourceAnonymous);
  const QyDbObjectId destAnonymous = AddBlock(destination.get(), _T("*U3"));
  AddBlock(destination.get(), _T("*U7"));
  QyDbObjectId arrived;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    QyDbObjectPointer<QyDbObject> from(sourceAnonymous, QyDb::kForRead);
    QyDbSymbolTable* blocks = nullptr;
    ASSERT_EQ(destination->getBlockTable(blocks, QyDb::kForWrite), Qycore::eOk);
    QyDbObject* clone = nullptr;
    EXPECT_EQ(from->deepClone(blocks, clone, mapping, false), Qycore::eOk);
    ASSERT_NE(clone, nullptr);
    arrived = clone->objectId();
    clone->close();
    blocks->close();
  }
  EXPECT_NE(arrived, destAnonymous);
  EXPECT_EQ(NameOf(arrived), CString(_T("*U8")));
  std::vector<int32_t> values;
  for (const QyDbObjectId& id : Entities(arrived)) values.push_back(ValueOf(id));
  // Cloned newest first, so the order of appending is reversed.
  EXPECT_EQ(values, (std::vector<int32_t>{12, 11}));
  EXPECT_TRUE(Entities(destAnonymous).empty());
}

TEST_F(DeepClone, ADictionaryCarriesItsTwoSettingsButNotItsEntries) {
  QyDbObjectId dictionaryId;
  {
    auto* dictionary = new QyDbDictionary();
    ASSERT_EQ(source->addQyDbObject(dictionaryId, dictionary, true), Qycore::eOk);
    dictionary->setMergeStyle(QyDb::kDrcReplace);
    dictionary->setTreatElementsAsHard(true);
    auto* entry = new QyDbDictionary();
    QyDbObjectId entryId;
    ASSERT_EQ(dictionary->setAt(_T("ENTRY"), entry, entryId), Qycore::eOk);
    entry->close();
    dictionary->close();
  }
  QyDbObjectId cloneId;
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    QyDbObjectPointer<QyDbObject> from(dictionaryId, QyDb::kForRead);
    QyDbObjectPointer<QyDbObject> owner(destination->namedObjectsDictionaryId(), QyDb::kForRead);
    QyDbObject* clone = nullptr;
    ASSERT_EQ(from->deepClone(owner.object(), clone, mapping, true), Qycore::eOk);
    cloneId = clone->objectId();
    clone->close();
  }
  QyDbObjectPointer<QyDbDictionary> clone(cloneId, QyDb::kForRead);
  ASSERT_EQ(clone.openStatus(), Qycore::eOk);
  EXPECT_EQ(cloneId.database(), destination.get());
  EXPECT_EQ(clone->mergeStyle(), QyDb::kDrcReplace);
  EXPECT_TRUE(clone->isTreatElementsAsHard());
  EXPECT_FALSE(clone->has(_T("ENTRY")));
}

TEST_F(DeepClone, MergeOfLinetypeTablesAddsNewNamesAndKeepsTheDestinationsProperties) {
  AddLinetype(source.get(), _T("ONLYSOURCE"), _T("a"));
  AddLinetype(source.get(), _T("BOTH"), _T("source text"));
  const QyDbObjectId both = AddLinetype(destination.get(), _T("BOTH"), _T("destination text"));
  {
    QyDbIdMapping mapping;
    mapping.setDestDb(destination.get());
    mapping.setOrigDb(source.get());
    QyDbSymbolTable* from = nullptr;
    QyDbSymbolTable* into = nullptr;
    ASSERT_EQ(source->getLinetypeTable(from, QyDb::kForRead), Qycore::eOk);
    ASSERT_EQ(destination->getLinetypeTable(into, QyDb::kForWrite), Qycore::eOk);
    Kv::MergeSymbolTableRecords(from, into, mapping);
    from->close();
    into->close();
  }
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(destination->getLinetypeTable(table, QyDb::kForRead), Qycore::eOk);
  EXPECT_TRUE(table->has(_T("ONLYSOURCE")));
  QyDbObjectId id;
  EXPECT_EQ(table->getAt(_T("BOTH"), id), Qycore::eOk);
  table->close();
  EXPECT_EQ(id, both);
  QyDbObjectPointer<QyDbLinetypeTableRecord> record(both, QyDb::kForRead);
  const TCHAR* comments = nullptr;
  record->comments(comments);
  EXPECT_EQ(CString(comments), CString(_T("destination text")));
}

}  // namespace
