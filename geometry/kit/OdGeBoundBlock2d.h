#pragma once
// Axis-aligned box of the geometry kit: a minimum and a maximum corner. The default box is the
// single point (0, 0).
#include "geometry/kit/OdGeEntity2d.h"
#include "geometry/kit/OdGePoint2d.h"

class OdGeBoundBlock2d : public OdGeEntity2d {
 public:
  OdGeBoundBlock2d() = default;
  // The box spanned by the two points (their coordinates sorted).
  OdGeBoundBlock2d(const OdGePoint2d& p1, const OdGePoint2d& p2) { set(p1, p2); }
  OdGeBoundBlock2d(const OdGeBoundBlock2d&) = default;
  OdGeBoundBlock2d& operator=(const OdGeBoundBlock2d&) = default;

  OdGe::EntityId type() const override { return OdGe::kBoundBlock2d; }
  OdGeEntity2d* copy() const override { return new OdGeBoundBlock2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // The box of the four mapped corners.
  OdGeEntity2d& transformBy(const OdGeMatrix2d& m) override;

  void getMinMaxPoints(OdGePoint2d& min, OdGePoint2d& max) const {
    min = m_min;
    max = m_max;
  }
  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  OdGeBoundBlock2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2);
  // Widens the box to hold the point.
  OdGeBoundBlock2d& extend(const OdGePoint2d& p);
  bool contains(const OdGePoint2d& p) const {
    return p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y;
  }

 private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
