// Field tables: a table writes its rows in order and reads them back in the same order, and
// the kinds that narrow what they read (flags and bytes filed as integers) keep the reading
// rules the records' data was written under.
#include <gtest/gtest.h>

#include <cstdint>

#include "cadapi/runtime/KvFiledFields.h"
#include "cadapi/runtime/tests/FiledItemsSupport.h"
#include "cadapi/runtime/tests/RuntimeTestStart.h"

namespace {

namespace F = KvFields;

struct Sample {
  double width = 0;
  int32_t count = 0;
  bool on = false;
  CString name;
  double x = 0;
  double y = 0;
};
using SampleFields = F::Table<F::Field<F::Real, &Sample::width>, F::Field<F::Int, &Sample::count>,
                              F::Field<F::Flag, &Sample::on>, F::Field<F::Text, &Sample::name>,
                              F::Point2dOf<&Sample::x, &Sample::y>>;

TEST(FiledFields, ATableWritesItsRowsInOrderAndReadsThemBack) {
  KvTestStart::Runtime();
  static_assert(SampleFields::kRows == 5);
  Sample from;
  from.width = 2.5;
  from.count = 7;
  from.on = true;
  from.name = _T("t1");
  from.x = 3;
  from.y = 4;
  QyDbDwgFiler filer;
  SampleFields::Write(&filer, from);
  EXPECT_EQ(KvTest::FiledItems(filer), "r2.5 s7 s1 t\"t1\" p(3,4,0)");
  filer.seek(0, 0);
  Sample to;
  SampleFields::Read(&filer, to);
  EXPECT_EQ(to.width, 2.5);
  EXPECT_EQ(to.count, 7);
  EXPECT_TRUE(to.on);
  EXPECT_EQ(to.name, CString(_T("t1")));
  EXPECT_EQ(to.x, 3);
  EXPECT_EQ(to.y, 4);
}

struct Flags {
  bool exact = false;
  bool nonZero = false;
  uint8_t byte = 0;
  uint8_t bits = 0;
};

// Data written elsewhere may hold any integer where a flag is filed: some records take only 1
// as set, others any integer but 0, and bytes keep their low 8 bits.
TEST(FiledFields, FlagsAndBytesFiledAsIntegersReadByTheirOwnRule) {
  KvTestStart::Runtime();
  struct Case {
    int raw;
    bool exact;
    bool nonZero;
    uint8_t byte;
    uint8_t bits;
  };
  const Case cases[] = {{0, false, false, 0, 0},
                        {1, true, true, 1, 1},
                        {2, false, true, 0, 2},
                        {-1, false, true, 0, 0xFF},
                        {0x1FF, false, true, 0, 0xFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    QyDbDwgFiler filer;
    for (int i = 0; i < 4; ++i) filer.writeInt(c.raw);
    filer.seek(0, 0);
    Flags flags;
    F::IntFlag::Read(&filer, flags.exact);
    F::IntNonZeroFlag::Read(&filer, flags.nonZero);
    F::ByteIntFlag::Read(&filer, flags.byte);
    F::ByteAsInt::Read(&filer, flags.bits);
    EXPECT_EQ(flags.exact, c.exact);
    EXPECT_EQ(flags.nonZero, c.nonZero);
    EXPECT_EQ(flags.byte, c.byte);
    EXPECT_EQ(flags.bits, c.bits);
  }
}

}  // namespace
