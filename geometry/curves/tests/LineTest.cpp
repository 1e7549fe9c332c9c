/*
 * Exercises segments, rays and unbounded lines through the operations of the curve interface:
 * evaluation, lengths, closest points, offsets, trimming, tessellation, projection and writing to
 * bytes. Each test builds its own curves and shares no state with the others. Results arrive as a
 * status code plus out-parameters, so a test checks the status and then what was written,
 * sometimes also after a failure. Curves handed back through a pointer belong to the test, which
 * deletes them or wraps them in a unique_ptr. Trimming and splitting may replace the object they
 * are called on, and there only the returned pointer may be used afterwards.
 */
#include "geometry/curves/Affine.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/tests/RecordingSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The tolerance is absolute and holds for each coordinate separately, not for the distance. At a
// coordinate of 32767 the default 1e-12 is smaller than the spacing of doubles (about 3.6e-12), so
// such values have to match exactly.
void ExpectPoint(const C3Point& p, double x, double y, double z, double tol = 1e-12) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

// HitTestInView takes its view direction as an array of three reals, not as a point.
CRealArray Direction(double x, double y, double z) {
  CRealArray d;
  d.Append(x);
  d.Append(y);
  d.Append(z);
  return d;
}

}  // namespace

TEST(Line, EvaluatesAndMeasures) {
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  // Order 3 needs four slots: the point and three derivatives. The domain is 0 to 1, so the first
  // derivative is the whole vector from start to end, (3, 4, 0), and the higher ones vanish.
  C3Point d[4];
  ASSERT_EQ(line.EvalDerivs(0.5, 3, d), kGeoOk);
  ExpectPoint(d[0], 1.5, 2, 0);
  ExpectPoint(d[1], 3, 4, 0);
  ExpectPoint(d[2], 0, 0, 0);
  EXPECT_EQ(line.Kind(), kCurveSegment);
  EXPECT_EQ(line.CostEstimate(), 1);
  double len = 0;
  EXPECT_EQ(line.GetLength(&len), kGeoOk);
  EXPECT_DOUBLE_EQ(len, 5.0);
  EXPECT_EQ(line.LengthAtParam(0.4, &len), kGeoOk);
  EXPECT_DOUBLE_EQ(len, 2.0);
  EXPECT_EQ(line.LengthAtParam(1 + 1e-11, &len), kGeoOk);  // snapped to 1
  EXPECT_DOUBLE_EQ(len, 5.0);
  // The snapping at the ends covers rounding only; 1.1 is refused and not pulled back to 1.
  EXPECT_EQ(line.LengthAtParam(1.1, &len), kGeoNotAvailable);
  double t = 0;
  // The inverse of LengthAtParam: 2.5 of a total of 5 is parameter 0.5.
  EXPECT_EQ(line.ParamAtLength(2.5, &t), kGeoOk);
  EXPECT_DOUBLE_EQ(t, 0.5);
  C3Point p;
  EXPECT_EQ(line.PointAtLength(1.0, &t, p), kGeoOk);
  ExpectPoint(p, 0.6, 0.8, 0);
  // PointAtLength accepts lengths strictly inside the segment only; 0 and the full length 5 are
  // both refused.
  EXPECT_EQ(line.PointAtLength(0.0, &t, p), kGeoNotAvailable);
  EXPECT_EQ(line.PointAtLength(5.0, &t, p), kGeoNotAvailable);
  // The order of the two parameters does not matter: from 0.75 back to 0.25 is still a positive
  // 0.5 * 5 = 2.5.
  EXPECT_EQ(line.LengthBetween(0.75, 0.25, &len), kGeoOk);
  EXPECT_DOUBLE_EQ(len, 2.5);
  C3Point pt, tan;
  EXPECT_EQ(line.EvalUnitTangent(0.0, pt, tan), kGeoOk);
  ExpectPoint(tan, 0.6, 0.8, 0);

  CPointArray pts;
  CRealArray params;
  // Four parts give the three interior division points and leave out the ends: parameters 0.25,
  // 0.5 and 0.75, the first at (0.75, 1).
  EXPECT_EQ(line.DivideByLength(4, &pts, &params), kGeoOk);
  ASSERT_EQ(pts.Count(), 3);
  ExpectPoint(pts.GetPoint(0), 0.75, 1, 0);
  EXPECT_DOUBLE_EQ(params[2], 0.75);
}

