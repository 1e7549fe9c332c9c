#pragma once
// A coordinate annotation: the X and Y of a point, in the current user system, written above
// and below a shelf line that a leader with an arrowhead reaches from the point. The point and
// the leader's end are world points.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"
#include "plugins/cadtools/KvCADAnnoNature.h"

class QyRxClass;

namespace cadtools {

class KvCADCoorDraw : public QyDbEntity, public KvCADAnnoNature {
  QYRX_DECLARE_MEMBERS(KvCADCoorDraw)
 public:
  KvCADCoorDraw() = default;
  KvCADCoorDraw(const QyGePoint3d& point, const QyGePoint3d& textPoint);
  KvCADCoorDraw(const KvCADCoorDraw&) = delete;
  KvCADCoorDraw& operator=(const KvCADCoorDraw&) = delete;
  ~KvCADCoorDraw() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // The filer's common entity data (left out by the custom-entity filer), then a version, both
  // points, the text height and the symbol size. The line weight is not kept: a read
  // annotation has 25.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The box of the two points only.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // Six new entities: upper text (Y), lower text (X), shelf, leader, the two arrow lines.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  QyGePoint3d m_point{0, 0, 0};
  QyGePoint3d m_textPoint{0, 0, 0};
};

}  // namespace cadtools
