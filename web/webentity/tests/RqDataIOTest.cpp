/*
 * Checks that values written through RqDataIO come back from the same filer. The usual pattern is
 * to write, call Rewind, then read in the same order, because the items are stored one after
 * another. The recording filer is used where the stored form itself matters, the plain one where
 * only the result does. The last tests cover input that doesn't fit the request: a missing string
 * and unusable list counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/RqColor.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "web/webentity/RqDataIO.h"
#include "web/webentity/tests/RecordingFiler.h"

namespace {

TEST(RqDataIOTest, ListOfPointsIsCountThenPoints) {
  RecordingFiler filer;
  RqDataIO out(&filer);
  EXPECT_EQ(out.getVersion(), 1);
  EXPECT_EQ(out.getDwgFiler(), &filer);
  out << std::vector<RqGePoint>{{1, 2, 3}, {4, 5, 6}};
  EXPECT_EQ(filer.calls, (std::vector<std::string>{"writeInt 2", "write3dPoint3d 1 2 3",
                                                   "write3dPoint3d 4 5 6"}));
  filer.Rewind();
  RqDataIO in(&filer, 7);
  EXPECT_EQ(in.getVersion(), 7);
  // Five points beforehand and two stored: a size of 2 afterwards shows that reading replaces the
  // list instead of adding to it.
  std::vector<RqGePoint> points(5);
  in >> points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].x, 4);
  EXPECT_EQ(points[1].z, 6);
}

TEST(RqDataIOTest, PointsGoOutWidenedAndComeBackNarrowed) {
  RecordingFiler filer;
  RqDataIO io(&filer);
  io << RqGePoint(0.1f, 0.2f, 0.3f) << RqGeVector(-0.1f, 1e-20f, 3.5f);
  ASSERT_EQ(filer.points.size(), 1u);
  EXPECT_EQ(filer.points[0].x, double(0.1f));
  EXPECT_EQ(filer.points[0].y, double(0.2f));
  EXPECT_EQ(filer.points[0].z, double(0.3f));
  // The float nearest to 0.1 is about 0.1000000015, so its widened value differs from the double
  // 0.1. This shows that the stored number carries float precision only.
  EXPECT_NE(filer.points[0].x, 0.1);
  filer.Rewind();
  RqGePoint p;
  RqGeVector v;
  io >> p >> v;
  EXPECT_EQ(p.x, 0.1f);
  EXPECT_EQ(p.y, 0.2f);
  EXPECT_EQ(p.z, 0.3f);
  EXPECT_EQ(v.x, -0.1f);
  EXPECT_EQ(v.y, 1e-20f);
  EXPECT_EQ(v.z, 3.5f);
}

TEST(RqDataIOTest, EveryValueTypeComesBackAsWritten) {
  QyDbDwgFiler filer;
  RqDataIO io(&filer);
  RqGeMatrix matrix;
  // Runs from -3 to 4.5 in steps of 0.5, values a float holds exactly.
  for (int i = 0; i < 16; ++i) matrix.m[i] = float(i) * 0.5f - 3;
  const long wide = 0x123456789AL;
  const unsigned long wideUnsigned = 0xF00000000000000FUL;
  // The values would be damaged by a narrower or wrongly signed path: 4000000000 exceeds a signed
  // int, 0x123456789A needs more than 32 bits, 0xF00000000000000F has its top bit set, and 200
  // exceeds a signed char.
  io << -7 << 4000000000u << wideUnsigned << wide << -5LL << short(-2)
     << static_cast<unsigned char>(200) << true << 1.25f << 2.5e300 << KvStringA("kv")
     << std::string("std") << matrix << RqColor(0.25f, 0.5f, 0.75f, 0.125f)
     << std::vector<RqGeVector>{{0, 0, 1}} << std::vector<int>{3, -1, 4};
  io.InDouble(6.5f);
  filer.Rewind();

  int i = 0;
  unsigned int u = 0;
  unsigned long ul = 0;
  long l = 0;
  long long ll = 0;
  short s = 0;
  unsigned char uc = 0;
  bool b = false;
  float f = 0;
  double d = 0;
  KvStringA text;
  std::string stdText;
  RqGeMatrix readMatrix;
  RqColor colour;
  std::vector<RqGeVector> vectors;
  // Four old elements against three stored ones, so a leftover 9 would be noticed.
  std::vector<int> ints{9, 9, 9, 9};
  float last = 0;
  // The order must mirror the writes above; swapping two reads would ask for a type that is not
  // next.
  io >> i >> u >> ul >> l >> ll >> s >> uc >> b >> f >> d >> text >> stdText >> readMatrix >>
      colour >> vectors >> ints;
  io.OutDouble(last);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(u, 4000000000u);
  EXPECT_EQ(ul, wideUnsigned);
  EXPECT_EQ(l, wide);
  EXPECT_EQ(ll, -5);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(uc, 200);
  EXPECT_TRUE(b);
  EXPECT_EQ(f, 1.25f);
  EXPECT_EQ(d, 2.5e300);
  EXPECT_EQ(text, "kv");
  EXPECT_EQ(stdText, "std");
  for (int k = 0; k < 16; ++k) EXPECT_EQ(readMatrix.m[k], matrix.m[k]);
  EXPECT_EQ(colour.red, 0.25f);
  EXPECT_EQ(colour.alpha, 0.125f);
  ASSERT_EQ(vectors.size(), 1u);
  EXPECT_EQ(vectors[0].z, 1);
  EXPECT_EQ(ints, (std::vector<int>{3, -1, 4}));
  EXPECT_EQ(last, 6.5f);
}

TEST(RqDataIOTest, MissingTextLeavesTheStringAsItWas) {
  QyDbDwgFiler filer;
  RqDataIO io(&filer);
  // The only item is an integer, so neither string read finds text.
  io << 5;
  filer.Rewind();
  KvStringA text("kept");
  std::string stdText("kept too");
  io >> text >> stdText;
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(stdText, "kept too");
}

// A count that is not positive, or larger than what the filer still holds, reads no element:
// damaged data must not make a reader loop or allocate for as long as the count says.
TEST(RqDataIOTest, BadListCountsReadNothing) {
  // Zero, a negative count, and one far beyond the single integer that follows.
  for (int count : {0, -3, 1000000000}) {
    SCOPED_TRACE(count);
    QyDbDwgFiler filer;
    filer.writeInt(count);
    // A real element follows the count, so an empty result comes from refusing the count and not
    // from lack of data.
    filer.writeInt(11);
    filer.Rewind();
    RqDataIO io(&filer);
    std::vector<int> ints{1, 2};
    std::vector<RqGePoint> points(3);
    io >> ints;
    EXPECT_TRUE(ints.empty());
    // Back to the same count, now read as the head of a point list.
    filer.Rewind();
    io >> points;
    EXPECT_TRUE(points.empty());
  }
}

}  // namespace