TEST(Line, ClosestPointAndPerpendicularFoot) {
  const CLine line(C3Point(0, 0, 0), C3Point(10, 0, 0));
  C3Point foot;
  double t = -1, dist = -1;
  EXPECT_EQ(line.ClosestPoint(C3Point(5, 3, 0), foot, &t, &dist, 1e-9, 1e30), kGeoOk);
  EXPECT_DOUBLE_EQ(t, 0.5);
  ExpectPoint(foot, 5, 0, 0);
  EXPECT_DOUBLE_EQ(dist, 3.0);
  // The point projects to parameter 1.2, past the end. ClosestPoint reports that as not found and
  // does not clamp.
  EXPECT_EQ(line.ClosestPoint(C3Point(12, 1, 0), foot, &t, &dist, 1e-9, 1e30), kGeoNotFound);
  // The last argument is the largest distance accepted: the foot exists, but it lies 3 away and
  // the limit is 0.5.
  EXPECT_EQ(line.ClosestPoint(C3Point(5, 3, 0), foot, &t, &dist, 1e-9, 0.5), kGeoNotFound);
  // The end point is ClosestPointOrEnd's answer.
  EXPECT_EQ(line.ClosestPointOrEnd(C3Point(12, 1, 0), foot, &t, &dist, 0), kGeoOk);
  EXPECT_EQ(t, 1.0);
  ExpectPoint(foot, 10, 0, 0);

  EXPECT_EQ(line.PerpendicularFoot(C3Point(5, 3, 0), nullptr, foot, &t), kGeoOk);
  ExpectPoint(foot, 5, 0, 0);
  EXPECT_DOUBLE_EQ(t, 0.5);
  // The foot would lie at parameter -0.5, before the start.
  EXPECT_EQ(line.PerpendicularFoot(C3Point(-5, 3, 0), nullptr, foot, &t), kGeoNotFound);
  // The tolerance is inclusive: a distance of exactly 0.5 is a hit.
  EXPECT_TRUE(line.HitTest(C3Point(5, 0.5, 0), 0.5));
  EXPECT_FALSE(line.HitTest(C3Point(5, 0.6, 0), 0.5));
}

// With both ends equal there is no direction to divide by. Distance queries still answer with the
// single point at parameter 0, while operations that need a direction return kGeoDegenerate.
TEST(Line, DegenerateSegment) {
  CLine dot(C3Point(1, 1, 0), C3Point(1, 1, 0));
  C3Point foot;
  double t = -1, dist = 0;
  EXPECT_EQ(dot.ClosestPoint(C3Point(4, 5, 0), foot, &t, &dist, 1e-9, 1e30), kGeoOk);
  EXPECT_EQ(t, 0.0);
  ExpectPoint(foot, 1, 1, 0);
  EXPECT_DOUBLE_EQ(dist, 5.0);
  EXPECT_TRUE(dot.IsDegenerate());
  EXPECT_TRUE(dot.IsDegenerateWithin());
  // Without a direction of its own the segment reports the x axis, so callers get a unit vector
  // even here.
  ExpectPoint(dot.UnitDirection(), 1, 0, 0);
  // A non-null start value makes the check below meaningful: Offset has to clear the pointer when
  // it fails.
  CCurve* out = reinterpret_cast<CCurve*>(1);
  EXPECT_EQ(dot.Offset(1.0, &out, nullptr), kGeoDegenerate);
  EXPECT_EQ(out, nullptr);
  C3Point pt, tan;
  EXPECT_EQ(dot.EvalUnitTangent(0.0, pt, tan), kGeoDegenerate);
  C3Point points[2];
  double bulges[2];
  // Starts at a wrong value to show that ToBulges writes the count: a zero-length segment succeeds
  // with no entries.
  int32_t count = 9;
  EXPECT_EQ(dot.ToBulges(points, bulges, &count), kGeoOk);
  EXPECT_EQ(count, 0);
}

