/*
 * Checks two scope guards that each hold one bit of the database variable GETPOINTESTATUS while
 * they live, 0x4 for ortho and 0x2 for osnap. The tests read the variable inside and after the
 * guard's scope, with one guard, with two nested, and with no database given.
 */
#include "cadapi/editor/KplDbgDisableOrtho.h"

#include <gtest/gtest.h>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/tests/EditorTestStart.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/editor/tests/ActiveDatabase.h"

namespace {

// The start value of -1 is one no case expects, so a failed read cannot pass for a real status.
int Status(QyDbDatabase& database) {
  int value = -1;
  EXPECT_TRUE(database.imp()->SysVar().GetSysVar(_T("GETPOINTESTATUS"), value));
  return value;
}

TEST(KplDbgDisableGuards, AddTheirBitWhileTheyLiveAndPutTheValueBack) {
  KvTestStart::Editor();
  struct Case {
    int32_t before;
    bool ortho;
    int during;
  };
  // 9 is binary 1001: ortho makes it 1101 (0xD), osnap 1011 (0xB). 6 holds both bits already, so
  // it must not change, and the guard's end must not clear a bit that was set before it.
  const Case cases[] = {{0, true, 0x4},  {0, false, 0x2},  {9, true, 0xD},
                        {9, false, 0xB}, {0x6, true, 0x6}, {0x6, false, 0x6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << (c.ortho ? " ortho" : " osnap"));
    QyDbDatabase database;
    database.imp()->SysVar().SetSysVar(_T("GETPOINTESTATUS"), c.before, false);
    {
      if (c.ortho) {
        KplDbgDisableOrtho guard(&database);
        EXPECT_EQ(Status(database), c.during);
      } else {
        KplDbgDisableOsnap guard(&database);
        EXPECT_EQ(Status(database), c.during);
      }
    }
    EXPECT_EQ(Status(database), c.before);
  }
}

TEST(KplDbgDisableGuards, NestedGuardsUnwindAndTheActiveDatabaseIsTheDefault) {
  KvTestStart::Editor();
  {
    ActiveDatabase active;
    active.database.imp()->SysVar().SetSysVar(_T("GETPOINTESTATUS"), int32_t{1}, false);
    {
      // 1 becomes 5 and then 7. The guards end in reverse order, osnap first.
      KplDbgDisableOrtho ortho;
      KplDbgDisableOsnap osnap;
      EXPECT_EQ(Status(active.database), 0x7);
    }
    EXPECT_EQ(Status(active.database), 1);
  }
  // Without any database the guards do nothing.
  KplDbgDisableOrtho nothing;
}

}  // namespace
