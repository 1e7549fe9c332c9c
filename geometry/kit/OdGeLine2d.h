#pragma once
// The unbounded line of the kit. The default line is the x axis.
#include "geometry/kit/OdGeLinearEnt2d.h"

class OdGeLine2d : public OdGeLinearEnt2d {
 public:
  OdGeLine2d() : OdGeLinearEnt2d(OdGePoint2d(), OdGeVector2d(1.0, 0.0)) {}
  // Through p1 and p2, directed from p1 to p2.
  OdGeLine2d(const OdGePoint2d& p1, const OdGePoint2d& p2) : OdGeLinearEnt2d(p1, p2 - p1) {}
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& vector)
      : OdGeLinearEnt2d(point, vector) {}
  OdGeLine2d(const OdGeLine2d&) = default;
  OdGeLine2d& operator=(const OdGeLine2d&) = default;

  OdGeLine2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2) {
    m_point = p1;
    m_vector = p2 - p1;
    return *this;
  }
  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& vector) {
    m_point = point;
    m_vector = vector;
    return *this;
  }

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  OdGeEntity2d* copy() const override { return new OdGeLine2d(*this); }

 protected:
  CCurve* newLibraryCurve() const override;
};
