#pragma once
// The curve library's global tolerance object (1e-10), used to snap parameters to the ends of
// lines.
#include "geometry/curves/GeoDefs.h"

class CGeoTol {
 public:
  CGeoTol() = default;
  virtual ~CGeoTol() = default;

  // The one process-wide instance, alive while the library is loaded.
  static CGeoTol* Global();

  // -tolerance <= a - b <= tolerance.
  bool IsEqual(double a, double b) const {
    const double d = a - b;
    return d >= -m_tolerance && d <= m_tolerance;
  }
  double Tolerance() const { return m_tolerance; }

 private:
  double m_tolerance = 1e-10;
};
