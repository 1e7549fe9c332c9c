// Colour indices before start-up: the reverse map is empty until the start-up fills it, so the
// case runs in a process of its own, before anything else starts.
#include <gtest/gtest.h>

#include "cadapi/runtime/tests/RuntimeTestStart.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyCmColor.h"
#include "platform/testing/FreshProcess.h"

namespace {

// Exact answers come from the reverse map that start-up fills; before it only black (7) and
// the nearest search find an index.
TEST(ColoursBeforeStart, OnlyBlackAndTheNearestSearchAnswerBeforeTheMapIsFilled) {
  KV_IN_FRESH_PROCESS();
  ASSERT_FALSE(ArxData::Get().started) << "needs a process of its own";
  struct Row {
    uint32_t key;  // red + green x 256 + blue x 65536
    int exactBefore, exactAfter, nearest;
  };
  const Row rows[] = {
      {0x000000, 7, 7, 7},     // black, also with the flag bits above ignored
      {0x0000FF, -1, 1, 1},    // red
      {0x00FFFF, -1, 2, 2},    // yellow: its lowest index
      {0x050505, -1, -1, 18},  // no entry: the nearest is 4C0000 (distance 81)
  };
  QyCmColor red;
  red.setRGB(0xFF, 0, 0);
  for (int stage = 0; stage < 2; ++stage) {
    for (const Row& row : rows) {
      SCOPED_TRACE(testing::Message() << stage << " " << std::hex << row.key);
      EXPECT_EQ(Kv::qyedRGB2Index(row.key | 0x03000000, false),
                stage == 0 ? row.exactBefore : row.exactAfter);
      EXPECT_EQ(Kv::qyedRGB2Index(row.key, true), row.nearest);
    }
    EXPECT_EQ(red.colorIndex(), 1);
    KvTestStart::Runtime();
  }
}

}  // namespace