// Left is taken about the normal, and a null normal acts like +z. For a segment along +x a
// positive distance therefore moves it towards +y and a negative one towards -y.
TEST(Line, OffsetMovesToTheLeft) {
  const CLine line(C3Point(0, 0, 0), C3Point(10, 0, 0));
  struct {
    double distance;
    const C3Point* normal;
    double y;
  } const cases[] = {{2, nullptr, 2}, {-2, nullptr, -2}};
  for (const auto& c : cases) {
    CCurve* out = nullptr;
    ASSERT_EQ(line.Offset(c.distance, &out, c.normal), kGeoOk);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->Kind(), kCurveSegment);
    C3Point a, b;
    out->StartPoint(a);
    out->EndPoint(b);
    ExpectPoint(a, 0, c.y, 0);
    ExpectPoint(b, 10, c.y, 0);
    delete out;
  }
  // Turning the normal over swaps the sides, so the same distance 2 now lands at y = -2.
  const C3Point down(0, 0, -1);
  CCurve* out = nullptr;
  ASSERT_EQ(line.Offset(2, &out, &down), kGeoOk);
  C3Point a;
  out->StartPoint(a);
  ExpectPoint(a, 0, -2, 0);
  delete out;

  // The ray runs along +y, so its left is -x and the origin moves from x = 1 to 0. The direction
  // keeps its length of 2, which keeps the parameters of the offset in step with the source.
  const CRay ray(C3Point(1, 1, 0), C3Point(0, 2, 0));
  ASSERT_EQ(ray.Offset(1, &out, nullptr), kGeoOk);
  ASSERT_EQ(out->Kind(), kCurveRay);
  const CRay* moved = static_cast<CRay*>(out);
  ExpectPoint(moved->OriginRef(), 0, 1, 0);
  ExpectPoint(moved->DirectionVector(), 0, 2, 0);
  delete out;
}

TEST(Line, RaysAndUnboundedLines) {
  const CRay ray(C3Point(1, 0, 0), C3Point(0, 2, 0));
  C3Point p;
  // The value 1e30 marks an open end and is not a parameter that can be evaluated.
  EXPECT_EQ(ray.EvalPoint(1e30, p), kGeoOutOfDomain);
  EXPECT_EQ(ray.EvalPoint(2, p), kGeoOk);
  ExpectPoint(p, 1, 4, 0);
  EXPECT_EQ(ray.EndPoint(p), kGeoNotFound);
  double len = 0;
  EXPECT_EQ(ray.GetLength(&len), kGeoNotAvailable);
  EXPECT_FALSE(ray.IsBounded());
  EXPECT_EQ(ray.Kind(), kCurveRay);
  // A parameter before the origin is rejected; on the other side the ray has no limit.
  double t = -3;
  EXPECT_FALSE(ray.ClampParam(&t));
  t = 5;
  EXPECT_TRUE(ray.ClampParam(&t));
  // Set to 7 so that the 0 expected below proves the output was written. The tangent comes back as
  // the stored direction (0, 2, 0), not normalised.
  int32_t third = 7;
  C3Point d;
  EXPECT_EQ(ray.EvalRayTangent(1, p, d, &third), kGeoOk);
  EXPECT_EQ(third, 0);
  ExpectPoint(d, 0, 2, 0);

  const CLine seg(C3Point(1, 1, 0), C3Point(3, 1, 0));
  // Built from a segment, the line takes over the domain 0 to 1, so it still has a midpoint and a
  // finite length.
  CUnboundedLine line(seg);
  EXPECT_EQ(line.Kind(), kCurveUnboundedLine);
  EXPECT_EQ(line.EvalPoint(0.5, p), kGeoOk);
  ExpectPoint(p, 2, 1, 0);
  EXPECT_EQ(line.GetLength(&len), kGeoOk);
  EXPECT_DOUBLE_EQ(len, 2.0);
  // Reversing negates the domain and swaps its ends, [0, 1] to [-1, 0]. A point keeps its place
  // under the negated parameter: what was at 0.5 is now at -0.5.
  EXPECT_EQ(line.Reverse(), kGeoOk);
  EXPECT_EQ(line.StartParam(), -1.0);
  EXPECT_EQ(line.EndParam(), 0.0);
  EXPECT_EQ(line.EvalPoint(-0.5, p), kGeoOk);
  ExpectPoint(p, 2, 1, 0);

  EXPECT_EQ(line.SetDomain(2, 2), kGeoNotAvailable);
  EXPECT_EQ(line.SetDomain(-1e30, 1e30), kGeoOk);
  // On an open line the status is a failure, yet the output is still written, as 1e30. AddAreaTerm
  // below behaves the same way.
  EXPECT_EQ(line.GetLength(&len), kGeoNotFound);
  EXPECT_EQ(len, 1e30);
  double sum = 0;
  EXPECT_EQ(line.AddAreaTerm(&sum, nullptr), kGeoNotFound);
  EXPECT_EQ(sum, 1e30);
  EXPECT_EQ(line.StartPoint(p), kGeoNotFound);
  EXPECT_EQ(line.SetStartParam(2e30), kGeoNotAvailable);
  EXPECT_EQ(line.SetEndParam(-1e31), kGeoNotAvailable);

  // A constructor cannot return a status, so it reports through the pointer. An open line has no
  // end points to make a segment from.
  GeoStatus st = 0;
  CLine fromOpen(line, &st);
  EXPECT_EQ(st, kGeoNotFound);
}

