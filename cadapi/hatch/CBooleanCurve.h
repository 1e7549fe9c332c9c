#pragma once
// One curve of a path of the curve Booleans: the curve (owned), its extents grown by the
// operation's tolerance, the sorted parameters where it is to be cut, and the caller's value.
#include <cstdint>

#include "geometry/curves/Extents.h"
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/RealArray.h"

class CCurve;

class CBooleanCurve : public CGeoObject {
 public:
  // Takes the curve over; the extents are those of the curve grown by tolerance on every side.
  CBooleanCurve(CCurve* curve, double tolerance, int64_t value);
  ~CBooleanCurve() override;
  CBooleanCurve(const CBooleanCurve&) = delete;
  CBooleanCurve& operator=(const CBooleanCurve&) = delete;

  CCurve* Curve() const { return m_curve; }
  // Replaces the curve (the old one is not deleted: trimming may already have consumed it).
  void SetCurve(CCurve* curve) { m_curve = curve; }
  // Hands the curve out; the wrapper keeps none.
  CCurve* Detach();
  // Recomputes the extents of the current curve, grown by the tolerance.
  void UpdateExtents(double tolerance);
  const CExtents& Extents() const { return m_extents; }
  int64_t Value() const { return m_value; }

  CRealArray& SplitParams() { return m_splits; }
  // Records a cut at t unless a neighbouring recorded parameter gives the same point within tol.
  GeoStatus RecordSplit(double t, double tol);

 private:
  CCurve* m_curve;
  CExtents m_extents;
  CRealArray m_splits;
  int64_t m_value;
};
