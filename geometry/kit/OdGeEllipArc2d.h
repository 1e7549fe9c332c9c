#pragma once
// The elliptical arc of the kit: centre, unit major and minor axes, the two radii and the start
// and end angle. The kit parameter is the angle t: point(t) = centre + majorRadius cos t major +
// minorRadius sin t minor; the arc is clockwise when the minor axis lies clockwise of the major
// one.
#include <numbers>

#include "geometry/kit/OdGeCurve2d.h"

class OdGeEllipArc2d : public OdGeCurve2d {
 public:
  // The unit circle about the origin.
  OdGeEllipArc2d() = default;
  // Raises eInvalidInput for a null axis.
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                 const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                 double startAng = 0.0, double endAng = 2.0 * std::numbers::pi) {
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
  }
  OdGeEllipArc2d(const OdGeEllipArc2d&) = default;
  OdGeEllipArc2d& operator=(const OdGeEllipArc2d&) = default;

  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis,
                      const OdGeVector2d& minorAxis, double majorRadius, double minorRadius,
                      double startAng = 0.0, double endAng = 2.0 * std::numbers::pi);

  OdGePoint2d center() const { return m_center; }
  OdGeVector2d majorAxis() const { return m_majorAxis; }
  OdGeVector2d minorAxis() const { return m_minorAxis; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  bool isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }
  OdGePoint2d startPoint() const { return pointAt(m_startAng); }
  OdGePoint2d endPoint() const { return pointAt(m_endAng); }

  OdGe::EntityId type() const override { return OdGe::kEllipArc2d; }
  OdGeEntity2d* copy() const override { return new OdGeEllipArc2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Any invertible affine map; the axes become the principal axes of the image, the angles
  // follow so that every point of the arc maps onto the image arc. Raises eInvalidInput for a
  // singular map.
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

 protected:
  CCurve* newLibraryCurve() const override;

 private:
  OdGePoint2d pointAt(double t) const;

  OdGePoint2d m_center;
  OdGeVector2d m_majorAxis{1.0, 0.0};
  OdGeVector2d m_minorAxis{0.0, 1.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startAng = 0.0;
  double m_endAng = 2.0 * std::numbers::pi;
};
