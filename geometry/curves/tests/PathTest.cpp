/*
 * Checks chains of curves joined into a path, and a curve seen through an affine transform. Paths
 * are filled curve by curve, after which UpdateDomain settles the parameter range and whether the
 * chain closes; closest-point queries then report which member was hit. The path tests cover empty
 * chains, chains ending in a ray and the moving of curves between paths. The transform tests check
 * that the wrapper refers to its base curve without owning it.
 */
#include "geometry/curves/Affine.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/TransformedCurve.h"
#include "geometry/curves/tests/RecordingSink.h"

#include <gtest/gtest.h>

namespace {

// Two sides are fixed and lastEnd decides whether the chain closes. The domain is not updated
// here, and the caller must delete the path.
CPath* Triangle(const C3Point& lastEnd) {
  CPath* path = new CPath;
  path->AddCurve(new CLine(C3Point(0, 0, 0), C3Point(1, 0, 0)), 1);
  path->AddCurve(new CLine(C3Point(1, 0, 0), C3Point(1, 1, 0)), 1);
  path->AddCurve(new CLine(C3Point(1, 1, 0), lastEnd), 1);
  return path;
}

}  // namespace

TEST(Path, ClosedOrOpen) {
  CPath* closed = Triangle(C3Point(0, 0, 0));
  EXPECT_EQ(closed->UpdateDomain(), kGeoOk);
  EXPECT_TRUE(closed->IsClosed());
  EXPECT_EQ(closed->Capacity(), 3);
  EXPECT_EQ(closed->StartParam(), 0.0);
  EXPECT_EQ(closed->EndParam(), 1.0);
  delete closed;

  // A gap of 2e-6 already counts as open, so the closing tolerance lies below that.
  CPath* open = Triangle(C3Point(2e-6, 0, 0));
  EXPECT_EQ(open->UpdateDomain(), kGeoOk);
  EXPECT_FALSE(open->IsClosed());
  C3Point p;
  EXPECT_EQ(open->EndPoint(p), kGeoOk);
  EXPECT_EQ(p.x, 2e-6);
  delete open;

  // A ray has no end point, so EndPoint fails, yet UpdateDomain succeeds and the end parameter
  // becomes 1e30.
  CPath rayEnd;
  rayEnd.AddCurve(new CLine(C3Point(0, 0, 0), C3Point(1, 0, 0)), 1);
  rayEnd.AddCurve(new CRay(C3Point(1, 0, 0), C3Point(-1, 0, 0)), 1);
  EXPECT_EQ(rayEnd.EndPoint(p), kGeoNotFound);
  EXPECT_EQ(rayEnd.UpdateDomain(), kGeoOk);
  EXPECT_FALSE(rayEnd.IsClosed());
  EXPECT_EQ(rayEnd.EndParam(), 1e30);

  CPath empty;
  EXPECT_EQ(empty.UpdateDomain(), kGeoNotFound);
  EXPECT_EQ(empty.StartPoint(p), kGeoNotAvailable);
  EXPECT_EQ(empty.GetAt(0), nullptr);
}

