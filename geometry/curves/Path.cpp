/*
 * Answers chain-wide queries by asking the curves in order, skipping null slots, and moves curves
 * between chains by pointer without copying them. The parameter interval and closed flag are
 * stored rather than computed, so adding curves leaves them out of date until UpdateDomain runs;
 * AppendPath refreshes the end parameter alone.
 */
#include "geometry/curves/Path.h"

#include <cstring>

#include "geometry/curves/Curve.h"
#include "geometry/curves/Vector.h"

CPath::CPath() = default;

CPath::CPath(int32_t capacity) : CGeoObjectArray(capacity) {}

CPath::~CPath() = default;

GeoStatus CPath::NearestIntercept(const CCurve* other, int32_t flag, double* minPos, double* maxPos,
                                  double* maxNeg, double* minNeg) const {
  if (Flag04Set()) return kGeoOk;
  GeoStatus first = kGeoOk;
  for (int32_t i = 0; i < m_count; ++i) {
    const CCurve* c = GetAt(i);
    if (c == nullptr) continue;
    const GeoStatus st = c->NearestIntercept(other, flag, minPos, maxPos, maxNeg, minNeg);
    // A failing curve does not stop the walk, so the outputs can hold extremes from other curves
    // beside an error status.
    if (st != kGeoOk && first == kGeoOk) first = st;
  }
  return first;
}

GeoStatus CPath::AddCurve(CCurve* curve, int32_t flag) {
  if (flag == 0) m_flags |= kAddedUnflagged;
  return Add(curve);
}

GeoStatus CPath::AppendPath(CPath& other) {
  // Appending a path to itself would free the buffer just filled, so it does nothing.
  if (&other == this || other.m_count == 0) return kGeoOk;
  const int32_t at = m_count;
  const int32_t n = other.m_count;
  // The slots are made before anything is taken from the other path, so a failure leaves it its
  // curves.
  const GeoStatus st = InsertSlots(at, n);
  if (st != kGeoOk) return st;
  std::memcpy(Data() + at, other.Data(), sizeof(CGeoObject*) * static_cast<size_t>(n));
  other.FreeBuffer();  // the curves belong to this path now
  const CCurve* last = GetAt(m_count - 1);
  if (last != nullptr) m_end = last->EndParam();
  return kGeoOk;
}

CCurve* CPath::GetAt(int32_t index) const {
  // On an empty path m_count - 1 is -1, which gives null here, so EndPoint needs no test for
  // emptiness.
  if (index < 0 || index >= m_count) return nullptr;
  return static_cast<CCurve*>(Data()[index]);
}

GeoStatus CPath::StartPoint(C3Point& point) const {
  const CCurve* first = GetAt(0);
  return first != nullptr ? first->StartPoint(point) : kGeoNotAvailable;
}

GeoStatus CPath::EndPoint(C3Point& point) const {
  const CCurve* last = GetAt(m_count - 1);
  return last != nullptr ? last->EndPoint(point) : kGeoNotAvailable;
}

void CPath::ClosestPoint(const C3Point& point, double* distance, C3Point* foot, CCurve** curve,
                         int32_t* index, double* t) const {
  double best = kGeoInfinity;
  int32_t bestIndex = -1;
  C3Point bestFoot;
  double bestT = 0.0;
  for (int32_t i = 0; i < m_count; ++i) {
    const CCurve* c = GetAt(i);
    if (c == nullptr) continue;
    C3Point f;
    double s = 0.0, d = kGeoInfinity;
    // The start of a later curve is the end of the one before it, already tested.
    if (c->ClosestPointOrEnd(point, f, &s, &d, i > 0 ? 1 : 0) == kGeoOk && d < best) {
      best = d;
      bestIndex = i;
      bestFoot = f;
      bestT = s;
    }
  }
  if (distance != nullptr) *distance = best;
  // foot and t stay untouched when no curve answers; on a tie the earlier curve was kept.
  if (bestIndex >= 0) {
    if (foot != nullptr) *foot = bestFoot;
    if (t != nullptr) *t = bestT;
  }
  if (curve != nullptr) *curve = GetAt(bestIndex);
  if (index != nullptr) *index = bestIndex;
}

void CPath::SetFlags(uint8_t mask, bool on) {
  if (on)
    m_flags |= mask;
  else
    m_flags &= static_cast<uint8_t>(~mask);
}

GeoStatus CPath::UpdateDomain() {
  if (m_count == 0) {
    RemoveAll();
    return kGeoNotFound;
  }
  const CCurve* first = GetAt(0);
  const CCurve* last = GetAt(m_count - 1);
  // The two values come from separate curves, so m_start can exceed m_end: curves over [3, 4] and
  // [0, 1] give 3 and 1.
  if (first != nullptr) m_start = first->StartParam();
  if (last != nullptr) m_end = last->EndParam();
  C3Point a, b;
  const bool closed = first != nullptr && last != nullptr && first->StartPoint(a) == kGeoOk &&
                      last->EndPoint(b) == kGeoOk && CVector::Distance(a, b) < kGeoParamEqual;
  SetFlags(kClosed, closed);
  return FreeExtra();
}
