// The symbol table base: keys without regard to case, anonymous names, renaming, iteration in
// key order over the live index, and the single-iterator rule.
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbSymbolTable.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"

namespace {

using SymbolTable = DatabaseTest;

std::vector<CString> WalkNames(QyDbSymbolTableIterator* it, bool forward, bool skip) {
  std::vector<CString> names;
  for (; !it->done(); it->step(forward, skip)) {
    QyDbSymbolTableRecord* record = nullptr;
    if (it->getRecord(record, QyDb::kForRead, true) != Qycore::eOk) break;
    const TCHAR* name = nullptr;
    record->getName(name);
    names.emplace_back(name);
    record->close();
  }
  return names;
}

void Erase(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbObject> object(id, QyDb::kForWrite);
  ASSERT_EQ(object.openStatus(), Qycore::eOk);
  ASSERT_EQ(object->erase(), Qycore::eOk);
}

TEST_F(SymbolTable, NamesAreKeysWithoutRegardToCaseAndKeepTheirSpelling) {
  const QyDbObjectId id = AddBlock(_T("Layer1"));
  auto* twin = new QyDbBlockTableRecord();
  twin->setName(_T("LAYER1"));
  EXPECT_EQ(table->add(twin), Qycore::eDuplicateKey);
  delete twin;
  auto* blank = new QyDbBlockTableRecord();
  blank->setName(_T(" Layer1"));
  EXPECT_EQ(table->add(blank), Qycore::eOk);  // a leading blank makes another key
  blank->close();

  QyDbObjectId found;
  EXPECT_EQ(table->getAt(_T("layer1"), found), Qycore::eOk);
  EXPECT_EQ(found, id);
  EXPECT_EQ(NameOf(found), CString(_T("Layer1")));
  EXPECT_TRUE(table->has(_T("LaYeR1")));
  EXPECT_TRUE(table->has(id));
  EXPECT_EQ(table->getAt(_T("nothing"), found), Qycore::eKeyNotFound);
  EXPECT_EQ(table->getSize(), 2);

  QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForRead);
  EXPECT_EQ(record->ownerId(), tableId);
  EXPECT_EQ(record->database(), db.get());
}

TEST_F(SymbolTable, AnonymousNamesContinueAfterTheLargestNumber) {
  EXPECT_EQ(NameOf(AddBlock(_T(""))), CString(_T("*U1")));
  AddBlock(_T("*U5"));
  AddBlock(_T("*u12"));
  AddBlock(_T("*Ux"));
  AddBlock(_T("*Paper_Space"));
  EXPECT_EQ(NameOf(AddBlock(_T(""))), CString(_T("*U13")));
  EXPECT_EQ(NameOf(AddBlock(_T("*PAPER*"))), CString(_T("*PAPER1")));
  EXPECT_EQ(NameOf(AddBlock(_T("*paper*Second"))), CString(_T("*PAPER2")));

  // A table outside a database names the record, then refuses it.
  auto* lone = new QyDbBlockTable();
  auto* record = new QyDbBlockTableRecord();
  EXPECT_EQ(lone->add(record), Qycore::eNoDatabase);
  const TCHAR* name = nullptr;
  record->getName(name);
  EXPECT_EQ(CString(name), CString(_T("*U1")));
  delete record;
  delete lone;
}

// One step of a naming script: add a record by name (empty: anonymous), ask for the next
// name of a prefix without taking it, erase, remove or rename a record; `expected` is the
// name added, asked for or renamed to.
struct NamingStep {
  char op;  // 'a' add, 'n' next name, 'e' erase, 'x' remove, 'r' rename
  const TCHAR* name;
  const TCHAR* expected;
};

struct NamingCase {
  const char* title;
  std::vector<NamingStep> steps;
};