// Cloning a segment carries both attributes over, whereas the clone of an unbounded line starts
// again with attribute A at 0.
TEST(Line, CopiesKeepOrDropAttributes) {
  CLine seg(C3Point(0, 0, 0), C3Point(1, 0, 0));
  seg.SetAttributeA(3);
  seg.SetAttributeB(42);
  std::unique_ptr<CCurve> clone(seg.Clone());
  EXPECT_EQ(clone->AttributeA(), 3);
  EXPECT_EQ(clone->AttributeB(), 42);
  CUnboundedLine line(seg);
  line.SetAttributeA(5);
  std::unique_ptr<CCurve> lineClone(line.Clone());
  EXPECT_EQ(lineClone->AttributeA(), 0);
}

// The status separates a reliable count from no answer. kGeoOk with 0 means the ray misses the
// segment; kGeoNotFound means the count cannot be decided, because the ray meets an end point or
// runs parallel.
TEST(Line, CountIntercepts) {
  const CLine seg(C3Point(0, -1, 0), C3Point(0, 1, 0));
  struct {
    C3Point origin, dir;
    GeoStatus status;
    int32_t added;
  } const cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, kGeoOk, 1},        // crosses
      {{-5, 1, 0}, {1, 0, 0}, kGeoNotFound, 0},  // through an end point
      {{5, 0, 0}, {1, 0, 0}, kGeoOk, 0},         // the segment is behind the ray
      {{-5, 3, 0}, {1, 0, 0}, kGeoOk, 0},        // passes beyond the end
      {{-5, 0, 0}, {0, 1, 0}, kGeoNotFound, 0},  // parallel
  };
  for (const auto& c : cases) {
    const CRay ray(c.origin, c.dir);
    int32_t count = 0;
    EXPECT_EQ(seg.CountIntercepts(&ray, &count), c.status);
    EXPECT_EQ(count, c.added);
  }
}

