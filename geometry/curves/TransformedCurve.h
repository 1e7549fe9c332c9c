#pragma once
// A curve seen through a transform, without copying it. It owns neither the curve nor the
// transform: both must outlive it. Only point evaluation is offered (the derivative slots keep
// answering -1), so point-based general bodies such as the adaptive polyline work on it.
#include "geometry/curves/Curve.h"

class CTransformedCurve : public CCurve {
 public:
  // *status 2100 for a null curve (the transform is then not kept either).
  CTransformedCurve(const CCurve* curve, const CTransform* transform, GeoStatus* status);
  CTransformedCurve(const CTransformedCurve& other);
  ~CTransformedCurve() override;

  CCurve* Clone() const override;
  double StartParam() const override;
  double EndParam() const override;
  double Period() const override;
  // The curve's point mapped by the transform; the curve's status.
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  int32_t Kind() const override { return kCurveTransformed; }
  bool IsPlanar() const override;

  const CCurve* Curve() const { return m_curve; }
  const CTransform* Transform() const { return m_transform; }

 private:
  const CCurve* m_curve = nullptr;
  const CTransform* m_transform = nullptr;
};
