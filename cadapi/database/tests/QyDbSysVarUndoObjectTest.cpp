/*
 * Checks the record that holds a system variable's old value for undo, from filing it to putting
 * the value back. The item chain is an integer flag, the variable's name, a result type code and
 * then the value items; the tests build, walk and compare chains in that order. A record that has
 * been filled takes effect when it is closed in its database, which sets the variable there. Most
 * tests share the fixture's database `db` and its undo store `undo`, and clear the store first so
 * that unit counts start from zero.
 */
#include "cadapi/database/QyDbSysVarUndoObject.h"

#include "cadapi/database/CKvSysVar.h"
#include "cadapi/database/KvUndoData.h"
#include "cadapi/database/tests/UndoTestSupport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"

namespace {
class QyDbSysVarUndoObjectTest : public UndoDatabaseTest {
 protected:
  // Files the object out and into a fresh one.
  static std::unique_ptr<QyDbSysVarUndoObject> RoundTrip(const QyDbSysVarUndoObject& source,
                                                         resbuf*& items) {
    // One filer does both the writing and the reading, so Rewind() has to stand between them.
    // `items` is a duplicate of the chain that outlives the filer, and the caller must release it.
    QyDbUndoFiler out;
    source.dwgOutFields(&out);
    items = Kv::DuplicateResBuf(out.firstItem());
    out.Rewind();
    auto copy = std::make_unique<QyDbSysVarUndoObject>();
    copy->dwgInFields(&out);
    return copy;
  }
};

TEST_F(QyDbSysVarUndoObjectTest, AnEmptyRecordFilesItsNameAndNoValue) {
  QyDbSysVarUndoObject empty;
  resbuf* items = nullptr;
  auto copy = RoundTrip(empty, items);
  // The erased flag, the name, then 5017.
  ASSERT_NE(items, nullptr);
  const resbuf* name = items->rbnext;
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(CString(name->resval.rstring), CString());
  ASSERT_NE(name->rbnext, nullptr);
  // An empty record writes 5017 where the result type would stand, and the chain ends there, so
  // reading it back gives a null value.
  EXPECT_EQ(name->rbnext->resval.rint, 5017);
  EXPECT_EQ(name->rbnext->rbnext, nullptr);
  Kv::qyutRelRb(items);
  EXPECT_TRUE(copy->name().IsEmpty());
  EXPECT_EQ(copy->value(), nullptr);
  EXPECT_TRUE(copy->applyOnClose());
}

TEST_F(QyDbSysVarUndoObjectTest, ValuesComeBackByTheirResultType) {
  struct Case {
    const char* what;
    LPCTSTR variable;
    void (*set)(QyDbDatabase* db);
    // Items expected after the type code: a point is filed as three items, the other kinds as one.
    size_t valueItems;
  };
  const Case cases[] = {
      {"point (5002)", _T("SNAPUNIT"), nullptr, 3},
      {"real", _T("LTSCALE"), nullptr, 1},
      {"text", _T("USERS1"), nullptr, 1},
      {"id", _T("DIMSTYLE"), nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resbuf current{};
    ASSERT_EQ(CKvSysVar::qyedGetVar(c.variable, &current, db.get()), KvRb::kNormal);
    // Recording puts the value into the record and files it with the record's state.
    undo->Clear();
    QyDbSysVarUndoObject::RecordOldValue(db.get(), c.variable);
    ASSERT_EQ(UnitCount(), 1u);
    const resbuf* state = undo->UndoData()->units().back()->state;
    ASSERT_NE(state, nullptr);
    // The first item of the state is the flag, so the name is the second and the type code the
    // third. For SNAPUNIT three more items follow, and the loop below counts 3.
    const resbuf* name = state->rbnext;
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(CString(name->resval.rstring), CString(c.variable));
    const resbuf* code = name->rbnext;
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->resval.rint, current.restype);
    size_t items = 0;
    for (const resbuf* v = code->rbnext; v != nullptr; v = v->rbnext) ++items;
    EXPECT_EQ(items, c.valueItems);

    // Read back into a record, the value is the one recorded.
    QyDbUndoFiler filer;
    // The items hang behind the filer's head node. A duplicate is put there so that the filer and
    // the undo unit do not share one chain.
    filer.imp()->head.rbnext = Kv::DuplicateResBuf(state);
    filer.Rewind();
    QyDbSysVarUndoObject copy;
    copy.dwgInFields(&filer);
    ASSERT_NE(copy.value(), nullptr);
    EXPECT_EQ(copy.value()->restype, current.restype);
    // The result type decides which member of the resval union holds the value, so the comparison
    // must go through the same member. Ids fall into the last branch and are compared as integers.
    if (KvUndoValue::Of(current.restype) == KvUndoValue::kPoint) {
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.value()->resval.rpoint[i], current.resval.rpoint[i]);
    } else if (KvUndoValue::Of(current.restype) == KvUndoValue::kText) {
      EXPECT_EQ(CString(copy.value()->resval.rstring), CString(current.resval.rstring));
      std::free(current.resval.rstring);
    } else if (KvUndoValue::Of(current.restype) == KvUndoValue::kReal) {
      EXPECT_EQ(copy.value()->resval.rreal, current.resval.rreal);
    } else {
      EXPECT_EQ(copy.value()->resval.mnLongPtr, current.resval.mnLongPtr);
    }
  }
}

