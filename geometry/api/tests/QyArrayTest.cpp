/*
 * Checks the dynamic array through its public calls: how far the storage grows, how physical and
 * logical length act on each other, and what index-based edits do with bad indices. Growth is
 * observed by appending and reading the physical length, so the expected numbers follow from
 * element size and grow length. Several cases pass the array a reference or pointer into its own
 * storage, which has to survive both reallocation and shifting. String elements show that copies
 * own their contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace {
// Records the physical length each time an append changes it, so the result lists the successive
// capacities, beginning with the one after the first append.
template <class T>
std::vector<int> PhysicalSteps(int appends) {
  QyArray<T> a;
  std::vector<int> seen;
  for (int i = 0; i < appends; ++i) {
    a.append(T());
    if (seen.empty() || seen.back() != a.physicalLength()) seen.push_back(a.physicalLength());
  }
  return seen;
}
}  // namespace

TEST(QyArray, GrowsByGrowLengthThenByLengthThenBy64KiB) {
  QyArray<int> a;
  EXPECT_EQ(a.growLength(), 8);
  EXPECT_EQ(a.physicalLength(), 0);
  EXPECT_EQ(a.asArrayPtr(), nullptr);
  EXPECT_EQ(PhysicalSteps<int>(33), (std::vector<int>{8, 16, 32, 64}));
  // Points are 24 bytes: at most 2730 of them per step.
  const std::vector<int> points = PhysicalSteps<QyGePoint3d>(6827);
  // 6827 is one more than 4096 + 2730, so the last append is the one that forces the second capped
  // step. The size check protects the indexing from the end below.
  ASSERT_GE(points.size(), 3u);
  EXPECT_EQ(points[points.size() - 3], 4096);
  EXPECT_EQ(points[points.size() - 2], 4096 + 2730);
  EXPECT_EQ(points.back(), 4096 + 2 * 2730);
  // Doubles: 8192 per step.
  const std::vector<int> doubles = PhysicalSteps<double>(16385);
  EXPECT_EQ(doubles.back(), 16384 + 8192);

  QyArray<int> coarse;
  coarse.setGrowLength(100);
  coarse.append(1);
  EXPECT_EQ(coarse.physicalLength(), 100);
}

TEST(QyArray, PhysicalAndLogicalLength) {
  QyArray<int> a;
  for (int i = 0; i < 5; ++i) a.append(i);
  // A physical length below the logical one cuts the array: both become 2 and the first two
  // elements stay.
  a.setPhysicalLength(2);
  EXPECT_EQ(a.physicalLength(), 2);
  EXPECT_EQ(a.logicalLength(), 2);
  EXPECT_EQ(a[1], 1);
  // Setting the logical length allocates exactly the 4 places needed, not a step of 8.
  a.setLogicalLength(4);
  EXPECT_EQ(a.physicalLength(), 4);
  EXPECT_EQ(a[3], 0);  // new elements are value-initialised
  a.setPhysicalLength(0);
  EXPECT_EQ(a.asArrayPtr(), nullptr);
  EXPECT_EQ(a.logicalLength(), 0);
  a.setLogicalLength(-3);
  EXPECT_EQ(a.logicalLength(), 0);
}

TEST(QyArray, CopiesAndSelfAppend) {
  QyArray<double> a;
  a.append(1.5).append(2.5);
  QyArray<double> b(a);
  EXPECT_EQ(b.physicalLength(), a.physicalLength());
  EXPECT_EQ(b.logicalLength(), 2);
  EXPECT_NE(b.asArrayPtr(), a.asArrayPtr());
  b[0] = 9;
  EXPECT_EQ(a[0], 1.5);
  QyArray<double> c;
  c = a;
  EXPECT_EQ(c[1], 2.5);
  c = c;
  EXPECT_EQ(c.length(), 2);

  // Appending an element of the array itself while it grows.
  QyArray<double> full;
  for (int i = 0; i < 8; ++i) full.append(i);
  // Eight elements fill the first block, so this append reallocates while its argument still
  // refers to the old block.
  full.append(full[3]);
  EXPECT_EQ(full[8], 3.0);
  // There is room for this one, but the shift moves 7 into slot 8, so the value must be taken
  // before the elements move.
  full.insertAt(0, full[8]);
  EXPECT_EQ(full[0], 3.0);
  EXPECT_EQ(full.length(), 10);
}

TEST(QyArray, InsertRemoveFind) {
  QyArray<int> a;
  for (int i = 0; i < 5; ++i) a.append(i * 10);
  // The object expression is evaluated before the arguments (C++17), so length() already counts
  // the 15 and 99 lands at the end. The indices -1 and 100 are ignored.
  a.insertAt(2, 15).insertAt(a.length(), 99).insertAt(-1, 7).insertAt(100, 7);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{0, 10, 15, 20, 30, 40, 99}));
  a.removeAt(0).removeAt(a.length() - 1).removeAt(42);
  EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{10, 15, 20, 30, 40}));
  EXPECT_EQ(a.find(30), 3);
  EXPECT_EQ(a.find(30, 4), -1);
  EXPECT_TRUE(a.contains(15));
  EXPECT_FALSE(a.contains(16));
  a.reverse();
  EXPECT_EQ(a.first(), 40);
  EXPECT_EQ(a.last(), 10);
  a.removeLast();
  EXPECT_EQ(a.length(), 4);
  a.removeAll();
  EXPECT_TRUE(a.isEmpty());
  EXPECT_GT(a.physicalLength(), 0);
}

TEST(QyArray, ElementsThatOwnMemoryAreCopiedByValue) {
  QyArray<std::string> a;
  // Forty characters exceed the usual in-place string buffer, so a bytewise copy would leave two
  // strings owning one heap block.
  for (int i = 0; i < 20; ++i) a.append(std::string(40, static_cast<char>('a' + i)));
  a.insertAt(1, "inserted").removeAt(0);
  QyArray<std::string> b(a);
  a.setPhysicalLength(3);
  EXPECT_EQ(b[0], "inserted");
  EXPECT_EQ(b[19], std::string(40, 't'));
  EXPECT_EQ(a[2], std::string(40, 'c'));
}

// A run of elements appended at once grows the storage at most once, to the larger of what
// the run needs and one append's step, and keeps what was there.
TEST(QyArray, AppendsARunWithOneGrowth) {
  struct Case {
    const char* what;
    int32_t held;      // elements appended one by one first
    int32_t presized;  // physical length set before (0: none)
    int32_t run;
    int32_t physical;  // afterwards
  };
  // The new size is the larger of length plus run and physical length plus step. With 16 held, a
  // run of 1 gives max(17, 32) = 32 and a run of 20 gives max(36, 32) = 36.
  const Case cases[] = {
      {"into an empty array: at least the grow length", 0, 0, 3, 8},
      {"a run larger than the step takes its own size", 0, 0, 100000, 100000},
      {"a small run past a full array takes one step (doubling)", 16, 0, 1, 32},
      {"a run beyond the step grows to exactly what it needs", 16, 0, 20, 36},
      {"room enough: no growth", 2, 100, 50, 100},
      {"a step of 64 KiB worth once the array is large", 20000, 20000, 10, 20000 + 16384},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QyArray<int> a;
    if (c.presized != 0) a.setPhysicalLength(c.presized);
    for (int i = 0; i < c.held; ++i) a.append(i);
    std::vector<int> run(static_cast<size_t>(c.run));
    // The run continues the numbering of the held elements, so a[i] == i checks the old and the
    // new part together.
    for (int i = 0; i < c.run; ++i) run[static_cast<size_t>(i)] = c.held + i;
    a.append(run.data(), c.run);
    EXPECT_EQ(a.physicalLength(), c.physical);
    ASSERT_EQ(a.length(), c.held + c.run);
    int wrong = 0;
    for (int i = 0; i < a.length(); ++i)
      if (a[i] != i) ++wrong;
    EXPECT_EQ(wrong, 0);
  }
}

TEST(QyArray, AppendsItselfAndOwningElements) {
  // The array's own elements, while it grows: the run is read from the new block.
  QyArray<int> a;
  for (int i = 0; i < 8; ++i) a.append(i);
  a.append(a);
  ASSERT_EQ(a.length(), 16);
  EXPECT_EQ(a[8], 0);
  EXPECT_EQ(a[15], 7);
  a.append(a.asArrayPtr() + 14, 2);
  EXPECT_EQ(a.length(), 18);
  EXPECT_EQ(a[16], 6);
  EXPECT_EQ(a[17], 7);
  // A null source adds nothing even with a count of 5, and neither does a count of 0.
  a.append(nullptr, 5).append(a.asArrayPtr(), 0);
  EXPECT_EQ(a.length(), 18);

  QyArray<std::string> texts;
  texts.append(std::string(40, 'a'));
  QyArray<std::string> more;
  more.append(std::string(40, 'b')).append(std::string(40, 'c'));
  texts.append(more);
  more[0] = "changed";
  ASSERT_EQ(texts.length(), 3);
  EXPECT_EQ(texts[1], std::string(40, 'b'));
  EXPECT_EQ(texts[2], std::string(40, 'c'));
}
