// The bodies of the curve interface that run on the osculating-circle solvers, the curve-pair
// intersection, the offset and mapped curves and the NURBS approximation.
#include <cfloat>
#include <cmath>
#include <new>

#include "geometry/curves/Affine.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/CurvesDistance.h"
#include "geometry/curves/MappedCurve.h"
#include "geometry/curves/NURBS.h"
#include "geometry/curves/OffsetCurve.h"
#include "geometry/curves/PullBack.h"
#include "geometry/curves/RationalFunction.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/RealFunction.h"
#include "geometry/curves/UnboundedLine.h"
#include "geometry/curves/Vector.h"

GeoStatus CCurve::ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                               double tol, double excludedT) const {
  const double tol2 = tol * tol;
  double best = DBL_MAX;
  double bestT = 0.0;
  C3Point bestP;
  // Seeds: the break parameters, each a candidate of its own.
  CRealArray* breaks = nullptr;
  GeoStatus st = BreakParams(1, &breaks);
  if (st != kGeoOk) return st;
  for (int32_t i = 0; i < breaks->Count() && !(best < tol2); ++i) {
    const double b = (*breaks)[i];
    C3Point p;
    st = EvalPoint(b, p);
    if (st != kGeoOk) {
      delete breaks;
      return st;
    }
    const C3Point d = p - point;
    const double sq = CVector::Dot(d, d);
    if (sq < best && std::fabs(b - excludedT) > kGeoParamEqual) {
      best = sq;
      bestT = b;
      bestP = p;
    }
  }
  delete breaks;
  // Then a local projection from each sample parameter.
  if (!(best < tol2)) {
    CRealArray samples;
    st = SampleParams(&samples, nullptr, nullptr);
    if (st != kGeoOk) return st;
    for (int32_t i = 0; i < samples.Count() && !(best < tol2); ++i) {
      CPullBack solver(this, point, tol2);
      // A projection that leaves the curve (a step past an end into an extension that cannot
      // be evaluated) tells nothing about the other seeds: the search goes on without it.
      if (solver.Solve(samples[i]) != kGeoOk) continue;
      C3Point p;
      if (EvalPoint(solver.Param(), p) != kGeoOk) continue;
      const C3Point d = p - point;
      const double sq = CVector::Dot(d, d);
      if (sq < best && std::fabs(solver.Param() - excludedT) > kGeoParamEqual) {
        best = sq;
        bestT = solver.Param();
        bestP = p;
      }
    }
  }
  if (best == DBL_MAX) return kGeoNotFound;
  closest = bestP;
  *t = bestT;
  *distance = std::sqrt(best);
  return kGeoOk;
}

GeoStatus CCurve::ClosestPointFrom(const C3Point& point, double seedT, C3Point& closest, double* t,
                                   double* distance, double tol) const {
  CPullBack solver(this, point, tol * tol);
  const GeoStatus st = solver.Solve(seedT);
  if (st != kGeoOk) return st;
  C3Point p;
  const GeoStatus es = EvalPoint(solver.Param(), p);
  if (es != kGeoOk) return es;
  closest = p;
  *t = solver.Param();
  *distance = CVector::Distance(p, point);
  return kGeoOk;
}

bool CCurve::HitTestInView(const C3Point& point, const CRealArray& direction, double aperture,
                           double* t) const {
  if (direction.Count() < 3) return false;
  const C3Point view(direction[0], direction[1], direction[2]);
  const CCurve* curve = this;
  CCurve* moved = nullptr;
  C3Point target = point;
  // Lives as long as the moved curve, which may only refer to it.
  CAffine toView;
  if (!(std::fabs(view.x) <= kGeoZeroLength && std::fabs(view.y) <= kGeoZeroLength &&
        std::fabs(view.z - 1.0) <= kGeoZeroLength)) {
    // Into the frame whose z axis is the view direction.
    const CAffine frame(view);
    if (CAffine::Invert(toView, frame) != kGeoOk) return false;
    toView.MapPoint(point, target);
    if (TransformedCopy(&toView, &moved) != kGeoOk || moved == nullptr) return false;
    curve = moved;
  }
  const CUnboundedLine sight(target, C3Point(0.0, 0.0, 1.0), -kGeoInfinity, kGeoInfinity);
  CRealArray seeds, lineSeeds;
  bool found = false;
  double bestSq = aperture * aperture;
  if (curve->SampleParams(&seeds, nullptr, nullptr) == kGeoOk &&
      sight.SampleParams(&lineSeeds, nullptr, nullptr) == kGeoOk) {
    for (int32_t i = 0; i < seeds.Count(); ++i) {
      for (int32_t j = 0; j < lineSeeds.Count(); ++j) {
        CCurvesXYDistance solver(curve, &sight, aperture);
        if (solver.Solve(seeds[i], lineSeeds[j]) != kGeoOk) continue;
        if (solver.IsCoincident()) continue;
        const double sq = solver.LastSquaredDistance();
        if (sq > aperture * aperture) continue;
        double s = solver.Param1();
        if (!curve->ClampParam(&s)) continue;
        if (!found || sq < bestSq) {
          found = true;
          bestSq = sq;
          *t = s;
        }
      }
    }
  }
  delete moved;
  return found;
}