TEST(Line, MergeCollinearAndSplit) {
  CLine a(C3Point(0, 0, 0), C3Point(1, 0, 0));
  const CLine ahead(C3Point(1, 0, 0), C3Point(3, 0, 0));
  const CLine back(C3Point(3, 0, 0), C3Point(1, 0, 0));
  const CLine bent(C3Point(1, 0, 0), C3Point(3, 1, 0));
  // The other segment has to start at this one's end and run the same way. The two refused calls
  // must leave the receiver untouched, or the merge with the third segment would not reach (3, 0,
  // 0).
  EXPECT_FALSE(a.MergeCollinear(&back));
  EXPECT_FALSE(a.MergeCollinear(&bent));
  EXPECT_TRUE(a.MergeCollinear(&ahead));
  C3Point end;
  a.EndPoint(end);
  ExpectPoint(end, 3, 0, 0);

  // On the heap because the split consumes the segment: it comes back as an unbounded line over 0
  // to 1, and from then on only the returned piece is deleted.
  CCurve* seg = new CLine(C3Point(1, 1, 0), C3Point(3, 1, 0));
  int32_t count = 0;
  CCurve* piece = nullptr;
  EXPECT_EQ(seg->SplitAtNextKink(&count, &piece), kGeoNotFound);
  EXPECT_EQ(count, 1);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->Kind(), kCurveUnboundedLine);
  EXPECT_EQ(piece->StartParam(), 0.0);
  EXPECT_EQ(piece->EndParam(), 1.0);
  C3Point p;
  piece->EvalPoint(1.0, p);
  ExpectPoint(p, 3, 1, 0);
  // An unbounded line is handed back as the same object, so there is one object to delete. The
  // count goes on from its previous value, 1 to 2.
  CCurve* same = nullptr;
  EXPECT_EQ(piece->SplitAtNextKink(&count, &same), kGeoNotFound);
  EXPECT_EQ(same, piece);
  EXPECT_EQ(count, 2);
  delete piece;
}

TEST(Line, Trimming) {
  CCurve* seg = new CLine(C3Point(0, 0, 0), C3Point(10, 0, 0));
  CCurve* out = nullptr;
  // A reversed range is refused and the segment stays usable, as the next call shows.
  EXPECT_EQ(seg->TrimInPlace(0.6, 0.4, &out), kGeoOutOfDomain);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(seg->TrimInPlace(0.2, 0.7, &out), kGeoOk);
  EXPECT_EQ(out, seg);
  C3Point a, b;
  seg->StartPoint(a);
  seg->EndPoint(b);
  ExpectPoint(a, 2, 0, 0);
  ExpectPoint(b, 7, 0, 0);
  delete seg;

  CCurve* ray = new CRay(C3Point(0, 0, 0), C3Point(1, 0, 0));
  // An open upper end keeps the ray a ray and moves its origin to x = 2. Later parameters count
  // from there, so trimming to 1 and 3 below gives x = 3 to 5.
  EXPECT_EQ(ray->TrimInPlace(2, 1e30, &out), kGeoOk);
  EXPECT_EQ(out, ray);
  ray->StartPoint(a);
  ExpectPoint(a, 2, 0, 0);
  EXPECT_EQ(ray->TrimInPlace(3, 1, &out), kGeoOutOfDomain);  // refused: the ray stays
  EXPECT_EQ(ray->TrimInPlace(1, 3, &out), kGeoOk);           // consumed
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->Kind(), kCurveSegment);
  out->StartPoint(a);
  out->EndPoint(b);
  ExpectPoint(a, 3, 0, 0);
  ExpectPoint(b, 5, 0, 0);
  // Frees the segment that replaced the ray; the ray itself must not be deleted again.
  delete out;

  CCurve* line = new CUnboundedLine(C3Point(0, 0, 0), C3Point(1, 0, 0), -1e30, 1e30);
  EXPECT_EQ(line->TrimInPlace(-2, 4, &out), kGeoOk);
  EXPECT_EQ(out, line);
  EXPECT_EQ(line->StartParam(), -2.0);
  // An empty range is refused and the output cleared, though it held the line before. The line
  // survives and is still the caller's to delete.
  EXPECT_EQ(line->TrimInPlace(4, 4, &out), kGeoNotAvailable);
  EXPECT_EQ(out, nullptr);
  delete line;
}

