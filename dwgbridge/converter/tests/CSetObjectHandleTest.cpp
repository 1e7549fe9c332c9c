// Kit handles given to the QyDb objects made for them while reading, and the pairs recorded
// where the QyDb database had to choose another handle.
#include "dwgbridge/converter/CSetObjectHandle.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "cadapi/database/QyDbXrecord.h"
#include "dwgbridge/converter/KvOptDatabase.h"
#include "dwgbridge/values/tests/KitTestSupport.h"

namespace {

using bridgetest::DatabasesTest;

class ObjectHandle : public DatabasesTest {
 protected:
  // Adds a new object (closed afterwards) and gives its handle.
  QyDbHandle Add(QyDbObject* object) {
    QyDbObjectId id;
    EXPECT_EQ(qyDb->addQyDbObject(object), Qycore::eOk);
    QyDbHandle handle;
    object->getAcDbHandle(handle);
    object->close();
    return handle;
  }
};

TEST_F(ObjectHandle, AFreeHandleIsGivenExactlyAndRecordsNoPair) {
  // Both halves of the kit's 64-bit handle arrive.
  struct Case {
    uint64_t kit;
    QyDbHandle expected;
  } const cases[] = {{0x7A31, QyDbHandle(0x7A31, 0)},
                     {0xFFFFFFFFull, QyDbHandle(0xFFFFFFFFu, 0)},
                     {0x300007A32ull, QyDbHandle(0x7A32, 3)}};
  KvOptDatabase converter(odDb.get(), qyDb.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kit);
    auto* record = new QyDbXrecord();
    {
      CSetObjectHandle keeper(record, OdDbHandle(c.kit), qyDb.get(), &converter);
      EXPECT_EQ(Add(record), c.expected);
    }
  }
  EXPECT_TRUE(converter.handlePairs().empty());
}

TEST_F(ObjectHandle, AHandleInUseIsRecordedAsAPair) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  auto* first = new QyDbXrecord();
  {
    CSetObjectHandle keeper(first, OdDbHandle(0x7A32), qyDb.get(), &converter);
    Add(first);
  }
  auto* second = new QyDbXrecord();
  QyDbHandle actual;
  {
    CSetObjectHandle keeper(second, OdDbHandle(0x7A32), qyDb.get(), &converter);
    actual = Add(second);
  }
  EXPECT_NE(actual, QyDbHandle(0x7A32, 0));
  ASSERT_EQ(converter.handlePairs().size(), 1u);
  EXPECT_EQ(converter.handlePairs().begin()->first, QyDbHandle(0x7A32, 0));
  EXPECT_EQ(converter.handlePairs().begin()->second, actual);
}

TEST_F(ObjectHandle, OnlyTheExpectedObjectGetsTheHandle) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  auto* expected = new QyDbXrecord();
  auto* other = new QyDbXrecord();
  {
    CSetObjectHandle keeper(expected, OdDbHandle(0x7A33), qyDb.get(), &converter);
    EXPECT_NE(Add(other), QyDbHandle(0x7A33, 0));
    EXPECT_EQ(Add(expected), QyDbHandle(0x7A33, 0));
  }
  EXPECT_TRUE(converter.handlePairs().empty());
  // Released at once: the procedure is back and nothing is recorded at the end.
  auto* released = new QyDbXrecord();
  {
    CSetObjectHandle keeper(released, OdDbHandle(0x9B00), qyDb.get(), &converter);
    keeper.release();
    EXPECT_NE(Add(released), QyDbHandle(0x9B00, 0));
  }
  EXPECT_TRUE(converter.handlePairs().empty());
}

TEST_F(ObjectHandle, ALaterScopeTakesTheExpectedObjectOver) {
  KvOptDatabase converter(odDb.get(), qyDb.get());
  auto* outer = new QyDbXrecord();
  auto* inner = new QyDbXrecord();
  {
    CSetObjectHandle outerKeeper(outer, OdDbHandle(0x7A35), qyDb.get(), &converter);
    {
      CSetObjectHandle innerKeeper(inner, OdDbHandle(0x7A36), qyDb.get(), &converter);
      EXPECT_EQ(Add(inner), QyDbHandle(0x7A36, 0));
    }
    // The outer scope no longer gives its handle, and records no pair for it.
    EXPECT_NE(Add(outer), QyDbHandle(0x7A35, 0));
  }
  EXPECT_TRUE(converter.handlePairs().empty());
}

}  // namespace