GeoStatus CCurve::ArcLengthCurve(double t0, double t1, CMappedCurve** out) const {
  *out = nullptr;
  CSpeed speed(this);
  CRealArray params, lengths, slopes;
  double u = t0;
  double length = 0.0;
  double reciprocal = 0.0;
  const double step = (t1 - t0) / 32.0;
  GeoStatus st = kGeoOk;
  for (int32_t i = 0; i <= 32 && st == kGeoOk; ++i) {
    if (i > 0) {
      const double next = i == 32 ? t1 : u + step;
      double piece = 0.0;
      st = Integrate(&speed, u, next, &piece);
      if (st != kGeoOk) break;
      length += piece;
      u = next;
    }
    st = speed.EvaluateReciprocal(u, &reciprocal);
    if (st == kGeoOk) st = params.Append(u);
    if (st == kGeoOk) st = lengths.Append(length);
    if (st == kGeoOk) st = slopes.Append(reciprocal);
  }
  if (st != kGeoOk) return st;
  return CMappedCurve::FromArcLengthTable(this, lengths, params, slopes, out);
}

GeoStatus CCurve::SelfIntersections(CRealArray* params, double tol) const {
  CRealArray seeds;
  GeoStatus st = SampleParams(&seeds, nullptr, nullptr);
  if (st != kGeoOk) return st;
  for (int32_t i = 0; i < seeds.Count(); ++i) {
    for (int32_t j = 0; j < seeds.Count(); ++j) {
      if (i == j) continue;
      CCurvesDistance solver(this, this, tol);
      st = solver.Solve(seeds[i], seeds[j]);
      if (st == kGeoNotFound) continue;
      if (st != kGeoOk) return st;
      const double a = solver.Param1();
      const double b = solver.Param2();
      if (!(std::fabs(a - b) > kGeoZeroLength)) continue;
      // Only a meeting counts: a solve that stopped apart, or on one stretch of the curve
      // running together with itself, is no crossing.
      if (solver.IsCoincident()) continue;
      C3Point pa, pb;
      if (EvalPoint(a, pa) != kGeoOk || EvalPoint(b, pb) != kGeoOk) continue;
      if (CVector::Distance(pa, pb) > tol) continue;
      int32_t index = 0;
      st = params->InsertSorted(a, kGeoParamEqual, &index);
      if (st == kGeoOk) st = params->InsertSorted(b, kGeoParamEqual, &index);
      if (st != kGeoOk) return st;
    }
  }
  return kGeoOk;
}

GeoStatus CCurve::Approximate(double tol, CCurve** out) const {
  GeoStatus st = kGeoOk;
  CNURBS* nurbs = new (std::nothrow) CNURBS(*this, tol, &st);
  if (nurbs == nullptr) st = kGeoNoMemory;
  if (st != kGeoOk) {
    delete nurbs;
    nurbs = nullptr;
  }
  *out = nurbs;
  return st;
}

GeoStatus CCurve::Offset(double distance, CCurve** out, const C3Point* normal) const {
  *out = new (std::nothrow) COffsetCurve(this, distance, normal);
  return *out != nullptr ? kGeoOk : kGeoNoMemory;
}

GeoStatus CCurve::NearestIntercept(const CCurve* other, int32_t flag, double* minPos,
                                   double* maxPos, double* maxNeg, double* minNeg) const {
  CRealArray onOther, onThis;
  const GeoStatus st = IntersectCurves(other, this, &onOther, &onThis, kGeoZeroLength);
  const bool keep = flag != 0;
  auto update = [keep](double* value, double x, bool better) {
    if (value == nullptr || !better) return;
    if (keep && std::fabs(*value) <= kGeoZeroLength) return;
    *value = x;
  };
  for (int32_t i = 0; i < onOther.Count(); ++i) {
    const double x = onOther[i];
    if (x >= 0.0) {
      update(minPos, x, minPos != nullptr && x < *minPos);
      update(maxPos, x, maxPos != nullptr && x > *maxPos);
    }
    if (x <= 0.0) {
      update(maxNeg, x, maxNeg != nullptr && x > *maxNeg);
      update(minNeg, x, minNeg != nullptr && x < *minNeg);
    }
  }
  return st;
}
