#pragma once
// A curve read through a parameter map: its point at t is the underlying curve's point at f(t).
// The arc-length curves of every curve kind are built this way. The underlying curve is not
// owned and must outlive the mapped curve; the map is owned.
#include "geometry/curves/Curve.h"

class CRealFunction;
class CRealArray;

class CMappedCurve : public CCurve {
 public:
  // Takes the map, not the curve.
  CMappedCurve(const CCurve* curve, CRealFunction* map);
  // A clone of the map, the same curve (the map pointer is null when it cannot be cloned).
  CMappedCurve(const CMappedCurve& other);
  ~CMappedCurve() override;
  CMappedCurve& operator=(const CMappedCurve&) = delete;

  // The arc-length curve of `curve` from a table of arc lengths, the parameters they reach and
  // the reciprocal speeds there: the map is the rational interpolant of that table.
  static GeoStatus FromArcLengthTable(const CCurve* curve, const CRealArray& lengths,
                                      const CRealArray& params, const CRealArray& slopes,
                                      CMappedCurve** out);

  CCurve* Clone() const override;
  double StartParam() const override;
  double EndParam() const override;
  double Period() const override { return 0.0; }
  // The chain rule through the map's derivative.
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveMapped; }
  bool IsPlanar() const override;

  const CCurve* Underlying() const { return m_curve; }
  const CRealFunction* Map() const { return m_map; }

 private:
  const CCurve* m_curve;
  CRealFunction* m_map;
};
