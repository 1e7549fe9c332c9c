/*
 * Decides whether a point lies in a face and which other face has a hole around it. Containment
 * checks the box gathered by AddCurveExtents before the loops, so a curve left out of the box can
 * make points be missed. The parent search casts rays from the middle of the outer curves and
 * counts their crossings with other candidates' holes. Its directions come from the run-time
 * random sequence that ContainsPoint restarts.
 */
#include "cadapi/boundary/XXXCandidate.h"

#include <cmath>

#include "cadapi/boundary/XXXCandidateList.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/RealArray.h"
#include "platform/win/Random.h"

namespace {
// Each attempt goes over all outer curves again with newly drawn directions, so a curve whose ray
// was unusable gets further tries.
constexpr int kParentAttempts = 7;
constexpr double kRayTol = 1e-9;
}  // namespace

void XXXCandidate::AddCurveExtents(const CCurve& curve) {
  CExtents box;
  if (curve.GetExtents(1, 0, &box, nullptr) == kGeoOk && !box.IsEmpty()) m_extents.AddExtents(box);
}

bool XXXCandidate::ContainsPoint(const C3Point& point) const {
  if (m_extents.IsEmpty() || point.x < m_extents.m_minX || point.x > m_extents.m_maxX ||
      point.y < m_extents.m_minY || point.y > m_extents.m_maxY)
    return false;
  WinSrand(0);
  return m_loops.Classify(point) != CRegion::kOutside;
}

XXXCandidate* FindParentCandidate(const XXXCandidate& candidate, const XXXCandidateList& list) {
  const CPath* outer = candidate.Loop(0);
  if (outer == nullptr) return nullptr;
  CRealArray onCurve, onRay;
  for (int attempt = 0; attempt < kParentAttempts; ++attempt) {
    for (int32_t ci = 0; ci < outer->Count(); ++ci) {
      const CCurve* curve = outer->GetAt(ci);
      C3Point origin, tangent;
      if (curve->EvalTangent(0.5 * (curve->StartParam() + curve->EndParam()), origin, tangent) !=
          kGeoOk)
        continue;
      const double length = std::hypot(tangent.x, tangent.y);
      if (length == 0.0) continue;
      const double tx = tangent.x / length, ty = tangent.y / length;
      // c runs from -0.5 to 0.5 and is the cosine of the turn from the tangent, so the ray leaves
      // at 60 to 120 degrees to the curve and never nearly along it; c = 0 gives the left normal.
      const double c = WinRand() / 32767.0 - 0.5;
      const double s = std::sqrt(1.0 - c * c);
      const C3Point direction(c * tx - s * ty, s * tx + c * ty, 0.0);
      const CRay ray(origin, direction);
      bool usable = true;
      XXXCandidate* answer = nullptr;
      double best = kGeoInfinity;
      for (int32_t j = 0; j < list.Count() && usable; ++j) {
        XXXCandidate* other = list.At(j);
        if (other == &candidate || !other->Extents().ContainsPointStrictly(origin)) continue;
        // Loop 0 is the outer boundary, so only the holes are tested.
        for (int32_t k = 1; k < other->Loops().Count() && usable; ++k) {
          const CPath* hole = other->Loop(k);
          if (hole == nullptr) continue;
          int32_t crossings = 0;
          double nearest = kGeoInfinity;
          for (int32_t m = 0; m < hole->Count() && usable; ++m) {
            const CCurve* side = hole->GetAt(m);
            onCurve.RemoveRange(0, onCurve.Count());
            onRay.RemoveRange(0, onRay.Count());
            if (IntersectCurves(side, &ray, &onCurve, &onRay, kRayTol) != kGeoOk ||
                onCurve.Count() != onRay.Count()) {
              usable = false;
              break;
            }
            for (int32_t n = 0; n < onCurve.Count(); ++n) {
              // The ray starts on the candidate's own outer boundary, which the hole that holds
              // it shares: that meeting is where the ray leaves, not a crossing.
              if (std::fabs(onRay[n]) <= 1e-6) continue;
              const double t = onCurve[n];
              C3Point at, along;
              // A hit at a side's end may count for both neighbours, and a grazing hit need not
              // cross at all. Either would spoil the parity, so the whole ray is dropped.
              if (std::fabs(t - side->StartParam()) <= kRayTol ||
                  std::fabs(t - side->EndParam()) <= kRayTol ||
                  side->EvalTangent(t, at, along) != kGeoOk ||
                  std::fabs(along.x * direction.y - along.y * direction.x) <= 1e-6) {
                usable = false;
                break;
              }
              ++crossings;
              if (onRay[n] < nearest) nearest = onRay[n];
            }
          }
          // An odd count puts the origin inside this hole. Of nested holes first met at distances
          // 3 and 8, the one at 3 wins as the innermost.
          if (usable && crossings % 2 == 1 && nearest < best) {
            best = nearest;
            answer = other;
          }
        }
      }
      // The first usable ray decides, even when its answer is null.
      if (usable) return answer;
    }
  }
  return nullptr;
}