TEST(Path, ClosestPoint) {
  CPath* open = Triangle(C3Point(2e-6, 0, 0));
  open->UpdateDomain();
  double dist = 0, t = -1;
  C3Point foot;
  CCurve* curve = nullptr;
  int32_t index = -5;
  // The small gap makes the answer unique: the first line starts at distance 1, while the last one
  // ends at about 1.000002.
  open->ClosestPoint(C3Point(-1, 0, 0), &dist, &foot, &curve, &index, &t);
  EXPECT_DOUBLE_EQ(dist, 1.0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(curve, open->GetAt(0));
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(foot.x, 0.0);

  open->ClosestPoint(C3Point(1.5, 0.5, 0), &dist, &foot, &curve, &index, &t);
  EXPECT_DOUBLE_EQ(dist, 0.5);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(t, 0.5);
  // Every output is optional.
  open->ClosestPoint(C3Point(1.5, 0.5, 0), nullptr, nullptr, nullptr, &index, nullptr);
  EXPECT_EQ(index, 1);
  delete open;

  // With nothing to search, the distance stays at 1e30, the index is -1 and the curve is null.
  CPath none;
  none.ClosestPoint(C3Point(), &dist, nullptr, &curve, &index, nullptr);
  EXPECT_EQ(dist, 1e30);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(curve, nullptr);
}

TEST(Path, FlagsAndAppending) {
  CPath path;
  EXPECT_TRUE(path.Flag01Clear());
  EXPECT_TRUE(path.Flag02Clear());
  EXPECT_FALSE(path.Flag04Set());
  EXPECT_TRUE(path.Flag08Clear());
  // This getter returns the masked bit, 0 or 0x20, not a bool.
  EXPECT_EQ(path.Flag20Set(), 0);
  path.AddCurve(new CLine(C3Point(0, 0, 0), C3Point(1, 0, 0)), 0);
  EXPECT_EQ(path.Flag20Set(), 0x20);
  path.SetFlags(CPath::kFlag04 | CPath::kFlag01, true);
  EXPECT_TRUE(path.Flag04Set());
  EXPECT_FALSE(path.Flag01Clear());
  path.SetFlags(CPath::kFlag01, false);
  EXPECT_TRUE(path.Flag01Clear());

  CPath more;
  GeoStatus st = 0;
  more.AddCurve(new CEllipArc(C3Point(1, 0, 0), C3Point(3, 0, 0), 1.0, &st), 1);
  more.AddCurve(new CLine(C3Point(3, 0, 0), C3Point(0, 0, 0)), 1);
  // Appending moves the curves: the source ends up with no entries and no storage, so each curve
  // keeps a single owner.
  EXPECT_EQ(path.AppendPath(more), kGeoOk);
  EXPECT_EQ(path.Count(), 3);
  EXPECT_EQ(more.Count(), 0);
  EXPECT_EQ(more.Capacity(), 0);
  EXPECT_EQ(path.EndParam(), 1.0);
  EXPECT_EQ(path.UpdateDomain(), kGeoOk);
  EXPECT_TRUE(path.IsClosed());
  double dist = 0;
  int32_t index = -1;
  path.ClosestPoint(C3Point(2, -3, 0), &dist, nullptr, nullptr, &index,
                    nullptr);  // the arc runs below
  // The half circle has centre (2, 0) and radius 1. Its lowest point (2, -1) is 2 away from (2,
  // -3), nearer than either line at 3.
  EXPECT_EQ(index, 1);
  EXPECT_NEAR(dist, 2.0, 1e-12);
}

TEST(TransformedCurve, ShowsTheCurveThroughTheTransform) {
  const CLine seg(C3Point(0, 0, 0), C3Point(2, 0, 0));
  CAffine up;
  up.SetTranslation(C3Point(0, 1, 0));
  // Starting from a value other than kGeoOk proves that the constructor writes the status.
  GeoStatus st = -1;
  CTransformedCurve shown(&seg, &up, &st);
  EXPECT_EQ(st, kGeoOk);
  EXPECT_EQ(shown.Kind(), kCurveTransformed);
  C3Point p, d;
  EXPECT_EQ(shown.EvalPoint(0.5, p), kGeoOk);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);
  EXPECT_EQ(shown.StartParam(), 0.0);
  EXPECT_EQ(shown.EndParam(), 1.0);
  EXPECT_EQ(shown.EvalTangent(0.5, p, d), kGeoNotAvailable);
  CCurve* clone = shown.Clone();
  ASSERT_NE(clone, nullptr);
  // The clone points at the same base curve, so seg must outlive both, and deleting the clone must
  // leave it alone.
  EXPECT_EQ(static_cast<CTransformedCurve*>(clone)->Curve(), &seg);
  delete clone;

  // Point-based general bodies work: the adaptive polyline of a transformed arc.
  const CEllipArc arc(C3Point(), C3Point(1, 0, 0), C3Point(0, 1, 0), 0, kGeoPi);
  CTransformedCurve shownArc(&arc, &up, &st);
  CRecordingSink sink;
  EXPECT_EQ(shownArc.TessellateAll(1e-3, nullptr, &sink), kGeoOk);
  ASSERT_GE(sink.points.size(), 3u);
  EXPECT_NEAR(sink.points.front().y, 1.0, 1e-12);
  EXPECT_NEAR(sink.points.back().x, -1.0, 1e-12);

  CTransformedCurve none(nullptr, &up, &st);
  EXPECT_EQ(st, kGeoOutOfDomain);
  // A failed construction drops the transform too, although a valid one was passed.
  EXPECT_EQ(none.Transform(), nullptr);
  EXPECT_EQ(none.EvalPoint(0, p), kGeoOutOfDomain);
}
