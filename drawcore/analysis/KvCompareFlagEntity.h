#pragma once
// The mark a drawing comparison leaves in the first drawing at one difference: a flag symbol
// (a block) shown at a position with a scale and a rotation, remembering the entity it marks and
// that entity's extents. It is saved and read with the drawing, has one grip (its position),
// offers no object snap and explodes into a plain reference to its block.
//
// The class is registered by the drawing system's start-up under the name
// "KvCompareFlagEntity"; desc() looks it up there on first use.
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeScale3d.h"

class QyDbBlockReference;

class KvCompareFlagEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvCompareFlagEntity)
 public:
  KvCompareFlagEntity();
  KvCompareFlagEntity(const KvCompareFlagEntity&) = delete;
  KvCompareFlagEntity& operator=(const KvCompareFlagEntity&) = delete;
  ~KvCompareFlagEntity() override;

  // The start-up's pseudo-constructor: a flag with the defaults.
  static QyRxObject* Create();

  // Draws the flag block through a reference made for the call; nothing (true) without a block.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Except for the custom-entity filer, the entity part first (its failure returned at once);
  // then the version 1, position, flag block, scale, rotation, marked entity, extents minimum
  // and maximum.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The position, the only grip.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Moves the position by the offset, whatever the indices.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // One new reference to the flag block, owned by the caller and in no database.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // No point: the flag offers no object snap.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  // A drawing moved, turned or mirrored as a whole keeps its flags on their places: the
  // position and the marked extents follow the matrix, the rotation and the scale follow its
  // x axis.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  virtual Qycore::ErrorStatus setFlagBlock(QyDbObjectId id);

  void setPosition(const QyGePoint3d& position);
  void setScale(const QyGeScale3d& scale);
  void setRotation(double rotation);
  void setMarkedEntity(const QyDbObjectId& id);
  void setExtentsMinimum(const QyGePoint3d& point);
  void setExtentsMaximum(const QyGePoint3d& point);

  QyGePoint3d position() const;
  QyDbObjectId flagBlock() const;
  QyGeScale3d scale() const;
  double rotation() const;
  QyDbObjectId markedEntity() const;
  QyGePoint3d extentsMinimum() const;
  QyGePoint3d extentsMaximum() const;

 private:
  // A reference to the flag block with the flag's placement; the caller owns it.
  QyDbBlockReference* MakeReference() const;

  QyGePoint3d m_position{0, 0, 0};
  QyDbHardPointerId m_flagBlock;
  QyGeScale3d m_scale{1, 1, 1};
  double m_rotation = 0.0;
  QyDbHardPointerId m_markedEntity;
  QyGePoint3d m_extentsMinimum{0, 0, 0};
  QyGePoint3d m_extentsMaximum{0, 0, 0};
};
