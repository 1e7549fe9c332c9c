// The container's head record, end block and index entries byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "server/fileio/KvFileFormat.h"

namespace {

// The raw offsets are checked before Decode, because a round trip alone would still pass if Encode
// and Decode moved a field together.
TEST(KvFileFormat, HeadRecordHasItsFieldsAtTheirOffsets) {
  KvFileHeadRecord head;
  head.version = KvFileFormat::HeadVersion(1);
  head.highestHandle = 0x1122334455667788ull;
  head.flags = 1 | KvFileFormat::kFlagWideIds | KvFileFormat::kFlagFlatPoints;
  head.contentHash = -2;
  head.hasExtents = true;
  // The first and the last of the six coordinates are set, which pins both ends of the point data;
  // both values are exact in binary, so they can be compared for equality.
  head.minPoint[0] = -1.5;
  head.maxPoint[2] = 7.25;
  uint8_t bytes[KvFileHeadRecord::kSize];
  head.Encode(bytes);

  // The eighth byte compared is the terminating zero, which belongs to the magic.
  EXPECT_EQ(0, std::memcmp(bytes, "KvWeb10\0", 8));
  for (int i = 8; i < 32; ++i) EXPECT_EQ(0, bytes[i]) << i;
  EXPECT_STREQ("60.3.1.20150127.1", reinterpret_cast<const char*>(bytes + 32));
  EXPECT_EQ(3, bytes[64]);
  EXPECT_EQ(1, bytes[65]);
  EXPECT_EQ(1, bytes[66]);
  EXPECT_EQ(0x1122334455667788ull, KvFileFormat::GetU64(bytes + 72));
  // Mode 1 in the low bits plus 0x28 from the two flags gives 0x29; mode() has to get 1 back out
  // of it.
  EXPECT_EQ(0x29, bytes[80]);
  EXPECT_EQ(0xFFFFFFFEu, KvFileFormat::GetU32(bytes + 84));
  // The extents block starts at 96 and its size is 80, so it ends at 176, the record's end. Within
  // it the points start at 32 and 56, three doubles each.
  EXPECT_EQ(80, KvFileFormat::GetU16(bytes + 96));
  EXPECT_EQ(1u, KvFileFormat::GetU32(bytes + 100));
  EXPECT_EQ(-1.5, KvFileFormat::GetDouble(bytes + 96 + 32));
  EXPECT_EQ(7.25, KvFileFormat::GetDouble(bytes + 96 + 56 + 16));

  KvFileHeadRecord back;
  ASSERT_TRUE(back.Decode(bytes));
  EXPECT_EQ(head.version, back.version);
  EXPECT_EQ(head.highestHandle, back.highestHandle);
  EXPECT_EQ(1, back.mode());
  EXPECT_EQ(-2, back.contentHash);
  EXPECT_TRUE(back.hasExtents);
  EXPECT_EQ(7.25, back.maxPoint[2]);
}

TEST(KvFileFormat, OnlyTheFirstEightBytesAreTheMagic) {
  const struct {
    int at;
    uint8_t value;
    bool accepted;
  } cases[] = {
      {8, 'x', true}, {31, 0xFF, true}, {6, '1', false}, {7, 'x', false}, {0, 'k', false},
  };
  // Each round encodes a new record, so the changed byte alone decides the result. Writing '1' at
  // 6 makes the magic KvWeb11, and 'x' at 7 removes its terminator.
  for (const auto& c : cases) {
    uint8_t bytes[KvFileHeadRecord::kSize];
    KvFileHeadRecord().Encode(bytes);
    bytes[c.at] = c.value;
    KvFileHeadRecord head;
    EXPECT_EQ(c.accepted, head.Decode(bytes)) << c.at;
  }
}

TEST(KvFileFormat, AnEmptyHeadSaysInvalidVersionAndVersionTextsEndInTheMode) {
  uint8_t bytes[KvFileHeadRecord::kSize];
  KvFileHeadRecord().Encode(bytes);
  EXPECT_STREQ("InvalidVersion", reinterpret_cast<const char*>(bytes + 32));
  EXPECT_EQ("60.3.1.20150127", KvFileFormat::ProgramVersion());
  EXPECT_EQ("60.3.1.20150127.0", KvFileFormat::HeadVersion(0));
}

TEST(KvFileFormat, EndBlockAndIndexEntries) {
  KvFileEndBlock end;
  end.entryCount = 5;
  end.displayLength = 1234;
  uint8_t bytes[KvFileFormat::kEndSize];
  end.Encode(bytes);
  EXPECT_STREQ("KvWeb10End", reinterpret_cast<const char*>(bytes));
  EXPECT_EQ(5u, KvFileFormat::GetU32(bytes + 32));
  KvFileEndBlock back;
  ASSERT_TRUE(back.Decode(bytes));
  EXPECT_EQ(1234u, back.displayLength);
  bytes[10] = 'X';  // a longer text is another text
  EXPECT_FALSE(back.Decode(bytes));

  KvFileIndexEntry entry;
  entry.length = 77;
  entry.fileId = 0x80000001ll;
  uint8_t wide[16];
  entry.Encode(wide, true);
  KvFileIndexEntry wideBack;
  wideBack.Decode(wide, true);
  EXPECT_EQ(0x80000001ll, wideBack.fileId);
  // An id stored straight after a 4-byte length would show 0x80000001 here.
  EXPECT_EQ(0u, KvFileFormat::GetU32(wide + 4));
  // With 4-byte ids an id above 2^31 - 1 does not survive.
  uint8_t narrow[8];
  entry.Encode(narrow, false);
  KvFileIndexEntry narrowBack;
  narrowBack.Decode(narrow, false);
  EXPECT_EQ(77u, narrowBack.length);
  // 0x80000001 fits 32 unsigned bits, so the inequality holds only because the narrow id is not
  // read back as unsigned.
  EXPECT_NE(entry.fileId, narrowBack.fileId);
}

}  // namespace
