/*
 * Exercises the growable array of doubles and the array of owned object pointers through their
 * public calls, with small inputs whose results can be worked out by hand. Make fills an array by
 * repeated Append, and Values copies the contents out so that a whole array is compared at once.
 * Two pieces of state run through the cases: the capacity, which grows in steps and is trimmed
 * only on some calls, and a sorted flag that edits may clear and a sorted search restores. The
 * pointer array is checked by counting live objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/GeoObjectArray.h"
#include "geometry/curves/RealArray.h"

namespace {

CRealArray Make(const std::vector<double>& values) {
  CRealArray a;
  for (double v : values) a.Append(v);
  return a;
}

std::vector<double> Values(const CRealArray& a) {
  return std::vector<double>(a.Data(), a.Data() + a.Count());
}

}  // namespace

// With the default increment of 10, the first Append allocates ten slots, the tenth fills them and
// the eleventh raises the capacity to 20.
TEST(RealArray, GrowsByTheIncrementNotByOne) {
  CRealArray a;
  std::vector<int> capacities;
  for (int i = 0; i < 11; ++i) {
    ASSERT_EQ(a.Append(i), kGeoOk);
    capacities.push_back(a.Capacity());
  }
  EXPECT_EQ(capacities.front(), 10);
  EXPECT_EQ(capacities[9], 10);
  EXPECT_EQ(capacities.back(), 20);
  EXPECT_EQ(a.Count(), 11);
}

// Growth takes the larger of the increment and the shortfall: 25 slots in an empty array give a
// capacity of 25, not 10 or 30.
TEST(RealArray, InsertSlotsGrowsByWhatIsMissingWhenThatIsMore) {
  CRealArray a;
  ASSERT_EQ(a.InsertSlots(0, 25), kGeoOk);
  EXPECT_EQ(a.Capacity(), 25);
  ASSERT_EQ(a.InsertAt(7.0, 30), kGeoOk);  // beyond the end: count index + 1, gap cleared
  EXPECT_EQ(a.Count(), 31);
  EXPECT_EQ(a[29], 0.0);
  EXPECT_EQ(a[30], 7.0);
  EXPECT_EQ(a.InsertAt(1.0, -1), kGeoNotAvailable);
}

TEST(RealArray, InsertSortedFindsOrInsertsWithinTolerance) {
  CRealArray a = Make({0, 1, 2});
  int32_t index = -7;
  // The value is 1e-10 away from the stored 1, inside the tolerance, so the call reports index 1
  // and inserts nothing.
  ASSERT_EQ(a.InsertSorted(1.0000000001, 1e-9, &index), kGeoOk);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(Values(a), (std::vector<double>{0, 1, 2}));
  ASSERT_EQ(a.InsertSorted(1.5, 1e-9, &index), kGeoOk);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Values(a), (std::vector<double>{0, 1, 1.5, 2}));
  ASSERT_EQ(a.InsertSorted(-3, 1e-9, &index), kGeoOk);
  EXPECT_EQ(index, 0);
  ASSERT_EQ(a.InsertSorted(9, 1e-9, &index), kGeoOk);
  EXPECT_EQ(index, 5);
  EXPECT_EQ(Values(a), (std::vector<double>{-3, 0, 1, 1.5, 2, 9}));
  EXPECT_TRUE(a.IsSorted());

  CRealArray empty;
  ASSERT_EQ(empty.InsertSorted(4, 1e-9, &index), kGeoOk);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(empty.Count(), 1);
}

TEST(RealArray, FindSortedSortsFirst) {
  CRealArray a = Make({3, 1, 2});
  EXPECT_FALSE(a.IsSorted());
  int32_t index = 0;
  // The search reorders the array itself, so the index refers to the sorted contents: 2 stood at
  // position 2 and is found at 1.
  EXPECT_TRUE(a.FindSorted(2.0, 1e-9, &index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(a.IsSorted());
  EXPECT_EQ(Values(a), (std::vector<double>{1, 2, 3}));
  // On a miss the index names the last element below the value: -1 when there is none, and 1 for
  // 2.5, which falls between 2 and 3.
  EXPECT_FALSE(a.FindSorted(0.5, 1e-9, &index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(a.FindSorted(2.5, 1e-9, &index));
  EXPECT_EQ(index, 1);
}

TEST(RealArray, ContainsWithAndWithoutSortedFlag) {
  CRealArray a = Make({5, 1, 3});
  EXPECT_TRUE(a.Contains(3.0 + 1e-10, 1e-9));
  // The neighbours 3 and 5 are both 1 away from 4, outside the tolerance of 0.5.
  EXPECT_FALSE(a.Contains(4.0, 0.5));
  a.Sort();
  EXPECT_TRUE(a.Contains(3.0 - 1e-10, 1e-9));
  EXPECT_TRUE(a.Contains(0.6, 0.5));
  EXPECT_FALSE(a.Contains(0.4, 0.5));
  EXPECT_FALSE(a.Contains(6.0, 0.5));
}

TEST(RealArray, SortedFlagFollowsAppendsAndInserts) {
  CRealArray a = Make({1, 2, 3});
  a.Sort();
  a.Append(4);
  EXPECT_TRUE(a.IsSorted());
  // 3.5 after 4 breaks the order and clears the flag, whereas 4 after 3 kept it.
  a.Append(3.5);
  EXPECT_FALSE(a.IsSorted());
  a.Sort();
  // A large value put in front breaks the order as surely as a small one at the back.
  a.InsertAt(10, 0);
  EXPECT_FALSE(a.IsSorted());
  int32_t index = 0;
  // The search sorts again, which moves 10 from the front to the last index.
  EXPECT_TRUE(a.FindSorted(10, 1e-9, &index));
  EXPECT_EQ(index, a.Count() - 1);
  a.Reverse();
  EXPECT_FALSE(a.IsSorted());
}

TEST(RealArray, SortEveryMethodAgreesWithTheStandardSort) {
  // 2..10 insertion, 11..40 Shell, above 40 heap sort.
  for (int n : {0, 1, 2, 7, 10, 11, 25, 40, 41, 100, 1000}) {
    CRealArray a;
    std::vector<double> ref;
    uint32_t s = 12345u + n;
    for (int i = 0; i < n; ++i) {
      s = s * 1103515245u + 12345u;
      // Whole numbers from -500 to 499, so long arrays can hold duplicates; the seed depends only
      // on n, which makes a failing length repeatable.
      const double v = static_cast<double>((s >> 8) % 1000) - 500.0;
      a.Append(v);
      ref.push_back(v);
    }
    a.Sort();
    std::sort(ref.begin(), ref.end());
    EXPECT_EQ(Values(a), ref) << n;
    EXPECT_TRUE(a.IsSorted());
  }
}

TEST(RealArray, FindIntervalBisects) {
  CRealArray a = Make({0, 1, 2, 3, 4, 5});
  EXPECT_EQ(a.FindInterval(2.5, 0, 5), 2);
  EXPECT_EQ(a.FindInterval(3.0, 0, 5), 3);
  EXPECT_EQ(a.FindInterval(-1.0, 0, 5), 0);
  EXPECT_EQ(a.FindInterval(9.0, 0, 5), 4);  // the last span's start within [lo, hi]
}

// Division rounds down, so the index lands in 0..4 for negative input too: -6 = -2 * 5 + 4 gives
// index 4 and -2 turns. An empty array returns 0 turns, as there is no length to divide by.
TEST(RealArray, NormalizeIndexWrapsBothWays) {
  CRealArray a = Make({1, 2, 3, 4, 5});
  struct Case {
    int32_t in, out, turns;
  } cases[] = {{12, 2, 2}, {-1, 4, -1}, {0, 0, 0}, {4, 4, 0}, {5, 0, 1}, {-5, 0, -1}, {-6, 4, -2}};
  for (const Case& c : cases) {
    int32_t i = c.in;
    EXPECT_EQ(a.NormalizeIndex(&i), c.turns) << c.in;
    EXPECT_EQ(i, c.out) << c.in;
  }
  CRealArray empty;
  int32_t i = 3;
  EXPECT_EQ(empty.NormalizeIndex(&i), 0);
}

TEST(RealArray, RemoveRangeAndSetSize) {
  CRealArray a = Make({0, 1, 2, 3, 4});
  // Both bounds are inclusive, and the result is the number of elements left.
  EXPECT_EQ(a.RemoveRange(1, 2), 3);
  EXPECT_EQ(Values(a), (std::vector<double>{0, 3, 4}));
  // The upper bound is one past the last index and is cut back; emptying the array this way also
  // releases its buffer.
  EXPECT_EQ(a.RemoveRange(0, a.Count()), 0);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Capacity(), 0);
  EXPECT_EQ(a.Data(), nullptr);

  ASSERT_EQ(a.SetSize(4), kGeoOk);
  EXPECT_EQ(a.Count(), 4);
  EXPECT_EQ(a.Capacity(), 4);
  a[3] = 9;
  // Shrinking keeps the buffer; FreeExtra is what cuts the capacity down to the count.
  ASSERT_EQ(a.SetSize(2), kGeoOk);
  EXPECT_EQ(a.Capacity(), 4);
  ASSERT_EQ(a.FreeExtra(), kGeoOk);
  EXPECT_EQ(a.Capacity(), 2);
  ASSERT_EQ(a.SetSize(0), kGeoOk);
  EXPECT_EQ(a.Data(), nullptr);
}

TEST(RealArray, CopiesAndExactEquality) {
  CRealArray a = Make({2, 1});
  a.Sort();
  // A value that is not a success code, so the check below proves that the constructor wrote the
  // status.
  GeoStatus st = -5;
  CRealArray b(a, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_TRUE(b.IsSorted());
  EXPECT_EQ(b.Capacity(), 2);
  EXPECT_TRUE(a == b);
  CRealArray c = Make({1, 2.0000000001});
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(CRealArray() == CRealArray());
  CRealArray nan = Make({std::nan("")});
  // Elements are compared even when both sides are the same object, and NaN differs from itself.
  EXPECT_FALSE(nan == nan);

  CRealArray d;
  d.SetGrowBy(3);
  // Assigning an empty array drops the old elements and still carries over the increment.
  c = d;
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.GrowBy(), 3);
  c = a;
  EXPECT_TRUE(c == a);
  EXPECT_TRUE(c.IsSorted());

  CRealArray zeros(3, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_EQ(Values(zeros), (std::vector<double>{0, 0, 0}));
  CRealArray none(-2, &st);
  EXPECT_EQ(none.Count(), 0);
}

namespace {
// Counts live instances in an int owned by the test, which must outlive every instance.
struct Counted : CGeoObject {
  explicit Counted(int* alive) : m_alive(alive) { ++*m_alive; }
  ~Counted() override { --*m_alive; }
  int* m_alive;
};
}  // namespace

TEST(GeoObjectArray, OwnsItsElements) {
  int alive = 0;
  {
    CGeoObjectArray a;
    for (int i = 0; i < 12; ++i) ASSERT_EQ(a.Add(new Counted(&alive)), kGeoOk);
    ASSERT_EQ(a.Add(nullptr), kGeoOk);
    EXPECT_EQ(alive, 12);
    // The object is deleted but its slot stays as null, so the count remains 13.
    a.DeleteAt(0);
    EXPECT_EQ(alive, 11);
    EXPECT_EQ(a.Count(), 13);
    EXPECT_EQ(a[0], nullptr);
    a.DeleteAt(99);  // out of range: nothing
    CGeoObject* kept = a[1];
    a.RemoveAt(1);  // handed back, not deleted
    EXPECT_EQ(a.Count(), 12);
    EXPECT_EQ(alive, 11);
    delete kept;
    Counted* refused = new Counted(&alive);
    EXPECT_EQ(a.InsertAt(refused, -1), kGeoNotAvailable);
    delete refused;  // never taken
    ASSERT_EQ(a.InsertAt(new Counted(&alive), 0), kGeoOk);
    EXPECT_EQ(a.Count(), 13);
    EXPECT_EQ(a.FreeExtra(), kGeoOk);
    EXPECT_EQ(a.Capacity(), 13);
  }
  // The array held 13 entries at the end of the scope, two of them null; its destructor deleted
  // the other 11.
  EXPECT_EQ(alive, 0);
  CGeoObjectArray sized(5);
  EXPECT_EQ(sized.Count(), 0);
  EXPECT_EQ(sized.Capacity(), 5);
  sized.RemoveAll();
  EXPECT_EQ(sized.Capacity(), 0);
}
