/*
 * Keeps an ordered run of curves together with the union of their extents, and the links that tie
 * the path to its chain neighbours and twin. Adding a curve grows the extents in place, while
 * moving curves away recomputes them, since a union cannot be shrunk.
 */
#include "cadapi/hatch/CBooleanPath.h"

#include "cadapi/hatch/CBooleanCurve.h"
#include "geometry/curves/Curve.h"

CBooleanPath::~CBooleanPath() {
  UnlinkChain();
  if (m_twin != nullptr && m_twin->m_twin == this) m_twin->m_twin = nullptr;
  m_twin = nullptr;
}

void CBooleanPath::UnlinkChain() {
  // A neighbour may have been relinked elsewhere, so its link is cleared only while it still
  // points here. The self test leaves a chain of one path to the plain resets below.
  if (m_previous != nullptr && m_previous != this && m_previous->m_next == this)
    m_previous->m_next = nullptr;
  if (m_next != nullptr && m_next != this && m_next->m_previous == this)
    m_next->m_previous = nullptr;
  m_previous = nullptr;
  m_next = nullptr;
}

CBooleanCurve* CBooleanPath::CurveAt(int32_t index) const {
  if (index < 0 || index >= m_curves.Count()) return nullptr;
  return static_cast<CBooleanCurve*>(m_curves.GetAt(index));
}

CBooleanCurve* CBooleanPath::FirstCurve() const { return CurveAt(0); }

// For an empty path this asks for index -1, which CurveAt answers with null.
CBooleanCurve* CBooleanPath::LastCurve() const { return CurveAt(m_curves.Count() - 1); }

GeoStatus CBooleanPath::AddCurve(CBooleanCurve* curve) {
  const GeoStatus st = m_curves.Add(curve);
  if (st != kGeoOk) return st;
  if (!curve->Extents().IsEmpty()) m_extents.AddExtents(curve->Extents());
  return kGeoOk;
}

GeoStatus CBooleanPath::MoveCurvesFrom(int32_t index, CBooleanPath& to) {
  // Curves are appended to the other path first and removed here afterwards. With index 1 and a
  // failure at 3, curves 1 and 2 have moved and are taken out here, while 0, 3 and later ones
  // stay.
  for (int32_t i = index; i < m_curves.Count(); ++i) {
    const GeoStatus st = to.AddCurve(CurveAt(i));
    if (st != kGeoOk) {
      // The curves already moved belong to the other path now; close the gap behind them.
      for (int32_t k = i - 1; k >= index; --k) m_curves.RemoveAt(k);
      RecomputeExtents();
      return st;
    }
  }
  while (m_curves.Count() > index) m_curves.RemoveAt(m_curves.Count() - 1);
  RecomputeExtents();
  return kGeoOk;
}

GeoStatus CBooleanPath::TakeCurvesOf(CBooleanPath& other) { return other.MoveCurvesFrom(0, *this); }

void CBooleanPath::RecomputeExtents() {
  m_extents.Reset();
  for (int32_t i = 0; i < m_curves.Count(); ++i) {
    const CBooleanCurve* curve = CurveAt(i);
    if (!curve->Extents().IsEmpty()) m_extents.AddExtents(curve->Extents());
  }
}

GeoStatus CBooleanPath::StartPoint(C3Point& point) const {
  const CBooleanCurve* first = FirstCurve();
  if (first == nullptr || first->Curve() == nullptr) return kGeoNotAvailable;
  return first->Curve()->StartPoint(point);
}

GeoStatus CBooleanPath::EndPoint(C3Point& point) const {
  const CBooleanCurve* last = LastCurve();
  if (last == nullptr || last->Curve() == nullptr) return kGeoNotAvailable;
  return last->Curve()->EndPoint(point);
}
