/*
 * Exercises the growable point array, the control point array derived from its behaviour, and the
 * vertex array that combines points with weights. Points are appended in a known order, then
 * edited, projected or written out, and the results are compared with values worked out by hand.
 * Indices outside the array wrap around its count, a rule many of the expected values depend on.
 * Projections and scaled vertices come back as new objects that the tests delete.
 */
#include "geometry/curves/ControlPoints.h"
#include "geometry/curves/ControlVertices.h"
#include "geometry/curves/Matrix.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// ASSERT_EQ needs a void function and returns only from this helper, so after a failed append the
// calling test carries on.
void Fill(CPointArray& a, std::initializer_list<C3Point> points) {
  for (const C3Point& p : points) ASSERT_EQ(a.Append(p), kGeoOk);
}

// The tests give points distinct x values, so the list of x alone shows their order.
std::vector<double> Xs(const CPointArray& a) {
  std::vector<double> xs;
  for (int32_t i = 0; i < a.Count(); ++i) xs.push_back(a.GetPoint(i).x);
  return xs;
}

void ExpectPoint(const C3Point& p, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(p.x, x);
  EXPECT_DOUBLE_EQ(p.y, y);
  EXPECT_DOUBLE_EQ(p.z, z);
}

}  // namespace

TEST(PointArray, IndicesWrap) {
  CPointArray a;
  Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(a.GetPoint(-1).x, 2.0);
  EXPECT_EQ(a.GetPoint(3).x, 0.0);
  a.InsertPoint(C3Point(9, 0, 0), -1);  // slot at index 2
  EXPECT_EQ(Xs(a), (std::vector<double>{0, 1, 9, 2}));
  // With four points, index 5 wraps to 1.
  a.SetPoint(5, C3Point(7, 0, 0));
  EXPECT_EQ(a.GetPoint(1).x, 7.0);
}

