#pragma once
// What the circle and the arc share: the centre and the radius in a pooled block of fields,
// their accessors, the distance and derivative queries over the planar arc, and the object
// snaps both answer alike. Derived is the curve (QyDbCircle, QyDbArc), Imp its block of fields;
// Derived gives its stored curve as a planar arc through its static Planar(const Imp*).
#include "base/core/MemPoolAlloc.h"
#include "cadapi/entities/QyDbCurve.h"

struct KvPlanarArc;

class QyDbCircularCurveImp {
 public:
  static void* operator new(size_t size) { return MemPoolAlloc::allocate(size); }
  static void operator delete(void* p, size_t size) { MemPoolAlloc::deallocate(p, size); }
  virtual ~QyDbCircularCurveImp() = default;

  double m_radius = 1.0;
  QyGePoint3d m_center{0, 0, 0};
};

template <class Derived, class Imp>
class QyDbCircularCurve : public QyDbCurve {
 public:
  QyDbCircularCurve(const QyDbCircularCurve&) = delete;
  QyDbCircularCurve& operator=(const QyDbCircularCurve&) = delete;
  ~QyDbCircularCurve() override { delete m_imp; }

#ifndef KV_SERVER_FAMILY
  // The parameters are the angles of the planar arc: from the start angle (0 for the circle)
  // over the sweep; the distance along the curve is the radius times the angle swept.
  Qycore::ErrorStatus getStartParam(double& param) const override;
  Qycore::ErrorStatus getEndParam(double& param) const override;
  Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const override;
  using QyDbCurve::getFirstDeriv;
#endif

  QyGePoint3d center() const;
  Qycore::ErrorStatus setCenter(const QyGePoint3d& center);
  double radius() const;
  // Stored unchecked.
  Qycore::ErrorStatus setRadius(double radius);

 protected:
  QyDbCircularCurve() : m_imp(new Imp()) {}
  // The snaps of the centre, the perpendicular and tangent points from lastPoint and the
  // nearest point to pickPoint; on the whole circle with `full`, else on the arc's interval.
  // Other modes add nothing.
  void CircularSnapPoints(QyDb::OsnapMode mode, bool full, const QyGePoint3d& pickPoint,
                          const QyGePoint3d& lastPoint, QyArray<QyGePoint3d>& snapPoints) const;

  Imp* m_imp;
};
