#pragma once
// The circular arc (or full circle) of the kit: centre, radius, a unit reference vector, start
// and end angle measured from the reference vector in the arc's direction (start <= end), and
// the direction. The kit parameter is that angle: point(t) = centre + radius (cos t ref +
// sin t side), side being the reference vector turned a quarter turn counter-clockwise, or
// clockwise for a clockwise arc.
//
// The arcs built from three points or from a bulge have the reference vector (1, 0), so their
// angles are measured from the x axis (clockwise ones clockwise), the start angle in [0, 2 pi).
#include <numbers>

#include "geometry/kit/OdGeCurve2d.h"

class OdGeLinearEnt2d;

class OdGeCircArc2d : public OdGeCurve2d {
 public:
  // The unit circle about the origin.
  OdGeCircArc2d() = default;
  // The full circle; a negative radius turns the reference vector to (-1, 0) and its magnitude
  // becomes the radius.
  OdGeCircArc2d(const OdGePoint2d& center, double radius) { set(center, radius); }
  // Raises eInvalidInput for a null reference vector.
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false) {
    set(center, radius, startAng, endAng, refVec, isClockWise);
  }
  // From start through point to end; raises eDegenerateGeometry for points on one line or two
  // equal points.
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end) {
    set(start, point, end);
  }
  // From start to end with a bulge: tan(included angle / 4), or with bulgeFlag the height of
  // the arc over its chord; positive runs counter-clockwise. Raises eInvalidInput for a chord
  // shorter than 1e-10 and for a bulge (as tangent) within 1e-10 of 0.
  OdGeCircArc2d(const OdGePoint2d& start, const OdGePoint2d& end, double bulge, bool bulgeFlag) {
    set(start, end, bulge, bulgeFlag);
  }
  OdGeCircArc2d(const OdGeCircArc2d&) = default;
  OdGeCircArc2d& operator=(const OdGeCircArc2d&) = default;

  OdGeCircArc2d& set(const OdGePoint2d& center, double radius);
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& point, const OdGePoint2d& end);
  OdGeCircArc2d& set(const OdGePoint2d& start, const OdGePoint2d& end, double bulge,
                     bool bulgeFlag);

  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  bool isClockWise() const { return m_clockWise; }
  OdGeVector2d refVec() const { return m_refVec; }
  OdGePoint2d startPoint() const { return pointAt(m_startAng); }
  OdGePoint2d endPoint() const { return pointAt(m_endAng); }
  OdGeCircArc2d& setCenter(const OdGePoint2d& center) {
    m_center = center;
    return *this;
  }
  OdGeCircArc2d& setRadius(double radius) {
    m_radius = radius;
    return *this;
  }

  // The points where the arc and the straight curve meet within their extents: count 0, 1 or
  // 2, true when there is one.
  bool intersectWith(const OdGeLinearEnt2d& line, int& count, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  OdGeEntity2d* copy() const override { return new OdGeCircArc2d(*this); }
  // Same centre, radius, direction, sweep, start and end points.
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Raises eInvalidInput for a map that does not keep circles circular.
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

 protected:
  CCurve* newLibraryCurve() const override;

 private:
  OdGePoint2d pointAt(double t) const;
  // The arc of the given centre from start over a signed sweep (negative: clockwise), with the
  // reference vector (1, 0).
  void setFromStart(const OdGePoint2d& center, const OdGePoint2d& start, double sweep);

  OdGePoint2d m_center;
  double m_radius = 1.0;
  OdGeVector2d m_refVec{1.0, 0.0};
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
  bool m_clockWise = false;
};
