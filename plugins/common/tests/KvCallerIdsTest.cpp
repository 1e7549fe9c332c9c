// Caller integers become ids only when they are the old id of a live object of the database.
#include <gtest/gtest.h>

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/common/tests/PluginDrawingTest.h"

namespace {

using KvCallerIdsTest = PluginDrawingTest;

TEST_F(KvCallerIdsTest, TakesOnlyLiveObjectsOfTheDatabase) {
  ASSERT_TRUE(
      Read("msp.add_line((0, 0), (1, 1), dxfattribs={'color': 1})\n"
           "msp.add_line((0, 0), (2, 2), dxfattribs={'color': 2})\n"));
  const auto kept = OfColor(1), erased = OfColor(2);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(erased.size(), 1u);
  QyDbEntity* entity = nullptr;
  ASSERT_EQ(Kv::qydbOpenAcDbEntity(entity, erased[0], QyDb::kForWrite), Qycore::eOk);
  ASSERT_EQ(entity->erase(true), Qycore::eOk);
  entity->close();

  // Numbers that are no record of this database are never followed: a stack address, a
  // freed-looking pattern, a negative number.
  int local = 0;
  QyDbDatabase other;
  const QyDbObjectId foreign = Kv::EntityIdsOf(other.imp()->modelSpace()).empty()
                                   ? other.imp()->modelSpace()
                                   : Kv::EntityIdsOf(other.imp()->modelSpace())[0];
  struct Case {
    const char* what;
    int64_t value;
    bool taken;
  } cases[] = {
      {"a live entity", kept[0].asOldId(), true},
      {"the model space record", db->imp()->modelSpace().asOldId(), true},
      {"zero", 0, false},
      {"an erased entity", erased[0].asOldId(), false},
      {"a stack address", reinterpret_cast<int64_t>(&local), false},
      {"a pattern", static_cast<int64_t>(0xDEADBEEFDEADBEEFull), false},
      {"minus one", -1, false},
      {"an object of another database", foreign.asOldId(), false},
  };
  KvCallerIds ids(db.get());
  for (const Case& c : cases) {
    QyDbObjectId id = kept[0];
    EXPECT_EQ(ids.ToId(c.value, id), c.taken) << c.what;
    EXPECT_EQ(id.asOldId(), c.taken ? c.value : 0) << c.what;
  }
}

}  // namespace
