// The display-data filer of the server's files: the kernel filer over a CAD API filer, and the
// display block of one entity written and read back into a content option.
#include "cadapi/draw/KvArxFileFiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cadapi/draw/tests/DrawTestStart.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/filer/KvFileBlockReferencePropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/units/KvGraphUnitBaseMakeFun.h"
#include "kernel/units/KvGraphUnitLine.h"

namespace {

// The chain is a filer that keeps its values as a linked list of resbufs. Tests write to it,
// rewind it and read from the same object.
class ArxFileFiler : public ::testing::Test {
 protected:
  void SetUp() override { KvTestStart::Draw(); }
  // The type codes in written order, which show how many items a value was split into.
  std::vector<int> Types() const {
    std::vector<int> types;
    for (const resbuf* r = chain.firstItem(); r != nullptr; r = r->rbnext)
      types.push_back(r->restype);
    return types;
  }
  QyDbDwgFiler chain;
};

// Reads must come in the order of the writes, since the chain is walked item by item.
TEST_F(ArxFileFiler, ValuesGoThroughTheCadApiFilerAndComeBack) {
  KvArxFileFiler filer(&chain, nullptr);
  QyGeMatrix3d matrix;
  // Each element differs, for example 23.5 at row 2, column 3, so swapped rows and columns would
  // show. The halves are exact in binary, which allows comparing with EXPECT_EQ.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) matrix(row, column) = row * 10 + column + 0.5;
  EXPECT_TRUE(filer.writeInt32(-7));
  // This value needs more than 32 bits, and the next one is beyond the signed 64-bit range, so a
  // narrowed or sign-changed value would not come back equal.
  EXPECT_TRUE(filer.writeInt64(-(int64_t{1} << 50)));
  EXPECT_TRUE(filer.writeUInt64(UINT64_MAX - 1));
  EXPECT_TRUE(filer.writeInt8(-100));
  EXPECT_TRUE(filer.writeUInt32(0xFEDCBA98u));
  EXPECT_TRUE(filer.writeMatrix3d(matrix));
  EXPECT_TRUE(filer.writePoint3d(QyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(filer.writeString(KvStringA("layer 0")));
  EXPECT_TRUE(filer.writeReal(0.125));
  EXPECT_TRUE(filer.writePoint2d(QyGePoint2d(4, 5)));
  char bytes[3] = {9, 8, 7};
  EXPECT_TRUE(filer.writeBChunk(bytes, 3));
  // The matrix is 16 doubles, row by row.
  const std::vector<int> types = Types();
  // Five integers, 16 matrix elements, then point, string, real, point and chunk with one item
  // each: 5 + 16 + 5 = 26. The matrix therefore fills indices 5 to 20.
  ASSERT_EQ(types.size(), 26u);
  for (size_t i = 5; i < 21; ++i) EXPECT_EQ(types[i], 1040);

  chain.seek(0, 0);
  int i32 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  signed char i8 = 0;
  unsigned int u32 = 0;
  QyGeMatrix3d back;
  QyGePoint3d p3;
  KvStringA text;
  double real = 0;
  QyGePoint2d p2;
  char* chunk = nullptr;
  unsigned int size = 0;
  EXPECT_TRUE(filer.readInt32(&i32));
  EXPECT_TRUE(filer.readInt64(&i64));
  EXPECT_TRUE(filer.readUInt64(&u64));
  EXPECT_TRUE(filer.readInt8(&i8));
  EXPECT_TRUE(filer.readUInt32(&u32));
  EXPECT_TRUE(filer.readMatrix3d(&back));
  EXPECT_TRUE(filer.readPoint3d(&p3));
  EXPECT_TRUE(filer.readString(text));
  EXPECT_TRUE(filer.readReal(&real));
  EXPECT_TRUE(filer.readPoint2d(&p2));
  EXPECT_TRUE(filer.readBChunk(chunk, size));
  EXPECT_EQ(i32, -7);
  EXPECT_EQ(i64, -(int64_t{1} << 50));
  EXPECT_EQ(u64, UINT64_MAX - 1);
  EXPECT_EQ(i8, -100);
  EXPECT_EQ(u32, 0xFEDCBA98u);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) EXPECT_EQ(back(row, column), matrix(row, column));
  EXPECT_EQ(p3, QyGePoint3d(1, 2, 3));
  EXPECT_EQ(text, KvStringA("layer 0"));
  EXPECT_EQ(real, 0.125);
  EXPECT_EQ(p2, QyGePoint2d(4, 5));
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(std::memcmp(chunk, bytes, 3), 0);
  // The chunk read hands over a buffer that the caller releases with free.
  std::free(chunk);
}

// A filer whose chunk reads fail.
class FailingChunks : public QyDbDwgFiler {
 public:
  // Reports an error yet leaves a length of 5 beside a null buffer, so a reader that passed the
  // length on would promise bytes that do not exist.
  Qycore::ErrorStatus readBChunk(qds_binary* value) override {
    value->clen = 5;
    value->buf = nullptr;
    return Qycore::eInvalidInput;
  }
};

TEST_F(ArxFileFiler, ChunksThatFailOrDoNotFitAreRefused) {
  FailingChunks failing;
  KvArxFileFiler reader(&failing, nullptr);
  // Both outputs start with leftover values, so the checks prove that the read overwrites them.
  // The call itself returns true; the failure shows as a null chunk of size 0.
  char* chunk = reinterpret_cast<char*>(&failing);
  unsigned int size = 9;
  EXPECT_TRUE(reader.readBChunk(chunk, size));
  EXPECT_EQ(chunk, nullptr);
  EXPECT_EQ(size, 0u);
  // The filer's chunk length is 16 bits: a longer chunk would be cut short.
  KvArxFileFiler writer(&chain, nullptr);
  std::vector<char> big(40000, 'x');
  // 40000 is above 32767, the largest signed 16-bit value, and is turned down before anything
  // reaches the chain. Exactly 32767 still goes through.
  EXPECT_FALSE(writer.writeBChunk(big.data(), static_cast<unsigned int>(big.size())));
  EXPECT_EQ(chain.tell(), 0);
  EXPECT_TRUE(writer.writeBChunk(big.data(), 32767));
}

class DisplayBlock : public ArxFileFiler {
 protected:
  // This override hides the base SetUp, so it calls it first: the classes have to be started
  // before the display is made.
  void SetUp() override {
    ArxFileFiler::SetUp();
    // The kinds that graph-unit records are read back into, as the kernel's start-up has them.
    KvGraphUnitBaseMakeFun::GetInstance().RegisterKinds();
    display = KvDisplay::InitDisplay(nullptr, nullptr);
  }
  void TearDown() override { KvDisplay::Release(display); }
  // The unit starts zeroed, so its links are null until a test joins units into a chain.
  static SpaceData::stuGraphUnit Unit(uint32_t flags, void* data, uint32_t colour) {
    SpaceData::stuGraphUnit unit{};
    unit.flags = flags;
    unit.data = data;
    unit.color.value = colour;
    unit.x1 = 10;
    unit.y1 = 20;
    unit.x2 = 30;
    unit.y2 = 40;
    return unit;
  }
  void* display = nullptr;
};

TEST_F(DisplayBlock, OnlyGraphUnitObjectsAndBlockReferencesAreWrittenAndReadBack) {
  KvGraphUnitLine line(0x77);
  stuBlockReferencePropery* reference = KvFileBlockReferencePropery::NewPropery();
  reference->blockRecordHandle = 0x2A;
  // The kind sits above the low byte of the flags: 0x4100 gives kind 0x41. The middle unit, with
  // flags 0x4000, is the one the writer skips.
  SpaceData::stuGraphUnit units[3] = {Unit(0x3901, &line, 0x01020304),
                                      Unit(0x4000, nullptr, 0x05060708),
                                      Unit(0x4100, reference, 0x0A0B0C0D)};
  units[0].next = &units[1];
  units[1].next = &units[2];
  const KvFileEntityDisplayData written(&units[0]);
  EXPECT_EQ(written.dwgOutFields(&chain), Qycore::eOk);
  // The reference is released before reading starts, so the handle 0x2A checked at the end can
  // only come from the chain.
  KvFileBlockReferencePropery::FreePropery(reference);
  const std::vector<int> types = Types();
  ASSERT_GE(types.size(), 2u);
  EXPECT_EQ(types[0], 1070);  // the version
  // Steps over the version at item 0 to the count behind it.
  chain.seek(1, 0);
  uint32_t count = 0;
  chain.readUInt32(&count);
  EXPECT_EQ(count, 2u);  // the three-dimensional entity unit is left out

  chain.seek(0, 0);
  KvFileArxContentOption option(display);
  KvFileEntityDisplayData read(&option);
  EXPECT_EQ(read.dwgInFields(&chain), Qycore::eOk);
  // The reader has used up exactly what the writer produced, with no item left over.
  EXPECT_TRUE(chain.isEnd());
  // Units gives the unit read last, here the block reference, with its colour and its own property
  // data.
  SpaceData::stuGraphUnit* last = read.Units();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(SpaceData::KindOf(last->flags), 0x41u);
  EXPECT_EQ(last->color.value, 0x0A0B0C0Du);
  ASSERT_NE(last->data, nullptr);
  EXPECT_EQ(static_cast<stuBlockReferencePropery*>(last->data)->blockRecordHandle, 0x2Au);
}

TEST_F(DisplayBlock, EmptyBlocksAndCountsTheDataCannotHold) {
  // An entity without units writes the version and the count 0, nothing more.
  QyDbEntity entity;
  KvFileEntityDisplayData(&entity).dwgOutFields(&chain);
  // Two items, the version and the count; reading them back succeeds and yields no units.
  EXPECT_EQ(chain.tell(), 2);
  chain.seek(0, 0);
  KvFileArxContentOption option(display);
  KvFileEntityDisplayData empty(&option);
  EXPECT_EQ(empty.dwgInFields(&chain), Qycore::eOk);
  EXPECT_EQ(empty.Units(), nullptr);

  // A damaged count: the rest is not read as two thousand million units.
  QyDbDwgFiler damaged;
  // Version 1, a count of 2000000000 and then a single value, far too little for that many units.
  damaged.writeInt(1);
  damaged.writeUInt32(2000000000u);
  damaged.writeUInt32(3);
  damaged.seek(0, 0);
  KvFileEntityDisplayData read(&option);
  EXPECT_EQ(read.dwgInFields(&damaged), Qycore::eInvalidInput);
  // The refused block also moves the filer to its end, so the leftover value is not taken for
  // something else.
  EXPECT_TRUE(damaged.isEnd());
  EXPECT_EQ(read.Units(), nullptr);
}

}  // namespace