TEST_F(SymbolTable, AnonymousNamesFollowTheKeysAsTheyComeAndGo) {
  const NamingCase cases[] = {
      {"mixed prefixes",
       {{'a', _T(""), _T("*U1")},
        {'a', _T("*D4"), _T("*D4")},
        {'n', _T("*D"), _T("*D5")},
        {'a', _T(""), _T("*U2")},
        {'a', _T("*U10"), _T("*U10")},
        {'n', _T("*U"), _T("*U11")},
        {'a', _T(""), _T("*U11")},
        {'n', _T("*D"), _T("*D5")},
        {'a', _T("*D5"), _T("*D5")},
        {'n', _T("*D"), _T("*D6")},
        {'n', _T("*d"), _T("*d1")},
        {'a', _T("*PAPER*"), _T("*PAPER1")},
        {'a', _T(""), _T("*U12")}}},
      {"names taken by hand",
       {{'a', _T("*U3"), _T("*U3")},
        {'a', _T(""), _T("*U4")},
        {'a', _T("*U007"), _T("*U007")},
        {'a', _T("*UX50"), _T("*UX50")},
        {'a', _T(""), _T("*U8")},
        {'a', _T("*u20"), _T("*u20")},
        {'a', _T(""), _T("*U21")},
        {'a', _T("*Paper_Space"), _T("*Paper_Space")},
        {'a', _T("*PAPER7"), _T("*PAPER7")},
        {'a', _T("*paper*x"), _T("*PAPER8")}}},
      {"erased records keep their numbers",
       {{'a', _T(""), _T("*U1")},
        {'a', _T(""), _T("*U2")},
        {'e', _T("*U2"), nullptr},
        {'a', _T(""), _T("*U3")},
        {'n', _T("*U"), _T("*U4")}}},
      {"renamed records",
       {{'a', _T(""), _T("*U1")},
        {'a', _T(""), _T("*U2")},
        {'r', _T("*U2"), _T("Named")},
        {'a', _T(""), _T("*U2")},
        {'r', _T("Named"), _T("*U9")},
        {'a', _T(""), _T("*U10")},
        {'r', _T("*U1"), _T("*U1")},
        {'a', _T(""), _T("*U11")}}},
#ifndef KV_SERVER_FAMILY
      {"removed names no longer count",
       {{'a', _T(""), _T("*U1")},
        {'a', _T(""), _T("*U2")},
        {'a', _T(""), _T("*U3")},
        {'x', _T("*U3"), nullptr},
        {'a', _T(""), _T("*U3")},
        {'x', _T("*U1"), nullptr},
        {'a', _T(""), _T("*U4")},
        {'x', _T("*U4"), nullptr},
        {'x', _T("*U3"), nullptr},
        {'n', _T("*U"), _T("*U3")}}},
#endif
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case starts from a table of its own.
    TearDown();
    SetUp();
    for (const NamingStep& step : c.steps) {
      SCOPED_TRACE(CStringA(step.name).GetString());
      QyDbObjectId id;
      switch (step.op) {
        case 'a':
          EXPECT_EQ(NameOf(AddBlock(step.name)), CString(step.expected));
          break;
        case 'n':
          EXPECT_EQ(table->symbolTableImp()->NextAnonymousName(step.name), CString(step.expected));
          break;
        case 'e':
          ASSERT_EQ(table->getAt(step.name, id), Qycore::eOk);
          Erase(id);
          break;
#ifndef KV_SERVER_FAMILY
        case 'x':
          EXPECT_TRUE(table->remove(step.name));
          break;
#endif
        case 'r': {
          ASSERT_EQ(table->getAt(step.name, id), Qycore::eOk);
          QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForWrite);
          EXPECT_EQ(record->setName(step.expected), Qycore::eOk);
          break;
        }
        default:
          FAIL();
      }
    }
  }
}

TEST_F(SymbolTable, NamingManyAnonymousRecordsWalksTheKeysOnce) {
  constexpr int kCount = 3000;
  const uint64_t before = table->symbolTableImp()->anonymousKeysWalked();
  CString last;
  for (int i = 0; i < kCount; ++i) last = NameOf(AddBlock(_T("")));
  EXPECT_EQ(last, CString(_T("*U3000")));
  // One walk over the few keys there were; every later name comes from the remembered number.
  EXPECT_LE(table->symbolTableImp()->anonymousKeysWalked() - before, 10u);
}