TEST(Line, TessellationIntoSinks) {
  const CLine seg(C3Point(0, 0, 0), C3Point(2, 0, 0));
  CRecordingSink all;
  EXPECT_EQ(seg.TessellateAll(0.1, nullptr, &all), kGeoOk);
  ASSERT_EQ(all.points.size(), 2u);
  EXPECT_EQ(all.params[1], 1.0);
  // This sink receives no start point, only what follows: the range 0.25 to 0.75 yields the single
  // point x = 1.5. The transform moves the point to y = 5 but leaves the parameter at 0.75.
  CRecordingSink cont(true);
  CAffine shift;
  shift.SetTranslation(C3Point(0, 5, 0));
  EXPECT_EQ(seg.Tessellate(0.25, 0.75, 0.1, &shift, &cont), kGeoOk);
  ASSERT_EQ(cont.points.size(), 1u);
  ExpectPoint(cont.points[0], 1.5, 5, 0);
  EXPECT_EQ(cont.params[0], 0.75);
  // The segment has two points to send; this sink ends the run early, and the caller sees that as
  // kGeoNotFound.
  CRecordingSink stop(false, 1);
  EXPECT_EQ(seg.TessellateAll(0.1, nullptr, &stop), kGeoNotFound);

  // A ray: its origin, then the point where it leaves the 16-bit coordinate box.
  const CRay ray(C3Point(0, 0, 0), C3Point(1, 0, 0));
  CRecordingSink rays;
  EXPECT_EQ(ray.TessellateAll(0.1, nullptr, &rays), kGeoOk);
  ASSERT_EQ(rays.points.size(), 2u);
  ExpectPoint(rays.points[1], 32767, 0, 0);
  // With a finite range the ray behaves like a segment and sends its true end point, not the edge
  // of the box.
  CRecordingSink piece;
  EXPECT_EQ(ray.Tessellate(1, 2, 0.1, nullptr, &piece), kGeoOk);
  ASSERT_EQ(piece.points.size(), 2u);
  ExpectPoint(piece.points[1], 2, 0, 0);

  // An open line: two rays, no end points.
  const CUnboundedLine open(C3Point(0, 0, 0), C3Point(0, 1, 0), -1e30, 1e30);
  CRecordingSink both;
  EXPECT_EQ(open.TessellateAll(0.1, nullptr, &both), kGeoOk);
  ASSERT_EQ(both.points.size(), 2u);
  ExpectPoint(both.points[0], 0, 32767, 0);
  ExpectPoint(both.points[1], 0, -32767, 0);  // the x step (32767) is the smaller
  const CUnboundedLine bounded(C3Point(0, 0, 0), C3Point(0, 1, 0), -1, 2);
  CRecordingSink ends;
  EXPECT_EQ(bounded.TessellateAll(0.1, nullptr, &ends), kGeoOk);
  ASSERT_EQ(ends.points.size(), 2u);
  ExpectPoint(ends.points[0], 0, -1, 0);
  EXPECT_EQ(ends.params[1], 2.0);
}