TEST(PointArray, RotateRemoveAndReverse) {
  CPointArray a;
  Fill(a, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // Rotate(n) brings the point at index n to the front. Counts wrap by the size, so 5 acts as 1 on
  // four points, and -1 acts as 3.
  a.Rotate(1);
  EXPECT_EQ(Xs(a), (std::vector<double>{1, 2, 3, 0}));
  a.Rotate(4 + 3);  // wrapped to 3
  EXPECT_EQ(Xs(a), (std::vector<double>{0, 1, 2, 3}));
  a.Rotate(5);
  EXPECT_EQ(Xs(a), (std::vector<double>{1, 2, 3, 0}));
  a.Rotate(-1);
  EXPECT_EQ(Xs(a), (std::vector<double>{0, 1, 2, 3}));

  a.RemoveWrapped(2, 3);  // P2, P3 and P0
  EXPECT_EQ(Xs(a), (std::vector<double>{1}));

  CPointArray b;
  Fill(b, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  b.Remove(1, 2);
  EXPECT_EQ(Xs(b), (std::vector<double>{0, 3}));
  b.Reverse();
  EXPECT_EQ(Xs(b), (std::vector<double>{3, 0}));
  // Clear releases the storage as well as the points, hence the capacity of 0.
  b.Clear();
  EXPECT_EQ(b.Count(), 0);
  EXPECT_EQ(b.Capacity(), 0);
}

TEST(PointArray, GrowthAndShrink) {
  CControlPoints cp;
  EXPECT_EQ(cp.GrowBy(), 4);
  cp.Append(C3Point(1, 2, 3));
  EXPECT_EQ(cp.Capacity(), 4);
  // Opening six slots at the front needs 1 + 6 = 7 places where 4 exist, and pushes the old point
  // to index 6.
  EXPECT_EQ(cp.OpenSlots(0, 6), kGeoOk);
  EXPECT_EQ(cp.Count(), 7);
  EXPECT_EQ(cp.Capacity(), 10);  // grown by the larger of 4 and 6
  ExpectPoint(cp.GetPoint(6), 1, 2, 3);
  // Index 8 is past the end of seven points; here it is refused, not wrapped.
  EXPECT_EQ(cp.OpenSlots(8, 1), kGeoNotAvailable);
  EXPECT_EQ(cp.FreeExtra(), kGeoOk);
  EXPECT_EQ(cp.Capacity(), 7);

  GeoStatus st = -1;
  CControlPoints copy(cp, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_EQ(copy.Count(), 7);
  EXPECT_EQ(copy.Capacity(), 7);
  ExpectPoint(copy.GetPoint(-1), 1, 2, 3);
  CPointArray sized(3, &st);
  EXPECT_EQ(st, kGeoOk);
  ExpectPoint(sized.GetPoint(2), 0, 0, 0);
}

// Three points always share a plane, whatever their heights. With four, the last one at z = 5
// leaves the plane z = 0 of the others.
TEST(PointArray, Planarity) {
  CPointArray bent, flat, three;
  Fill(bent, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 5}});
  Fill(flat, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  Fill(three, {{0, 0, 0}, {1, 0, 7}, {1, 1, 0}});
  EXPECT_FALSE(bent.IsPlanar());
  EXPECT_TRUE(flat.IsPlanar());
  EXPECT_TRUE(three.IsPlanar());
}

TEST(PointArray, ProjectionToStandardAndOtherPlanes) {
  CPointArray a;
  Fill(a, {{1, 2, 3}});
  const C3Point zAxis(0, 0, 1);
  const CPlane zx(C3Point(0, 0, 0), C3Point(0, 1, 0), &zAxis);
  ASSERT_EQ(zx.StandardKind(), 2);
  // The last argument selects plane coordinates. This plane's first axis is z and its second is x,
  // so (1, 2, 3) becomes (3, 1, 0); with 0 the foot (1, 0, 3) is returned in space.
  CControlPoints* local = a.ProjectToPlane(zx, nullptr, 1);
  ASSERT_NE(local, nullptr);
  ExpectPoint(local->GetPoint(0), 3, 1, 0);
  delete local;
  CControlPoints* space = a.ProjectToPlane(zx, nullptr, 0);
  ExpectPoint(space->GetPoint(0), 1, 0, 3);
  delete space;

  const CPlane xy(C3Point(0, 0, 0), C3Point(0, 0, 1));
  const C3Point slanted(1, 0, -1);
  // Going from (1, 2, 3) along (1, 0, -1), the plane z = 0 is reached after 3 steps, at (4, 2, 0).
  CControlPoints* along = a.ProjectToPlane(xy, &slanted, 0);
  ASSERT_NE(along, nullptr);
  ExpectPoint(along->GetPoint(0), 4, 2, 0);
  delete along;
  const C3Point parallel(1, 0, 0);
  // A direction lying in the plane never reaches it, so there is no result.
  EXPECT_EQ(a.ProjectToPlane(xy, &parallel, 0), nullptr);
}

TEST(PointArray, WriteToLaysOutCountAndPoints) {
  CPointArray a;
  Fill(a, {{1, 2, 3}, {4, 5, 6}});
  std::vector<uint8_t> buf(a.WrittenSize());
  // A 4-byte count plus two points of three 8-byte doubles makes 4 + 48 = 52; the last double
  // starts at byte 44.
  EXPECT_EQ(buf.size(), 52u);
  uint8_t* cursor = buf.data();
  a.WriteTo(cursor);
  EXPECT_EQ(cursor, buf.data() + buf.size());
  int32_t n = 0;
  double last = 0;
  std::memcpy(&n, buf.data(), 4);
  std::memcpy(&last, buf.data() + 4 + 5 * 8, 8);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(last, 6.0);
}

TEST(ControlVertices, VerticesKeepTheirCoordinates) {
  C4Vertex v(C3Point(2, 4, 6), 0.5);
  EXPECT_EQ(v.Dimension(), 4);
  EXPECT_EQ(v[0], 2.0);
  EXPECT_EQ(v[2], 6.0);
  EXPECT_EQ(v[3], 0.5);
  // Scaling covers the fourth coordinate too: 0.5 becomes 1.
  CVertex* s = v.Scaled(2.0);
  EXPECT_EQ((*s)[3], 1.0);
  C3Vertex three(1, 1, 1);
  // Assignment takes over the source's dimension, so a vertex built with three coordinates ends up
  // with four.
  three.Assign(*s);
  EXPECT_EQ(three.Dimension(), 4);
  EXPECT_EQ(three[1], 8.0);
  delete s;
}

TEST(ControlVertices, FromPointsTakeAndCombine) {
  CPointArray pts;
  Fill(pts, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
  CRealArray w;
  w.Append(1.0);
  w.Append(0.5);
  w.Append(2.0);
  CControlVertices weighted(pts, &w);
  ASSERT_EQ(weighted.Count(), 3);
  EXPECT_EQ(weighted.Dimension(), 4);
  EXPECT_EQ(weighted.Vertex(1)[0], 2.0);  // not multiplied by the weight
  EXPECT_EQ(weighted.Vertex(1)[3], 0.5);
  CControlVertices plain(pts, nullptr);
  EXPECT_EQ(plain.Dimension(), 3);

  CControlVertices copy(weighted, false);
  EXPECT_EQ(copy.Count(), 3);
  EXPECT_EQ(weighted.Count(), 3);
  // With true the vertices are taken and the source is left empty; with false, above, the source
  // keeps its own.
  CControlVertices taken(copy, true);
  EXPECT_EQ(taken.Count(), 3);
  EXPECT_EQ(copy.Count(), 0);

  // Row i: first input index, then coefficients over consecutive inputs (indices wrap).
  CMatrix m(2, 3, 0.0);
  m.At(0, 0) = 0;
  m.At(0, 1) = 0.5;
  m.At(0, 2) = 0.5;
  m.At(1, 0) = 2;
  m.At(1, 1) = 0.25;
  m.At(1, 2) = 0.75;  // input 3 wraps to 0
  CControlVertices out;
  // Row 0 averages inputs 0 and 1, giving x = (0 + 2) / 2 = 1. Row 1 takes a quarter of input 2
  // and three quarters of input 0, giving (0.5, 0.5).
  plain.Combine(m, out);
  ASSERT_EQ(out.Count(), 2);
  EXPECT_EQ(out.Dimension(), 3);
  EXPECT_DOUBLE_EQ(out.Vertex(0)[0], 1.0);
  EXPECT_DOUBLE_EQ(out.Vertex(1)[0], 0.5);
  EXPECT_DOUBLE_EQ(out.Vertex(1)[1], 0.5);
}
