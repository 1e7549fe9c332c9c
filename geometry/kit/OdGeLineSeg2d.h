#pragma once
// The line segment of the kit, parameter 0 at the start and 1 at the end. The default segment
// runs from (0, 0) to (1, 0).
#include "geometry/kit/OdGeLinearEnt2d.h"

class OdGeLineSeg2d : public OdGeLinearEnt2d {
 public:
  OdGeLineSeg2d() : OdGeLinearEnt2d(OdGePoint2d(), OdGeVector2d(1.0, 0.0)) {}
  OdGeLineSeg2d(const OdGePoint2d& start, const OdGePoint2d& end)
      : OdGeLinearEnt2d(start, end - start) {}
  OdGeLineSeg2d(const OdGeLineSeg2d&) = default;
  OdGeLineSeg2d& operator=(const OdGeLineSeg2d&) = default;

  OdGeLineSeg2d& set(const OdGePoint2d& start, const OdGePoint2d& end) {
    m_point = start;
    m_vector = end - start;
    return *this;
  }
  OdGePoint2d startPoint() const { return m_point; }
  OdGePoint2d endPoint() const { return m_point + m_vector; }
  OdGePoint2d midPoint() const { return m_point + m_vector * 0.5; }

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  OdGeEntity2d* copy() const override { return new OdGeLineSeg2d(*this); }

 protected:
  CCurve* newLibraryCurve() const override;
};
