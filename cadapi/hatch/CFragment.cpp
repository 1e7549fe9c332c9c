/*
 * Turns the cycles in the input list into faces and hands them to the storage. BuildFaces runs the
 * base class step, then ClassifyCycles, then EmitRegions, and a failing step ends the sequence.
 * Regions are collected before holes are placed, because AssignHole searches the region list, and
 * path 0 of a region is its outer boundary until emission starts. Emission empties the regions as
 * it goes; the outside list is not reported.
 */
#include "cadapi/hatch/CFragment.h"

#include <cmath>
#include <new>

#include "cadapi/hatch/CBooleanCurve.h"
#include "cadapi/hatch/CBooleanPath.h"
#include "cadapi/hatch/CStorage.h"
#include "geometry/curves/Curve.h"
#include "geometry/curves/CurvePair.h"
#include "geometry/curves/Ray.h"
#include "geometry/curves/RealArray.h"
#include "geometry/curves/Vector.h"
#include "platform/win/Random.h"

namespace {

constexpr int32_t kHoleAttempts = 49;
constexpr double kRayTol = 1e-9;

CPathList* RegionAt(const CGeoObjectArray& regions, int32_t i) {
  return static_cast<CPathList*>(regions.GetAt(i));
}

void ClearLinks(CPathList& list) {
  for (int32_t i = 0; i < list.Count(); ++i) {
    CBooleanPath* path = list.Path(i);
    if (path != nullptr) path->m_previous = path->m_next = path->m_twin = nullptr;
  }
}

}  // namespace

CFragment::~CFragment() {
  // A path's destructor follows its links to neighbours and twin. With the links cleared first,
  // the paths can go in any order without reaching one that is already deleted.
  for (int32_t i = 0; i < m_regions.Count(); ++i) ClearLinks(*RegionAt(m_regions, i));
  ClearLinks(m_outside);
}

GeoStatus CFragment::BuildFaces() {
  if (m_input.Count() == 0) return kGeoOk;
  GeoStatus st = CBoolean::BuildFaces();
  if (st != kGeoOk) return st;
  st = ClassifyCycles();
  if (st != kGeoOk) return st;
  return EmitRegions();
}

GeoStatus CFragment::ClassifyCycles() {
  // Orientation by the signed area: counter-clockwise cycles are positive.
  CPathList negative;
  // A failure is remembered while both loops run on, so the input and the negative list are still
  // emptied.
  GeoStatus result = kGeoOk;
  while (m_input.Count() > 0) {
    CBooleanPath* cycle = m_input.PopLast();
    double sum = 0.0;
    GeoStatus st = kGeoOk;
    for (int32_t i = 0; i < cycle->CurveCount() && st == kGeoOk; ++i)
      st = cycle->CurveAt(i)->Curve()->AddAreaTerm(&sum, nullptr);
    // A sum within 1e-9 of zero means the cycle encloses practically nothing. A cycle with a curve
    // that gives no area term is dropped the same way, without failing the operation.
    if (st != kGeoOk || std::fabs(sum) <= 1e-9) {
      delete cycle;
      continue;
    }
    if (sum > 0.0) {
      CPathList* region = new (std::nothrow) CPathList;
      if (region == nullptr || region->Add(cycle) != kGeoOk || m_regions.Add(region) != kGeoOk) {
        if (region != nullptr && region->Count() == 0) delete cycle;
        delete region;
        result = kGeoNoMemory;
      }
      continue;
    }
    // Kept in the order of the input list.
    if (negative.InsertAt(cycle, 0) != kGeoOk) {
      delete cycle;
      result = kGeoNoMemory;
    }
  }
  while (negative.Count() > 0) {
    CBooleanPath* hole = negative.PopLast();
    const int32_t index = AssignHole(*hole);
    CPathList* to = index >= 0 ? RegionAt(m_regions, index) : &m_outside;
    if (to->Add(hole) != kGeoOk) {
      delete hole;
      result = kGeoNoMemory;
    }
  }
  return result;
}

