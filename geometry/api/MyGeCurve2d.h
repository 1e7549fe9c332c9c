#pragma once
// A curve of the curve library standing in for a 2d curve of the API for the length of one
// query: it owns the converted curve and deletes it with itself.
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyOdNames.h"

class CCurve;

KV_KIT2D_BEGIN

class MyGeCurve2d {
 public:
  // Takes the curve (null: the conversion failed).
  explicit MyGeCurve2d(CCurve* curve = nullptr) : m_curve(curve) {}
  MyGeCurve2d(const MyGeCurve2d&) = delete;
  MyGeCurve2d& operator=(const MyGeCurve2d&) = delete;
  virtual ~MyGeCurve2d();

  CCurve* Curve() const { return m_curve; }

  // The length along the curve from its start to the curve's point nearest to the point (the
  // closest-point search with tolerance 1e-9 and no excluded parameter). When the search fails:
  // its distance output, 0, with ok false.
  double DistanceAlong(const QyGePoint2d& point, bool* ok) const {
    return DistanceAlong(m_curve, point, ok);
  }
  // The same on any curve of the library (0 with ok false for none).
  static double DistanceAlong(const CCurve* curve, const QyGePoint2d& point, bool* ok);
  // The length from the curve's start to t: NURBS curves and true ellipses held to the point
  // tolerance (their lengths have no closed form), the other curves by their own LengthAtParam.
  static int LengthAtParam(const CCurve* curve, double t, double* length);

 private:
  CCurve* m_curve;
};

KV_KIT2D_END