TEST(Line, ExtentsTransformAndArea) {
  const CLine seg(C3Point(1, 5, 0), C3Point(-2, 3, 1));
  CExtents box;
  EXPECT_EQ(seg.GetExtents(1, 0, &box, nullptr), kGeoOk);
  EXPECT_EQ(box.m_minX, -2.0);
  EXPECT_EQ(box.m_maxY, 5.0);
  // A 1 as second argument leaves out the start point. Only the end at x = -2 is left, so it is
  // the maximum too.
  CExtents noStart;
  seg.GetExtents(1, 1, &noStart, nullptr);
  EXPECT_EQ(noStart.m_maxX, -2.0);

  const CRay ray(C3Point(1, 1, 0), C3Point(1, 0, 0));
  CExtents defining;
  // A ray has no finite box; its defining points are the origin and the origin plus the direction,
  // hence 1 + 1 = 2.
  ray.GetDefiningExtents(0, &defining, nullptr);
  EXPECT_EQ(defining.m_maxX, 2.0);

  CLine moved(seg);
  // The arguments are the origin and the images of the x and y axes, a quarter turn to the left:
  // (1, 5) goes to 1 * (0, 1) + 5 * (-1, 0) = (-5, 1).
  CAffine rot(C3Point(0, 0, 0), C3Point(0, 1, 0), C3Point(-1, 0, 0));
  EXPECT_EQ(moved.TransformBy(&rot), kGeoOk);
  C3Point a;
  moved.StartPoint(a);
  ExpectPoint(a, -5, 1, 0);

  // Twice the signed area of the unit square, counter-clockwise.
  const CLine sides[] = {{C3Point(0, 0, 0), C3Point(1, 0, 0)},
                         {C3Point(1, 0, 0), C3Point(1, 1, 0)},
                         {C3Point(1, 1, 0), C3Point(0, 1, 0)},
                         {C3Point(0, 1, 0), C3Point(0, 0, 0)}};
  // The sides add to the same sum, so it has to start at 0. Counted as x0 * y1 - x1 * y0 they
  // contribute 0, 1, 1 and 0.
  double sum = 0;
  for (const CLine& s : sides) EXPECT_EQ(s.AddAreaTerm(&sum, nullptr), kGeoOk);
  EXPECT_DOUBLE_EQ(sum, 2.0);
}

TEST(Line, ProjectionToPlanes) {
  const CLine seg(C3Point(1, 2, 3), C3Point(4, 5, 6));
  const C3Point zAxis(0, 0, 1);
  const CPlane yz(C3Point(), C3Point(1, 0, 0));
  // The third argument sets the plane's first axis to z; the second is then normal cross z, which
  // is x. The point (1, 2, 3) therefore has plane coordinates (3, 1).
  const CPlane zx(C3Point(), C3Point(0, 1, 0), &zAxis);
  const CPlane raised(C3Point(0, 0, 1), C3Point(0, 0, 1));
  struct {
    const CPlane* plane;
    // With 1 the result is in plane coordinates with z = 0, with 0 it stays in space on the plane.
    // Attribute A of the result records which of the two it is.
    int flag;
    C3Point a, b;
  } const cases[] = {
      {&yz, 1, {2, 3, 0}, {5, 6, 0}},     {&yz, 0, {0, 2, 3}, {0, 5, 6}},
      {&zx, 1, {3, 1, 0}, {6, 4, 0}},     {&zx, 0, {1, 0, 3}, {4, 0, 6}},
      {&raised, 0, {1, 2, 1}, {4, 5, 1}}, {&raised, 1, {1, 2, 0}, {4, 5, 0}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CCurve> p(seg.ProjectToPlane(c.plane, nullptr, c.flag));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->AttributeA(), c.flag);
    C3Point a, b;
    p->StartPoint(a);
    p->EndPoint(b);
    ExpectPoint(a, c.a.x, c.a.y, c.a.z);
    ExpectPoint(b, c.b.x, c.b.y, c.b.z);
  }
  // The projection of a bounded line comes back open: its domain starts at -1e30, not at 0. Origin
  // and direction are projected separately, so the direction only loses its z part.
  const CUnboundedLine line(C3Point(1, 2, 3), C3Point(1, 1, 1), 0, 1);
  std::unique_ptr<CCurve> p(line.ProjectToPlane(&raised, nullptr, 0));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Kind(), kCurveUnboundedLine);
  EXPECT_EQ(p->StartParam(), -1e30);
  const CUnboundedLine* proj = static_cast<const CUnboundedLine*>(p.get());
  ExpectPoint(proj->OriginRef(), 1, 2, 1);
  ExpectPoint(proj->DirectionVector(), 1, 1, 0);
  // Projecting along a direction that lies in the plane never reaches it, so there is no curve.
  const C3Point parallel(1, 0, 0);
  EXPECT_EQ(seg.ProjectToPlane(&raised, &parallel, 0), nullptr);
}

