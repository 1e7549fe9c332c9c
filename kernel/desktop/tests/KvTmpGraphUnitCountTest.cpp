// The budget of dashed wide-polyline units: a fresh count per regeneration, the enclosing
// count put back, the limit settable, and no wrap back into room.
#include "kernel/desktop/KvTmpGraphUnitCount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TmpGraphUnitCount : public ::testing::Test {
 protected:
  void SetUp() override { m_limit = KvTmpGraphUnitCount::GetPolylineWidthDashedLineMax(); }
  void TearDown() override { KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(m_limit); }
  uint64_t m_limit = 0;
};

TEST_F(TmpGraphUnitCount, EachRegenerationCountsAfreshUpToTheLimit) {
  KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(10);
  KvTmpGraphUnitCount outer;
  KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(9);
  EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
  {
    KvTmpGraphUnitCount inner;
    EXPECT_EQ(KvTmpGraphUnitCount::GetPolylineWidthDashedLineNum(), 0u);
    KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(10);
    EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
  }
  EXPECT_EQ(KvTmpGraphUnitCount::GetPolylineWidthDashedLineNum(), 9u);
  KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(1);
  EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
  // A raised limit makes room again; a count near the top saturates instead of wrapping.
  KvTmpGraphUnitCount::SetPolylineWidthDashedLineMax(11);
  EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
  KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(UINT64_MAX);
  KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(5);
  EXPECT_EQ(KvTmpGraphUnitCount::GetPolylineWidthDashedLineNum(), UINT64_MAX);
  EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
}

}  // namespace
