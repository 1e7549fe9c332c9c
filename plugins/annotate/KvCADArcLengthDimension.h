#pragma once
// The length of an arc: a concentric dimension arc through the placed point, radial lines from
// the centre past its ends, a tick at each end and the measured length as text. It keeps a copy
// of the measured arc's centre, radius and angles, not the arc itself.
#include "plugins/annotate/KvCADDimension.h"

class KvCADArcLengthDimension : public KvCADDimension {
  QYRX_DECLARE_MEMBERS(KvCADArcLengthDimension)
 public:
  KvCADArcLengthDimension();
  KvCADArcLengthDimension(double radius, const QyGePoint3d& center, double startAngle,
                          double endAngle, const QyGePoint3d& arcPoint);
  ~KvCADArcLengthDimension() override;

  const QyGePoint3d& center() const;
  double radius() const;
  double startAngle() const;
  double endAngle() const;
  const QyGePoint3d& arcPoint() const;

  // Draws the pieces of makePieces, each with its own line weight; true.
  bool worldDraw(QyGiWorldDraw* draw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The placed point, grip 0.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // The dimension arc's box, its top right raised to the centre.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves the centre, the angles and the placed point; the measured radius stays.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // What it draws, so a drawing saved through the pieces keeps it.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // The dimension arc, the two ticks (weight 25), the two radial lines and the text; the caller
  // owns them. 0.
  virtual Qycore::ErrorStatus makePieces(QyArray<void*>& entitySet) const;

 private:
  QyGePoint3d m_center;
  double m_radius = 0;
  double m_startAngle = 0;
  double m_endAngle = 0;
  QyGePoint3d m_arcPoint;
};
