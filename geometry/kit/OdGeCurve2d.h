#pragma once
// The base of the kit's 2d curves. Every curve answers its questions through the curve library:
// each kit class hands out a library curve with the kit's own parameterisation, and the
// queries below run on it. A query the library cannot answer raises the kit's error.
#include <memory>

#include "geometry/kit/OdGeBoundBlock2d.h"
#include "geometry/kit/OdGeEntity2d.h"
#include "geometry/kit/OdGeInterval.h"
#include "geometry/kit/OdGePoint2d.h"

class CCurve;

class OdGeCurve2d : public OdGeEntity2d {
 public:
  ~OdGeCurve2d() override;

  OdGePoint2d evalPoint(double param) const;
  // The point, and in derivs the first numDeriv derivatives (0 to 2).
  OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivs) const;
  // The parameter of the curve's point nearest to the point (the ends included).
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The straight distance to the nearest point of the curve.
  double distanceTo(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  OdGePoint2d closestPointTo(const OdGePoint2d& point,
                             const OdGeTol& tol = OdGeContext::gTol) const;
  bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // The arc length between two parameters (never negative), held to an error of tol.
  double length(double fromParam, double toParam, double tol = 1e-10) const;
  // The parameter range; an open end leaves that side unbounded.
  void getInterval(OdGeInterval& interval) const;
  // False (and the point untouched) for an open end.
  bool hasStartPoint(OdGePoint2d& point) const;
  bool hasEndPoint(OdGePoint2d& point) const;
  // Appends points between the two parameters whose chords stay within approxEps of the curve,
  // with their parameters.
  void getSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint2dArray& points,
                       OdGeDoubleArray& params) const;
  // Appends numSample points at evenly spread parameters over a bounded interval.
  void getSamplePoints(int numSample, OdGePoint2dArray& points) const;
  // The tight axis-aligned box of the curve.
  OdGeBoundBlock2d boundBlock() const;

 protected:
  OdGeCurve2d() = default;
  OdGeCurve2d(const OdGeCurve2d&) = default;
  OdGeCurve2d& operator=(const OdGeCurve2d&) = default;

  // A library curve in hand: borrowed from a cache or owned for the length of one query.
  struct LibraryCurve {
    LibraryCurve();
    LibraryCurve(LibraryCurve&&) noexcept;
    ~LibraryCurve();
    const CCurve* curve = nullptr;
    std::unique_ptr<CCurve> owned;
  };
  // A new library curve with this curve's parameterisation; null when the definition makes
  // none.
  virtual CCurve* newLibraryCurve() const = 0;
  // A curve kept by the kit object itself (the spline keeps its own); null: newLibraryCurve.
  virtual const CCurve* cachedLibraryCurve() const { return nullptr; }
  // The curve for a query; raises eDegenerateGeometry when there is none.
  LibraryCurve libraryCurve() const;
  // The same for another kit curve (intersections need both).
  static LibraryCurve libraryCurveOf(const OdGeCurve2d& curve);
};
