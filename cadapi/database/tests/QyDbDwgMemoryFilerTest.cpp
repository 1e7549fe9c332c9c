// The raw memory filers: values as their bytes, reads that run short, a write buffer that grows
// past the capacity it was given, and ids that come back only from this process's writes.
#include "cadapi/database/QyDbDwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cadapi/database/tests/DatabaseTestStart.h"
#include "cadapi/runtime/QyCmColor.h"

namespace {

class MemoryFilers : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Database(); }
};

TEST_F(MemoryFilers, ValuesAreTheirBytesWithoutTags) {
  QyDbDwgMemoryWriteFiler writer(64);
  writer.writeInt8(-2);
  writer.writeInt16(0x1234);
  writer.writeInt32(-70000);
  writer.writeInt64(INT64_MIN + 1);
  writer.writeReal(0.5);
  writer.writeVector3d(QyGeVector3d(1, 2, 3));
  QyCmColor colour;
  colour.setColorIndex(1);
  writer.writeColor(colour);
  writer.Write("ab", 2);
  writer.Write(nullptr, 0);
  uint32_t length = 0;
  const auto* bytes = static_cast<const unsigned char*>(writer.Data(&length));
  EXPECT_EQ(length, 1u + 2 + 4 + 8 + 8 + 24 + 4 + 2);
  EXPECT_EQ(bytes[0], 0xFE);
  EXPECT_EQ(bytes[1], 0x34);
  EXPECT_EQ(bytes[2], 0x12);

  QyDbDwgMemoryReadFiler reader(bytes, length);
  int8_t i8 = 0;
  int16_t i16 = 0;
  int32_t i32 = 0;
  int64_t i64 = 0;
  double real = 0;
  QyGeVector3d v;
  QyCmColor back;
  char text[2] = {};
  EXPECT_EQ(reader.readInt8(&i8), Qycore::eOk);
  EXPECT_EQ(reader.readInt16(&i16), Qycore::eOk);
  EXPECT_EQ(reader.readInt32(&i32), Qycore::eOk);
  EXPECT_EQ(reader.readInt64(&i64), Qycore::eOk);
  EXPECT_EQ(reader.readReal(&real), Qycore::eOk);
  EXPECT_EQ(reader.readVector3d(&v), Qycore::eOk);
  EXPECT_EQ(reader.readColor(back), Qycore::eOk);
  EXPECT_EQ(reader.Read(text, 2), Qycore::eOk);
  EXPECT_EQ(i8, -2);
  EXPECT_EQ(i16, 0x1234);
  EXPECT_EQ(i32, -70000);
  EXPECT_EQ(i64, INT64_MIN + 1);
  EXPECT_EQ(real, 0.5);
  EXPECT_EQ(v, QyGeVector3d(1, 2, 3));
  EXPECT_EQ(back.color(), colour.color());
  EXPECT_EQ(std::memcmp(text, "ab", 2), 0);
  EXPECT_EQ(reader.position(), length);
}

TEST_F(MemoryFilers, ShortReads) {
  const unsigned char bytes[20] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  struct Case {
    const char* name;
    uint32_t size;
    uint32_t skip;
    Qycore::ErrorStatus status;
    uint32_t position;
  };
  // Each reads one value after skipping bytes; the status and the position after it.
  const Case int32Cases[] = {{"3 bytes left", 3, 0, Qycore::eEndOfFile, 0},
                             {"4 bytes left", 4, 0, Qycore::eOk, 4},
                             {"1 byte left after 2", 3, 2, Qycore::eEndOfFile, 2}};
  for (const Case& c : int32Cases) {
    SCOPED_TRACE(c.name);
    QyDbDwgMemoryReadFiler reader(bytes, c.size);
    char skipped[4];
    reader.Read(skipped, c.skip);
    int32_t value = 0;
    EXPECT_EQ(reader.readInt32(&value), c.status);
    EXPECT_EQ(reader.position(), c.position);
  }
  // A colour with 3 bytes left: word 0, status 0, the position stays.
  QyDbDwgMemoryReadFiler colours(bytes, 3);
  QyCmColor colour;
  colour.setColorIndex(1);
  EXPECT_EQ(colours.readColor(colour), Qycore::eOk);
  EXPECT_EQ(colour.color(), 0u);
  EXPECT_EQ(colours.position(), 0u);
  // A vector of 17 bytes: x and y are read, z is not.
  QyDbDwgMemoryReadFiler vectors(bytes, 17);
  QyGeVector3d v(0, 0, 9);
  EXPECT_EQ(vectors.readVector3d(&v), Qycore::eEndOfFile);
  EXPECT_EQ(vectors.position(), 16u);
  EXPECT_EQ(v.z, 9.0);
  // An id with 7 bytes left: null and end of data.
  QyDbDwgMemoryReadFiler ids(bytes, 7);
  QyDbHardPointerId id;
  EXPECT_EQ(ids.readHardPointerId(&id), Qycore::eEndOfFile);
  EXPECT_TRUE(id.isNull());
  // Bytes with nowhere to go are not read.
  QyDbDwgMemoryReadFiler nowhere(bytes, 8);
  EXPECT_EQ(nowhere.Read(nullptr, 4), Qycore::eInvalidInput);
  EXPECT_EQ(nowhere.position(), 0u);
  // No data at all.
  QyDbDwgMemoryReadFiler none(nullptr, 100);
  double real = 1;
  EXPECT_EQ(none.readReal(&real), Qycore::eEndOfFile);
}

// The buffer starts at the capacity given and grows: the writes past it are all kept.
TEST_F(MemoryFilers, TheWriteBufferGrowsPastItsCapacity) {
  for (uint32_t capacity : {0u, 1u, 8u, 1000u}) {
    SCOPED_TRACE(capacity);
    QyDbDwgMemoryWriteFiler writer(capacity);
    for (int64_t i = 0; i < 500; ++i) EXPECT_EQ(writer.writeInt64(i * 3), Qycore::eOk);
    void* copy = std::malloc(4);  // freed by GetData
    uint32_t length = 0;
    writer.GetData(copy, length);
    ASSERT_EQ(length, 4000u);
    QyDbDwgMemoryReadFiler reader(copy, length);
    for (int64_t i = 0; i < 500; ++i) {
      int64_t value = -1;
      reader.readInt64(&value);
      ASSERT_EQ(value, i * 3);
    }
    std::free(copy);
  }
  QyDbDwgMemoryWriteFiler empty(4);
  void* copy = nullptr;
  uint32_t length = 9;
  empty.GetData(copy, length);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(length, 0u);
}

// An id read back is a record address only when this process wrote it as an id; the same
// eight bytes from anywhere else read as the null id.
TEST_F(MemoryFilers, IdsComeBackOnlyFromThisProcesssWrites) {
  QyDbObjectId written;
  int probe = 0;
  written.setFromOldId(reinterpret_cast<int64_t>(&probe));
  QyDbDwgMemoryWriteFiler writer(8);
  writer.writeHardPointerId(QyDbHardPointerId(written));
  writer.writeInt64(written.asOldId() + 8);
  uint32_t length = 0;
  const void* bytes = writer.Data(&length);
  QyDbDwgMemoryReadFiler reader(bytes, length);
  QyDbHardPointerId id;
  EXPECT_EQ(reader.readHardPointerId(&id), Qycore::eOk);
  EXPECT_EQ(QyDbObjectId(id), written);
  EXPECT_EQ(reader.readHardPointerId(&id), Qycore::eOk);
  EXPECT_TRUE(id.isNull());
}

}  // namespace
