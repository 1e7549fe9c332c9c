// Cleaning a frame list of the frames that lie strictly inside others: only the outermost stay,
// in their order and with their numbers.
#include <gtest/gtest.h>

#include <vector>

#include "cadshell/batch/CNewBatchPrintFrameSearch.h"

namespace {

// Corners are stored as given and not put in order; z is 0.
BatchPrintFrame Frame(int32_t number, double x1, double y1, double x2, double y2) {
  BatchPrintFrame frame;
  frame.number = number;
  frame.minCorner = QyGePoint3d(x1, y1, 0);
  frame.maxCorner = QyGePoint3d(x2, y2, 0);
  return frame;
}

// Each row lists the numbers that must be left, in list order. In the three deep row frame 1 lies
// in 3 and 3 in 2, while 4 stands apart, so 2 and 4 stay and are not renumbered to 1 and 2.
// Containment has to be strict on all four sides: a frame from (0,10) to (50,50) shares the edge x
// = 0 with its neighbour and stays. Were it not strict, two equal frames would remove each other.
TEST(RemoveNestedFrames, OnlyTheOutermostFramesStay) {
  const struct Case {
    const char* name;
    std::vector<BatchPrintFrame> frames;
    std::vector<int32_t> kept;
  } cases[] = {
      {"empty list", {}, {}},
      {"inner before outer", {Frame(1, 10, 10, 20, 20), Frame(2, 0, 0, 100, 100)}, {2}},
      {"outer before inner", {Frame(1, 0, 0, 100, 100), Frame(2, 10, 10, 20, 20)}, {1}},
      {"three deep, numbers keep their gaps",
       {Frame(1, 20, 20, 30, 30), Frame(2, 0, 0, 100, 100), Frame(3, 10, 10, 50, 50),
        Frame(4, 200, 0, 300, 100)},
       {2, 4}},
      {"a shared edge is no containment",
       {Frame(1, 0, 0, 100, 100), Frame(2, 100, 0, 200, 100)},
       {1, 2}},
      {"touching the outer border from inside stays",
       {Frame(1, 0, 0, 100, 100), Frame(2, 0, 10, 50, 50)},
       {1, 2}},
      {"overlap without containment",
       {Frame(1, 0, 0, 100, 100), Frame(2, 50, 50, 150, 150)},
       {1, 2}},
      {"equal frames both stay", {Frame(1, 0, 0, 100, 100), Frame(2, 0, 0, 100, 100)}, {1, 2}},
      {"several inside one outer",
       {Frame(1, 0, 0, 1000, 1000), Frame(2, 10, 10, 20, 20), Frame(3, 30, 30, 40, 40),
        Frame(5, 2000, 0, 3000, 1000)},
       {1, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CNewBatchPrintFrameSearch search;
    for (const BatchPrintFrame& frame : c.frames) search.frames.push_back(frame);
    // True is expected even when nothing is removed, the empty list included.
    EXPECT_TRUE(search.RemoveNestedFrames());
    std::vector<int32_t> kept;
    for (int32_t i = 0; i < static_cast<int32_t>(search.frames.size()); ++i)
      kept.push_back(search.frames[i].number);
    // Compared without sorting, so the order of the remaining frames is checked as well.
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
