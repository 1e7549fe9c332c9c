// General bodies of the curve interface that build on point lists, knot vectors, planes and
// transformed curves. The bodies that run on the solvers, intersectors and derived curves are
// in CurveNumeric.cpp.
#include <cmath>
#include <new>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Knots.h"
#include "geometry/curves/Plane.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/TransformedCurve.h"
#include "geometry/curves/Vector.h"

// ---------------------------------------------------------------------------------------------
// Division

GeoStatus CCurve::Divide(int32_t n, bool byLength, CPointArray* points, CRealArray* params) const {
  // The point list is required, the parameter list optional. Both are emptied before n is checked,
  // so a bad n also leaves them empty.
  points->Clear();
  if (params) params->FreeBuffer();
  if (n < 1) return kGeoNotAvailable;
  const double start = StartParam();
  const double end = EndParam();
  double total = 0.0;
  GeoStatus st = kGeoOk;
  // With n = 1 there are no interior points, so the length is not computed.
  if (byLength && n > 1) st = GetLength(&total);
  // Gives the n - 1 interior points; the start is never added. By parameter, the domain [2, 6]
  // with n = 4 gives t = 3, 4 and 5.
  for (int32_t i = 1; i < n && st == kGeoOk; ++i) {
    double t = 0.0;
    C3Point p;
    if (byLength) {
      st = PointAtLength(total * i / n, &t, p);
    } else {
      t = start + (end - start) * i / n;
      st = EvalPoint(t, p);
    }
    if (st == kGeoOk) st = points->Append(p);
    if (st == kGeoOk && params) st = params->Append(t);
  }
  // On a closed curve the end point is a division point too, which makes n points: the example
  // above also gets t = 6.
  if (st == kGeoOk && n > 1 && IsClosed()) {
    C3Point p;
    st = EndPoint(p);
    if (st == kGeoOk) st = points->Append(p);
    if (st == kGeoOk && params) st = params->Append(end);
  }
  // All or nothing: a failure part way discards the points already collected.
  if (st != kGeoOk) {
    points->Clear();
    if (params) params->FreeBuffer();
  }
  return st;
}

GeoStatus CCurve::DivideByParam(int32_t n, CPointArray* points, CRealArray* params) const {
  return Divide(n, false, points, params);
}

GeoStatus CCurve::DivideByLength(int32_t n, CPointArray* points, CRealArray* params) const {
  return Divide(n, true, points, params);
}

// ---------------------------------------------------------------------------------------------
// Knots of a cubic approximation

GeoStatus CCurve::ApproximationKnots(double tol, CKnots** out) const {
  *out = nullptr;
  const double start = StartParam();
  const double end = EndParam();
  // The working tolerance starts well below tol and grows fourfold per attempt: 0.03, 0.12, 0.48
  // times tol and so on.
  double tolerance = 0.03 * tol;
  if (std::fabs(tolerance) <= kGeoZeroLength || end - start < kGeoZeroLength) return kGeoZeroValue;
  GeoStatus st = kGeoOk;
  CKnots* knots = new (std::nothrow) CKnots(3, 0, &st);
  if (knots == nullptr) return kGeoNoMemory;
  if (st != kGeoOk) {
    delete knots;
    return st;
  }

  // A curve whose ends meet with equal first and second derivatives starts with a double knot;
  // otherwise with a fourfold one.
  int32_t multiplicity = 4;
  C3Point atStart[3];
  C3Point atEnd[3];
  if (EvalDerivs(start, 2, atStart) == kGeoOk && EvalDerivs(end, 2, atEnd) == kGeoOk) {
    for (int k = 1; k <= 2; ++k) {
      if (!CVector::PointsEqual(atStart[k], atEnd[k])) break;
      --multiplicity;
    }
  }
  // 3 means that the first derivatives agreed but the second did not; only agreement of both keeps
  // the double knot.
  if (multiplicity == 3) multiplicity = 4;

  const double minStep = (end - start) / 10000.0;
  for (int attempt = 0; attempt < 10; ++attempt, tolerance *= 4.0) {
    // Each attempt starts over, since knots placed under the previous tolerance are of no use to
    // the next.
    knots->FreeBuffer();
    for (int32_t i = 0; i < multiplicity && st == kGeoOk; ++i) st = knots->Append(start);
    if (st != kGeoOk) break;
    // AdvanceKnot expects the point at the current parameter in points[0]; the array and step are
    // carried from one call to the next.
    C3Point points[9];
    st = EvalPoint(start, points[0]);
    if (st != kGeoOk) break;
    double c = start;
    double step = end - start;
    bool reachedEnd = false;
    bool failed = false;
    while (!reachedEnd) {
      double next = c;
      if (AdvanceKnot(tolerance, minStep, c, points, &step, &reachedEnd, &next) != kGeoOk) {
        failed = true;
        break;
      }
      // The end parameter is not stored here; SetKnot adds it after the loop. A full knot vector
      // counts as a failed attempt, so the next one tries a larger tolerance.
      if (!reachedEnd) {
        if (knots->Count() >= CKnots::kMaxKnots || knots->Append(next) != kGeoOk) {
          failed = true;
          break;
        }
      }
      c = next;
    }
    if (failed) continue;
    const int32_t n = knots->Count();
    // Moves the last interior knot to the larger of two places: halfway from the knot before it to
    // the end, or one step back from the end. With end 10, previous knot 6 and step 3 these are 8
    // and 7, so it goes to 8; with step 1 it goes to 9.
    if (n > 4) {
      const double before = knots->GetAt(n - 2);
      const double half = 0.5 * (end + before);
      const double back = end - step;
      (*knots)[n - 1] = half > back ? half : back;
    }
    knots->SetKnot(n, end);
    *out = knots;
    return kGeoOk;
  }
  // Reached when all ten attempts failed or an error broke the loop; only the latter leaves its
  // own status in st.
  delete knots;
  return st != kGeoOk ? st : kGeoNotAvailable;
}

// ---------------------------------------------------------------------------------------------
// Self-intersections seen along a direction

GeoStatus CCurve::ProjectedSelfIntersections(CRealArray* params, double tol,
                                             const C3Point& direction, const C3Point* point) const {
  params->FreeBuffer();
  const C3Point origin = point ? *point : C3Point();
  const CPlane plane(origin, -direction);
  // The projection is a new curve owned here, so it is deleted whatever the search returns. Its
  // parameters are handed out unconverted.
  CCurve* projection = ProjectToPlane(&plane, nullptr, 1);
  if (projection == nullptr) return kGeoNotAvailable;
  const GeoStatus st = projection->SelfIntersections(params, tol);
  delete projection;
  return st;
}

// ---------------------------------------------------------------------------------------------
// Derived curves

GeoStatus CCurve::TransformedCopy(const CTransform* transform, CCurve** out) const {
  *out = nullptr;
  GeoStatus status = kGeoOk;
  CCurve* copy = nullptr;
  // Only a curve that can take the transform in place, and an affine transform, allow a changed
  // clone of the same kind; any other case is wrapped in a CTransformedCurve.
  if (CanTransformInPlace() && transform->IsAffine()) {
    copy = Clone();
    if (copy == nullptr) return kGeoNoMemory;
    status = copy->TransformBy(transform);
  } else {
    copy = new (std::nothrow) CTransformedCurve(this, transform, &status);
    if (copy == nullptr) return kGeoNoMemory;
  }
  // Either branch may leave an object together with an error; it is deleted here and *out stays
  // null.
  if (status != kGeoOk) {
    delete copy;
    return status;
  }
  *out = copy;
  return kGeoOk;
}
