#pragma once
// A curve made of an ordered list of sub-curves whose parameter runs on from one to the next
// (kind 9). The composite parameter of x on sub-curve k (counted from 1) is x - start(k) plus
// the parameter lengths of sub-curves 1 .. k-1. The composite intersectors work through this
// interface.
#include "geometry/curves/Curve.h"

class CCompositeCurve : public CCurve {
 public:
  CCompositeCurve() = default;
  CCompositeCurve(const CCompositeCurve& other) : CCurve(other) {}
  ~CCompositeCurve() override = default;

  int32_t Kind() const override { return kCurveComposite; }
  virtual int32_t SubCurveCount() const = 0;
  // Sub-curve k, counted from 1; null outside 1 .. count.
  virtual const CCurve* SubCurve(int32_t k) const = 0;

  // The composite parameter of x on sub-curve k; -1 for k outside 1 .. count.
  GeoStatus CompositeParam(int32_t k, double x, double* out) const;
};
