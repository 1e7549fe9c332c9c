// Groups: members by id without repeats, erased members kept, the iterator and filing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/tests/DatabaseTestSupport.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/runtime/tests/ArchiveTestSupport.h"

namespace {

TEST(Group, ConstructorsSetTheFlags) {
  const QyDbGroup plain;
  EXPECT_TRUE(plain.isAnonymous());
  EXPECT_TRUE(plain.isSelectable());
  EXPECT_FALSE(plain.isNotAccessible());
  // A group made with a name is a named group.
  const QyDbGroup named(_T("Doors"), false);
  EXPECT_FALSE(named.isAnonymous());
  EXPECT_FALSE(named.isSelectable());
  EXPECT_EQ(CString(named.name()), CString(_T("Doors")));
  TCHAR* copy = nullptr;
  ASSERT_EQ(named.getName(copy), Qycore::eOk);
  EXPECT_EQ(CString(copy), CString(_T("Doors")));
  Kv::qyutDelString(copy);
}

class GroupInDatabase : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    const QyDbObjectId block = AddBlock(_T("B"));
    for (int i = 0; i < 3; ++i) boxes.push_back(AddBox(block));
  }
  std::vector<QyDbObjectId> boxes;
};

TEST_F(GroupInDatabase, MembersAreKeptByIdInIdOrderWithoutRepeats) {
  QyDbGroup group(_T("G"));
  QyDbObjectIdArray ids;
  ids.append(boxes[2]);
  ids.append(boxes[0]);
  ids.append(boxes[2]);
  ASSERT_EQ(group.append(ids), Qycore::eOk);
  ASSERT_EQ(group.append(boxes[0]), Qycore::eOk);
  EXPECT_EQ(group.numEntities(), 2ul);
  EXPECT_TRUE(group.has(boxes[0]));
  EXPECT_FALSE(group.has(boxes[1]));
  {
    QyDbObjectPointer<QyDbEntity> member(boxes[2]);
    QyDbObjectPointer<QyDbEntity> other(boxes[1]);
    EXPECT_TRUE(group.has(member.object()));
    EXPECT_FALSE(group.has(other.object()));
  }
  EXPECT_FALSE(group.has(static_cast<const QyDbEntity*>(nullptr)));

  std::unique_ptr<QyDbGroupIterator> it(group.newIterator());
  std::vector<QyDbObjectId> walked;
  for (; !it->done(); it->next()) walked.push_back(it->objectId());
  const std::vector<QyDbObjectId> expected = boxes[0] < boxes[2]
                                                 ? std::vector<QyDbObjectId>{boxes[0], boxes[2]}
                                                 : std::vector<QyDbObjectId>{boxes[2], boxes[0]};
  EXPECT_EQ(walked, expected);
  QyDbObject* object = nullptr;
  EXPECT_EQ(it->getObject(object, QyDb::kForRead), Qycore::eInvalidInput);
  EXPECT_TRUE(it->objectId().isNull());

  // An erased member stays counted and iterated, but is not opened or listed.
  {
    QyDbObjectPointer<QyDbEntity> doomed(boxes[2], QyDb::kForWrite);
    ASSERT_EQ(doomed->erase(), Qycore::eOk);
  }
  EXPECT_EQ(group.numEntities(), 2ul);
  EXPECT_TRUE(group.has(boxes[2]));
  QyDbObjectIdArray live;
  EXPECT_EQ(group.allEntityIds(live), 1);
  EXPECT_EQ(live[0], boxes[0]);
  std::unique_ptr<QyDbGroupIterator> again(group.newIterator());
  for (; !again->done(); again->next()) {
    QyDbObject* opened = nullptr;
    const Qycore::ErrorStatus status = again->getObject(opened, QyDb::kForRead);
    if (again->objectId() == boxes[2]) {
      EXPECT_EQ(static_cast<int>(status), 93);
    } else {
      ASSERT_EQ(status, Qycore::eOk);
      opened->close();
    }
  }
  ASSERT_EQ(group.clear(), Qycore::eOk);
  EXPECT_EQ(group.numEntities(), 0ul);
}

TEST_F(GroupInDatabase, FilingRestoresTextsFlagsAndMembers) {
  QyDbGroup from(_T("Walls"), false);
  from.setDescription(_T("outer"));
  from.setAnonymous(true);
  from.append(boxes[1]);
  from.append(boxes[0]);
  QyDbDwgCopyFiler filer;
  ASSERT_EQ(from.dwgOutFields(&filer), Qycore::eOk);
  filer.seek(0, 0);
  QyDbGroup to;
  to.append(boxes[2]);
  ASSERT_EQ(to.dwgInFields(&filer), Qycore::eOk);
  EXPECT_EQ(CString(to.name()), CString(_T("Walls")));
  EXPECT_EQ(CString(to.description()), CString(_T("outer")));
  EXPECT_FALSE(to.isSelectable());
  EXPECT_TRUE(to.isAnonymous());
  EXPECT_EQ(to.numEntities(), 2ul);
  EXPECT_TRUE(to.has(boxes[0]) && to.has(boxes[1]));
  EXPECT_FALSE(to.has(boxes[2]));
}

// The member count comes from the data: one beyond what is left ends the read with a status at
// once (a count of two thousand million over an archive once ran for as long as it said).
TEST(Group, AFiledMemberCountIsCheckedAgainstTheDataLeft) {
  const QyDbGroup from(_T("Doors"), true);
  const std::vector<unsigned char> bytes = kvtest::ArchiveBytes(from);
  {
    QyDbGroup to;
    ASSERT_EQ(kvtest::ReadArchiveBytes(to, bytes), Qycore::eOk);
    EXPECT_EQ(CString(to.name()), CString(_T("Doors")));
  }
  for (int32_t claimed : {0x7FFFFFFF, 1, -5}) {
    SCOPED_TRACE(claimed);
    std::vector<unsigned char> changed = bytes;
    kvtest::PutInt32(changed, bytes.size() - 4, claimed);
    QyDbGroup to;
    EXPECT_EQ(kvtest::ReadArchiveBytes(to, changed), Qycore::eInvalidInput);
    EXPECT_EQ(to.numEntities(), 0u);
  }
}

}  // namespace