int32_t CFragment::AssignHole(const CBooleanPath& hole) const {
  // Each pass tries a ray from the middle of one hole curve after another, with a new random
  // direction each time, and the first usable ray decides. The result -1 can mean that this ray
  // found no containing region or that all passes ended without a usable ray.
  for (int32_t attempt = 0; attempt < kHoleAttempts; ++attempt) {
    for (int32_t ci = 0; ci < hole.CurveCount(); ++ci) {
      const CCurve* curve = hole.CurveAt(ci)->Curve();
      C3Point origin, tangent;
      const double mid = 0.5 * (curve->StartParam() + curve->EndParam());
      if (curve->EvalTangent(mid, origin, tangent) != kGeoOk) continue;
      const double length = std::sqrt(tangent.x * tangent.x + tangent.y * tangent.y);
      if (length == 0.0) continue;
      tangent.x /= length;
      tangent.y /= length;
      tangent.z = 0.0;
      // Turned to the left by 60 to 120 degrees, away from the hole.
      const double c = WinRand() / 32767.0 - 0.5;
      // The root is positive, so the turn is to the left: c = 0.5 gives s = 0.866, which is 60
      // degrees. A clockwise cycle has its inside on the right. The rotation keeps the direction
      // at unit length.
      const double s = std::sqrt(1.0 - c * c);
      const C3Point direction(c * tangent.x - s * tangent.y, s * tangent.x + c * tangent.y, 0.0);
      const CRay ray(origin, direction);
      bool usable = true;
      int32_t answer = -1;
      double nearest = kGeoInfinity;
      CRealArray onCurve, onRay;
      for (int32_t r = 0; r < m_regions.Count() && usable; ++r) {
        const CBooleanPath* outer = RegionAt(m_regions, r)->Path(0);
        int32_t crossings = 0;
        double regionNearest = kGeoInfinity;
        bool container = true;
        for (int32_t k = 0; k < outer->CurveCount() && usable && container; ++k) {
          const CCurve* side = outer->CurveAt(k)->Curve();
          onCurve.RemoveRange(0, onCurve.Count());
          onRay.RemoveRange(0, onRay.Count());
          if (IntersectCurves(side, &ray, &onCurve, &onRay, kRayTol) != kGeoOk ||
              onCurve.Count() != onRay.Count()) {
            usable = false;
            break;
          }
          for (int32_t n = 0; n < onCurve.Count(); ++n) {
            const double t = onCurve[n];
            // A hit at the end of a side could be counted for both adjoining sides or for neither,
            // which would spoil the parity. The whole ray is given up, not just this region.
            if (std::fabs(t - side->StartParam()) <= kRayTol ||
                std::fabs(t - side->EndParam()) <= kRayTol) {
              usable = false;
              break;
            }
            C3Point at, along;
            // The cross product is near zero where the ray runs along the side's tangent. Such a
            // touch need not pass through the boundary, so it can't be counted as a crossing.
            if (side->EvalTangent(t, at, along) != kGeoOk ||
                std::fabs(along.x * direction.y - along.y * direction.x) <= 1e-6) {
              usable = false;
              break;
            }
            // The ray starts on this boundary, so the hole touches the region's outline and is not
            // taken as lying inside it. The ray stays usable for the other regions.
            if (n == 0 && std::fabs(onRay[n]) <= kRayTol) {
              container = false;
              break;
            }
            ++crossings;
            if (onRay[n] < regionNearest) regionNearest = onRay[n];
          }
        }
        if (!usable) break;
        // An odd count means the ray started inside. Of nested regions the one hit first wins:
        // with single crossings at 3 and 8 the region at 3 is chosen, while one crossed at 2 and 5
        // is even and ignored.
        if (container && crossings % 2 == 1 && regionNearest < nearest) {
          nearest = regionNearest;
          answer = r;
        }
      }
      if (usable) return answer;
    }
  }
  return -1;
}

GeoStatus CFragment::EmitRegions() {
  if (m_storage == nullptr) return kGeoNotAvailable;
  for (int32_t r = 0; r < m_regions.Count(); ++r) {
    CPathList* region = RegionAt(m_regions, r);
    if (region->Count() == 0) continue;
    GeoStatus st = m_storage->StartFace(m_faceValue);
    if (st != kGeoOk) return st;
    while (region->Count() > 0) {
      CBooleanPath* loop = region->Path(0);
      // From here the loop belongs to this function alone, which deletes it below whether or not
      // the storage accepted it.
      region->RemoveAt(0);
      if (loop->CurveCount() > 0) {
        C3Point first, last;
        if (loop->StartPoint(first) == kGeoOk && loop->EndPoint(last) == kGeoOk)
          loop->SetClosed(CVector::Distance(first, last) <= m_tolerance);
        st = BeginOutputLoop(loop);
        for (int32_t i = 0; i < loop->CurveCount() && st == kGeoOk; ++i) {
          CBooleanCurve* wrapped = loop->CurveAt(i);
          // The curve is taken out of its wrapper before it is handed on, so deleting the loop
          // does not delete it too.
          CCurve* curve = wrapped->Detach();
          if (TrimsOutput()) {
            CCurve* trimmed = nullptr;
            st = curve->TrimInPlace(curve->StartParam(), curve->EndParam(), &trimmed);
            if (st != kGeoOk || trimmed == nullptr) {
              // The curve already covers exactly its range: it goes out as it is.
              st = kGeoOk;
              if (trimmed != nullptr) curve = trimmed;
            } else {
              curve = trimmed;
            }
          }
          st = m_storage->AddLoopCurve(curve, wrapped->Value());
        }
        if (st == kGeoOk) st = m_storage->EndLoop();
      }
      delete loop;
      if (st != kGeoOk) return st;
    }
    st = m_storage->EndFace(m_faceValue);
    if (st != kGeoOk) return st;
  }
  return kGeoOk;
}