TEST_F(SymbolTable, RenamingMovesTheKeyOrRefuses) {
  const QyDbObjectId a = AddBlock(_T("Alpha"));
  AddBlock(_T("Beta"));
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(a, QyDb::kForWrite);
    EXPECT_EQ(record->setName(_T("ALPHA")), Qycore::eOk);  // new spelling, same key
    EXPECT_EQ(record->setName(_T("beta")), Qycore::eInvalidInput);
    EXPECT_EQ(record->setName(_T("Gamma")), Qycore::eOk);
  }
  EXPECT_FALSE(table->has(_T("Alpha")));
  QyDbObjectId found;
  EXPECT_EQ(table->getAt(_T("GAMMA"), found), Qycore::eOk);
  EXPECT_EQ(found, a);

  QyDbSymbolTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(a, QyDb::kForWrite);
    EXPECT_EQ(record->setName(_T("Delta")), Qycore::eInvalidInput);  // an iterator lives
    EXPECT_EQ(record->setName(_T("gamma")), Qycore::eOk);            // spelling only
  }
  delete it;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> record(a, QyDb::kForWrite);
    EXPECT_EQ(record->setName(_T("")), Qycore::eOk);
  }
  EXPECT_EQ(NameOf(a), CString(_T("*U1")));
  auto* outside = new QyDbBlockTableRecord();
  EXPECT_EQ(outside->setName(_T("")), Qycore::eInvalidInput);
  EXPECT_EQ(outside->setName(nullptr), Qycore::eInvalidInput);
  delete outside;
}

// Many renames, and on the desktop removals, move keys in and out of the table's index; after
// every step each name ever used is found exactly when a model map of upper-cased names holds
// it, with the model's id, and a walk gives the model's keys in order.
TEST_F(SymbolTable, LookUpsFollowAddsRenamesAndRemovals) {
  // The records the table starts with stay as they are; the script works on its own.
  std::map<CString, QyDbObjectId> start, model;
  std::vector<CString> used;
  uint32_t seed = 12345;
  auto next = [&seed](uint32_t bound) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % bound;
  };
  auto freshName = [&]() {
    CString name;
    name.Format(_T("Name-%u-%s"), static_cast<unsigned>(used.size()),
                next(2) != 0 ? _T("walls") : _T("DOORS"));
    used.push_back(name);
    return name;
  };
  {
    QyDbSymbolTableIterator* it = nullptr;
    ASSERT_EQ(table->newIterator(it, true, false), Qycore::eOk);
    for (const CString& name : WalkNames(it, true, false)) {
      QyDbObjectId id;
      ASSERT_EQ(table->getAt(name, id, true), Qycore::eOk);
      CString key = name;
      key.MakeUpper();
      start[key] = id;
      used.push_back(name);
    }
    delete it;
  }
  auto check = [&]() {
    for (const CString& name : used) {
      CString key = name;
      key.MakeUpper();
      const QyDbObjectId* expected = nullptr;
      for (const auto* map : {&model, &start})
        if (const auto it = map->find(key); it != map->end()) expected = &it->second;
      QyDbObjectId id;
      const Qycore::ErrorStatus status = table->getAt(name, id, true);
      if (expected == nullptr) {
        ASSERT_EQ(status, Qycore::eKeyNotFound) << CStringA(name).GetString();
        ASSERT_FALSE(table->has(name));
      } else {
        ASSERT_EQ(status, Qycore::eOk) << CStringA(name).GetString();
        ASSERT_EQ(id, *expected);
      }
    }
  };
  for (int step = 0; step < 1500; ++step) {
    const uint32_t op = model.size() < 8 ? 0 : next(3);
    if (op == 0) {
      const CString name = freshName();
      const QyDbObjectId id = AddBlock(name);
      CString key = name;
      key.MakeUpper();
      model[key] = id;
    } else {
      auto it = model.begin();
      std::advance(it, next(static_cast<uint32_t>(model.size())));
      const QyDbObjectId id = it->second;
      model.erase(it);
      if (op == 1) {
        const CString name = freshName();
        QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForWrite);
        ASSERT_EQ(record->setName(name), Qycore::eOk);
        CString key = name;
        key.MakeUpper();
        model[key] = id;
      } else {
#ifndef KV_SERVER_FAMILY
        ASSERT_TRUE(table->remove(id));
#else
        // Without removal the name goes by a rename to an anonymous name.
        QyDbObjectPointer<QyDbBlockTableRecord> record(id, QyDb::kForWrite);
        ASSERT_EQ(record->setName(_T("")), Qycore::eOk);
        const TCHAR* given = nullptr;
        record->getName(given);
        used.emplace_back(given);
        CString key = used.back();
        key.MakeUpper();
        model[key] = id;
#endif
      }
    }
    if (step % 100 == 0) check();
  }
  check();
  std::vector<CString> walked;
  QyDbSymbolTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it, true, false), Qycore::eOk);
  for (const CString& name : WalkNames(it, true, false)) {
    CString key = name;
    key.MakeUpper();
    walked.push_back(key);
  }
  delete it;
  model.insert(start.begin(), start.end());
  std::vector<CString> keys;
  for (const auto& entry : model) keys.push_back(entry.first);
  EXPECT_EQ(walked, keys);
}

