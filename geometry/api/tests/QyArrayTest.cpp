#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"

namespace {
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
  a.setPhysicalLength(2);
  EXPECT_EQ(a.physicalLength(), 2);
  EXPECT_EQ(a.logicalLength(), 2);
  EXPECT_EQ(a[1], 1);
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
  full.append(full[3]);
  EXPECT_EQ(full[8], 3.0);
  full.insertAt(0, full[8]);
  EXPECT_EQ(full[0], 3.0);
  EXPECT_EQ(full.length(), 10);
}

TEST(QyArray, InsertRemoveFind) {
  QyArray<int> a;
  for (int i = 0; i < 5; ++i) a.append(i * 10);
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
  for (int i = 0; i < 20; ++i) a.append(std::string(40, static_cast<char>('a' + i)));
  a.insertAt(1, "inserted").removeAt(0);
  QyArray<std::string> b(a);
  a.setPhysicalLength(3);
  EXPECT_EQ(b[0], "inserted");
  EXPECT_EQ(b[19], std::string(40, 't'));
  EXPECT_EQ(a[2], std::string(40, 'c'));
}