TEST(Line, HitTestInView) {
  const CLine seg(C3Point(0, 0, 0), C3Point(10, 0, 0));
  double t = -1;
  // Seen along z the height of 7 does not count: the distance in view is 0.5, within 0.6, and the
  // hit is at x = 4 of 10.
  EXPECT_TRUE(seg.HitTestInView(C3Point(4, 0.5, 7), Direction(0, 0, 1), 0.6, &t));
  EXPECT_DOUBLE_EQ(t, 0.4);
  EXPECT_FALSE(seg.HitTestInView(C3Point(4, 0.7, 0), Direction(0, 0, 1), 0.6, &t));
  // Seen along y the segment's x range is what matters, whatever the distance in y.
  const CLine raised(C3Point(0, 0, 0), C3Point(10, 0, 2));
  EXPECT_TRUE(raised.HitTestInView(C3Point(5, -30, 1), Direction(0, 1, 0), 0.1, &t));
  EXPECT_NEAR(t, 0.5, 1e-12);
  // At x = 5 the segment is at height 1, so in this view the point at height 2 is nearly 1 away.
  EXPECT_FALSE(raised.HitTestInView(C3Point(5, -30, 2), Direction(0, 1, 0), 0.1, &t));
}

TEST(Line, ScanDegenerateAndSerialisation) {
  const CLine flat(C3Point(0, 1, 0), C3Point(5, 1, 0));
  const CLine vertical(C3Point(2, 0, 0), C3Point(2, 5, 0));
  // With 1 the flat segment qualifies although it lies at y = 1 and the second argument is 0. With
  // 0 the vertical one qualifies only for its own x, so 2 matches and 3 does not.
  EXPECT_TRUE(flat.IsScanDegenerate(1, 0));
  EXPECT_TRUE(vertical.IsScanDegenerate(0, 2));
  EXPECT_FALSE(vertical.IsScanDegenerate(0, 3));
  EXPECT_FALSE(vertical.IsScanDegenerate(1, 2));

  const CRay ray(C3Point(1, 2, 3), C3Point(4, 5, 6));
  const CUnboundedLine line(C3Point(1, 2, 3), C3Point(4, 5, 6), -1, 1);
  for (const CCurve* c : {static_cast<const CCurve*>(&flat), static_cast<const CCurve*>(&ray),
                          static_cast<const CCurve*>(&line)}) {
    // 52 bytes are a 4-byte tag and six 8-byte reals. WriteTo takes the cursor by reference and
    // moves it past what it wrote.
    EXPECT_EQ(c->WrittenSize(), 52);
    std::vector<uint8_t> buf(52);
    uint8_t* cursor = buf.data();
    EXPECT_EQ(c->WriteTo(cursor), kGeoOk);
    EXPECT_EQ(cursor, buf.data() + 52);
  }
  std::vector<uint8_t> buf(52);
  uint8_t* cursor = buf.data();
  ray.WriteTo(cursor);
  int32_t tag = -1;
  double v[6];
  // Copied out with memcpy because the reals begin at offset 4, which is not aligned for a double.
  std::memcpy(&tag, buf.data(), 4);
  std::memcpy(v, buf.data() + 4, 48);
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[5], 6.0);
}

TEST(Line, ArcLengthCurve) {
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  CMappedCurve* byLength = nullptr;
  // Parameters 0.2 to 1 cover 0.8 * 5 = 4 units of length, and the new curve counts them from 0.
  // Length 2 is then parameter 0.2 + 2 / 5 = 0.6 on the segment, the point (1.8, 2.4).
  ASSERT_EQ(line.ArcLengthCurve(0.2, 1.0, &byLength), kGeoOk);
  ASSERT_NE(byLength, nullptr);
  EXPECT_DOUBLE_EQ(byLength->StartParam(), 0.0);
  EXPECT_DOUBLE_EQ(byLength->EndParam(), 4.0);
  C3Point p;
  EXPECT_EQ(byLength->EvalPoint(2.0, p), kGeoOk);
  ExpectPoint(p, 0.6 + 1.2, 0.8 + 1.6, 0);
  delete byLength;
}
