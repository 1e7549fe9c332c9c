#pragma once
// The short-lived adapter through which a 3d curve transforms its curve-library object. It
// holds the curve's pointer (possibly null) and never deletes it.
#include "geometry/api/QyGeMatrix3d.h"

class CCurve;

class MyGeCurve3d {
 public:
  explicit MyGeCurve3d(CCurve* curve) : m_curve(curve) {}
  MyGeCurve3d(const MyGeCurve3d&) = delete;
  MyGeCurve3d& operator=(const MyGeCurve3d&) = delete;
  virtual ~MyGeCurve3d();

  // Transforms the curve in place by the affine part of the matrix; nothing without a curve.
  void TransformBy(const QyGeMatrix3d& m) const;

 private:
  CCurve* m_curve;
};