TEST_F(QyDbSysVarUndoObjectTest, HeaderVariablesUndoThroughTheRecord) {
  undo->Clear();
  Command(_T("LTSCALE"));
  ASSERT_EQ(db->setLtscale(2.5), Qycore::eOk);
  ASSERT_EQ(db->setLtscale(4), Qycore::eOk);
  // Every change of the record is kept, also consecutive ones.
  EXPECT_EQ(UnitCount(), 3u);
  Command(_T("SETVAR"));
  ASSERT_EQ(db->setUserr1(7.5), Qycore::eOk);
  ASSERT_EQ(db->setUsers1(_T("after")), Qycore::eOk);
  ASSERT_EQ(db->setInsbase(QyGePoint3d(1, 2, 3)), Qycore::eOk);

  // Undo works by command: the first step takes back the three SETVAR changes and leaves LTSCALE
  // at 4. The second goes from 4 past 2.5 to 1, the value before the command's first change.
  Undo();
  EXPECT_EQ(db->userr1(), 0.0);
  EXPECT_EQ(db->users1(), CString());
  EXPECT_EQ(db->insbase(), QyGePoint3d(0, 0, 0));
  EXPECT_EQ(db->ltscale(), 4);
  Undo();
  EXPECT_EQ(db->ltscale(), 1);

  // The record is empty again, ready for the next change.
  QyDbObjectPointer<QyDbSysVarUndoObject> record(db->imp()->sysVarUndoObjectId(), QyDb::kForRead);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  EXPECT_TRUE(record->name().IsEmpty());
  EXPECT_EQ(record->value(), nullptr);
  EXPECT_TRUE(record->applyOnClose());
}

TEST_F(QyDbSysVarUndoObjectTest, NothingIsRecordedWhileUndoDoesNotRecord) {
  undo->Clear();
  {
    // The block ends this guard's life before the NOSUCHVARIABLE check below, which would prove
    // nothing with recording still off.
    CNoRecordUndoManager quiet(undo, false);
    ASSERT_EQ(db->setLtscale(3), Qycore::eOk);
  }
  EXPECT_TRUE(undo->UndoDataIsEmpty());
  auto plain = MakeDatabase(false);
  ASSERT_EQ(plain->setLtscale(3), Qycore::eOk);
  EXPECT_TRUE(plain->imp()->UndoController()->UndoDataIsEmpty());
  // A variable that cannot be read records nothing either.
  QyDbSysVarUndoObject::RecordOldValue(db.get(), _T("NOSUCHVARIABLE"));
  EXPECT_TRUE(undo->UndoDataIsEmpty());
}

TEST_F(QyDbSysVarUndoObjectTest, ClosingAFilledRecordSetsTheVariableInItsDatabase) {
  auto other = MakeDatabase(false);
  QyDbObjectPointer<QyDbSysVarUndoObject> record(db->imp()->sysVarUndoObjectId(), QyDb::kForWrite);
  ASSERT_EQ(record.openStatus(), Qycore::eOk);
  QyDbUndoFiler filer;
  // A hand-built chain in the filing order. The type code must match the value after it: kReal,
  // then a double.
  filer.writeInt(0);
  filer.writeString(_T("LTSCALE"));
  filer.writeInt(KvRb::kReal);
  filer.writeDouble(6);
  filer.Rewind();
  record->dwgInFields(&filer);
  // Closing is what sets LTSCALE, so it must come before the checks and cannot be left to the
  // pointer's destructor.
  record.close();
  EXPECT_EQ(db->ltscale(), 6);
  EXPECT_EQ(other->ltscale(), 1);
}
}  // namespace
