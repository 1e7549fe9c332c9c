#pragma once
// The ray of the kit: from its point along its vector, parameter 0 at the point. The default
// ray starts at (0, 0) along the x axis.
#include "geometry/kit/OdGeLinearEnt2d.h"

class OdGeRay2d : public OdGeLinearEnt2d {
 public:
  OdGeRay2d() : OdGeLinearEnt2d(OdGePoint2d(), OdGeVector2d(1.0, 0.0)) {}
  // From start through the second point.
  OdGeRay2d(const OdGePoint2d& start, const OdGePoint2d& through)
      : OdGeLinearEnt2d(start, through - start) {}
  OdGeRay2d(const OdGePoint2d& start, const OdGeVector2d& vector)
      : OdGeLinearEnt2d(start, vector) {}
  OdGeRay2d(const OdGeRay2d&) = default;
  OdGeRay2d& operator=(const OdGeRay2d&) = default;

  OdGeRay2d& set(const OdGePoint2d& start, const OdGePoint2d& through) {
    m_point = start;
    m_vector = through - start;
    return *this;
  }

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  OdGeEntity2d* copy() const override { return new OdGeRay2d(*this); }

 protected:
  CCurve* newLibraryCurve() const override;
};