TEST_F(SymbolTable, IteratorWalksKeysInOrderSkippingErasedRecords) {
  AddBlock(_T("b"));
  const QyDbObjectId c = AddBlock(_T("C"));
  AddBlock(_T("a"));
  AddBlock(_T("D"));
  Erase(c);
  EXPECT_EQ(table->getSize(), 3);
  QyDbObjectId id;
  EXPECT_EQ(table->getAt(_T("c"), id), Qycore::eWasErased);
  EXPECT_EQ(table->getAt(_T("c"), id, true), Qycore::eOk);

  QyDbSymbolTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it, true, true), Qycore::eOk);
  EXPECT_EQ(WalkNames(it, true, true), (std::vector<CString>{_T("a"), _T("b"), _T("D")}));
  QyDbSymbolTableIterator* second = nullptr;
  EXPECT_EQ(table->newIterator(second), Qycore::eIteratorInUse);
  EXPECT_EQ(second, nullptr);
  {
    CDisableOpenProtect unprotected;
    EXPECT_EQ(table->newIterator(second), Qycore::eOk);
    delete second;
  }
  it->start(false, false);
  EXPECT_EQ(WalkNames(it, false, false),
            (std::vector<CString>{_T("D"), _T("C"), _T("b"), _T("a")}));
  EXPECT_EQ(it->getRecordId(id), Qycore::eIteratorDone);
  it->step(false, true);  // from the end backwards: the last entry
  EXPECT_FALSE(it->done());

  EXPECT_EQ(it->seek(c), Qycore::eOk);
  EXPECT_EQ(it->getRecordId(id), Qycore::eOk);
  EXPECT_EQ(id, c);
  EXPECT_EQ(it->seek(tableId), Qycore::eInvalidInput);
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->seek(QyDbObjectId()), Qycore::eNullObjectId);
  delete it;
  ASSERT_EQ(table->newIterator(it), Qycore::eOk);  // free again
  delete it;
}

TEST_F(SymbolTable, OpeningByNameReportsWhyItFailed) {
  const QyDbObjectId a = AddBlock(_T("A"));
  QyDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(table->getAt(_T("a"), record, QyDb::kForWrite), Qycore::eOk);
  QyDbBlockTableRecord* again = nullptr;
  EXPECT_EQ(table->getAt(_T("a"), again, QyDb::kForRead), Qycore::eWasOpenForWrite);
  QyDbSymbolTableRecord* base = nullptr;
  EXPECT_EQ(table->QyDbSymbolTable::getAt(_T("a"), base, QyDb::kForRead), Qycore::eKeyNotFound);
  record->close();
  EXPECT_EQ(table->QyDbSymbolTable::getAt(_T("a"), base, QyDb::kForRead), Qycore::eOk);
  EXPECT_EQ(base->objectId(), a);
  base->close();
}

}  // namespace
