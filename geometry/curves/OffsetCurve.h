#pragma once
// A curve displaced sideways by a constant signed distance in the plane of its normal (default
// (0, 0, 1)); a positive distance moves it to the left of its direction of travel. The parameter
// is the base curve's. The base curve is not owned and must outlive the offset. Cusps and loops
// are not removed: where the distance exceeds the radius of curvature the offset runs backwards.
#include "geometry/curves/Curve.h"

class COffsetCurve : public CCurve {
 public:
  COffsetCurve(const CCurve* base, double distance, const C3Point* normal);
  // Shares the base curve.
  COffsetCurve(const COffsetCurve& other);
  ~COffsetCurve() override = default;
  COffsetCurve& operator=(const COffsetCurve&) = delete;

  CCurve* Clone() const override;
  double StartParam() const override { return m_start; }
  double EndParam() const override { return m_end; }
  double Period() const override;
  GeoStatus EvalCurvature(double t, C3Point& point, C3Point& tangent, double* curvature,
                          double* speed, const C3Point* normal) const override;
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  bool IsPlanar() const override;
  // The base curve's samples over the offset's domain.
  GeoStatus SampleParams(CRealArray* out, const double* from, const double* to) const override;
  // 2100 when a > b (a = b is accepted).
  GeoStatus SetDomain(double a, double b) override;
  GeoStatus SetStartParam(double a) override;
  GeoStatus SetEndParam(double b) override;

  const CCurve* Base() const { return m_base; }
  double Distance() const { return m_distance; }
  const C3Point& Normal() const { return m_normal; }

 private:
  const CCurve* m_base;
  double m_distance;
  C3Point m_normal;
  double m_start;
  double m_end;
};
