#pragma once
// The circular arc given by centre, radius and start and end angle, running counter-clockwise
// from start to end on the XY plane. Angles are kept in [0, 2 pi]; the parameter interval is
// [s, s + sweep], so the end parameter may pass 2 pi. The one other orientation the arc
// supports is the mirrored one with normal -Z, which it draws, grips and snaps through a
// reflection about the vertical line through its centre; transforms and grip edits turn it
// back into the +Z form.
//
// The server family's arc replaces only drawing, filing, object snap, transform, the start and
// end points, the closest point and sampling; it has no bulge, no mirror correction and no
// constructor with a normal.
#include "cadapi/entities/QyDbCircularCurve.h"

class QyDbArcImp : public QyDbCircularCurveImp {
 public:
  double m_startAngle = 0.0;
  // A quarter turn.
  double m_endAngle = 1.5707963267948966;
  // The plan extents kept while the id record says they are valid.
  double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};

class QyDbArc : public QyDbCircularCurve<QyDbArc, QyDbArcImp> {
  QYRX_DECLARE_MEMBERS(QyDbArc)
  friend class QyDbCircularCurve<QyDbArc, QyDbArcImp>;

 public:
  // Radius 1 about the origin, from 0 to pi / 2.
  QyDbArc();
  // Both angles normalised.
  QyDbArc(const QyGePoint3d& center, double radius, double startAngle, double endAngle);
  // The normal is not used: the arc keeps the Z axis.
  QyDbArc(const QyGePoint3d& center, const QyGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  QyDbArc(const QyDbArc&) = delete;
  QyDbArc& operator=(const QyDbArc&) = delete;
  ~QyDbArc() override;

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The curve part, then radius, centre, start and end angle (read as filed).
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // The XY part of the matrix moves the planar arc; a reflection swaps start and end.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  using QyDbCurve::getClosestPointTo;
  // With the extend flag, on the whole circle.
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;
#ifndef KV_SERVER_FAMILY
  // Start, end and midpoint, as seen (through the reflection of a -Z arc).
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Rebuilds the arc through the three grips after one moved; collinear grips change nothing.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;

  // 3 when the point's angle lies outside the arc.
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  using QyDbCircularCurve::getFirstDeriv;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
  // 157 where the new radius would be negative or no nearest point exists.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  // Pieces between consecutive parameters (plus the ends), as three-point arcs. On failure
  // only the pieces of this call are deleted and taken out of the array; 3.
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;

  // The arc from the first point through the second to the third; 3 for coincident or
  // collinear points.
  Qycore::ErrorStatus computeArc(const QyGePoint3d& first, const QyGePoint3d& second,
                                 const QyGePoint3d& third);
  // The polyline bulge of the arc; 0 when it cannot be found.
  double calcBugle() const;
  // Turns a -Z arc into the same points as a +Z arc; the normal becomes Z in every case.
  Qycore::ErrorStatus correctMirror();
#else
  // The first index names the grip that moves: 0 the start, 1 the end, any other the
  // midpoint (all at Z 0; the moved one takes the offset's Z). The arc is rebuilt through the
  // three; 3 when they coincide or lie on one line, or the rebuilding fails.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The arc from the first point through the second to the third, in the plane (centre Z 0);
  // 3 when two points coincide or the three lie on one line.
  Qycore::ErrorStatus computeArc(const QyGePoint3d& first, const QyGePoint3d& second,
                                 const QyGePoint3d& third);
#endif
  // A corrected copy, owned by the caller. Defined in the desktop family only; declared in both
  // because the shared object snap names it in the branch only that family takes.
  QyDbArc* createNoOcsObject() const;

  double startAngle() const;
  Qycore::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Qycore::ErrorStatus setEndAngle(double angle);

 private:
  // Takes the arc through three planar points (centre z 0); false when they give none.
  bool SetThreePoints(const QyGePoint3d& s, const QyGePoint3d& mid, const QyGePoint3d& e);
  // The midpoint angle: halfway from the start to the end, a whole turn for equal angles.
  double MidAngle() const;
  bool IsMinusZ() const;
  // The stored arc as a planar arc.
  static KvPlanarArc Planar(const QyDbArcImp* imp);
  // The reflection about the vertical line through the centre.
  static QyGeMatrix3d ReflectAboutCentre(const QyGePoint3d& center);
};
