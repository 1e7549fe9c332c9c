#pragma once
// Keeps the nearest and farthest crossings of a NURBS curve with a line on either side of the
// line's origin.
#include "geometry/curves/NURBSInterceptor.h"

class CNearestIntercept : public CNURBSInterceptor {
 public:
  // Null pointers are skipped; the pointed values are updated in place (the caller initialises
  // them). With keepZero set a value within 1e-9 of 0 is never replaced.
  CNearestIntercept(const CNURBS* curve, const CCurve* line, double* minPos, double* maxPos,
                    double* maxNeg, double* minNeg, int32_t keepZero, GeoStatus* status)
      : CNURBSInterceptor(curve, line, status),
        m_minPos(minPos),
        m_maxPos(maxPos),
        m_maxNeg(maxNeg),
        m_minNeg(minNeg),
        m_keepZero(keepZero) {}
  ~CNearestIntercept() override = default;

  GeoStatus Record(double u) override;

 private:
  double* m_minPos;
  double* m_maxPos;
  double* m_maxNeg;
  double* m_minNeg;
  int32_t m_keepZero;
};
