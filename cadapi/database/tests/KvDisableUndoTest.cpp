// The server's undo guard: recording off for the guard's lifetime, nested guards, the active
// document's database, and nothing to do without a database; and the drawing's "Standard"
// dimension style that restoring the stored variables puts into an empty "DIMSTYLE".
#include "cadapi/database/KvDisableUndo.h"

#include <gtest/gtest.h>

#include <memory>

#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/tests/ActiveDrawing.h"

namespace {

class UndoGuard : public ::testing::Test {
 protected:
  void SetUp() override {
    KvTestStart::Database();
    db = std::make_unique<QyDbDatabase>(true, false);
    Undo()->SetRecordUndo(true);
  }
  KvUndo* Undo() const { return db->imp()->UndoController(); }
  std::unique_ptr<QyDbDatabase> db;
};

TEST_F(UndoGuard, GuardsSwitchRecordingOffAndNestedOnesRestoreWhatTheyFound) {
  ASSERT_NE(Undo(), nullptr);
  ASSERT_TRUE(Undo()->IsRecordUndo());
  {
    KvDisableUndo outer(db.get());
    EXPECT_FALSE(Undo()->IsRecordUndo());
    {
      KvDisableUndo inner(db.get());
      EXPECT_FALSE(Undo()->IsRecordUndo());
    }
    EXPECT_FALSE(Undo()->IsRecordUndo());
  }
  EXPECT_TRUE(Undo()->IsRecordUndo());
}

TEST_F(UndoGuard, WithoutADatabaseTheActiveDocumentsIsTakenAndWithoutOneNothingHappens) {
  {
    KvDisableUndo none;  // no active document: nothing to switch
    EXPECT_TRUE(Undo()->IsRecordUndo());
  }
  {
    const ActiveDrawing document(db.get());
    KvDisableUndo active(nullptr);
    EXPECT_FALSE(Undo()->IsRecordUndo());
  }
  EXPECT_TRUE(Undo()->IsRecordUndo());
}

TEST_F(UndoGuard, RestoringTheVariablesGivesAnEmptyDimensionStyleTheStandardOne) {
  QyDbSymbolTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, QyDb::kForRead), Qycore::eOk);
  QyDbObjectId standard;
  ASSERT_EQ(table->getAt(_T("Standard"), standard), Qycore::eOk);
  table->close();
  KvDabebaseSystemVariable* vars = &db->imp()->SysVar();
  resbuf none{};
  none.restype = KvRb::kHardPointerId;
  ASSERT_TRUE(vars->SetSysVar(_T("DIMSTYLE"), &none, false));
  vars->SetInnerExData(nullptr);
  QyDbObjectId style;
  ASSERT_TRUE(vars->GetSysVar(_T("DIMSTYLE"), style));
  EXPECT_EQ(style, standard);
}

}  // namespace
