#pragma once
// The insert: the contents of one block table record placed at an insertion point with scale
// factors, a rotation and the entity normal, owning the attributes that carry per-insert
// texts. The attribute operations live with the attribute classes, above this folder.
#include <vector>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeScale3d.h"

class QyDbAttribute;
class QyDbBlockReference;

class QyDbBlockReferenceImp {
 public:
  explicit QyDbBlockReferenceImp(QyDbBlockReference* reference) : m_reference(reference) {}
  QyDbBlockReferenceImp(const QyDbBlockReferenceImp&) = delete;
  QyDbBlockReferenceImp& operator=(const QyDbBlockReferenceImp&) = delete;
  virtual ~QyDbBlockReferenceImp() = default;

  virtual void SetBlockTableRecordId(const QyDbObjectId& id) { m_blockId = id; }
  // Block coordinates to world coordinates; the identity when the block cannot be opened.
  QyGeMatrix3d ComputeBlockTransform() const;

  QyGePoint3d m_position{0, 0, 0};
  QyGeScale3d m_scale{1, 1, 1};
  double m_rotation = 0.0;
  QyDbObjectId m_blockId;
  std::vector<QyDbObjectId> m_attributeIds;
  QyDbBlockReference* m_reference;
  bool m_fastDrawing = false;
  // The block's entities are drawn with the reference's own traits.
  bool m_colorByBlock = false;
};

class QyDbBlockReference : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbBlockReference)
 public:
  QyDbBlockReference();
  QyDbBlockReference(const QyGePoint3d& position, const QyDbObjectId& blockTableRecord);
  ~QyDbBlockReference() override;

  // The block's entities through the block transform, then the attributes; a block already
  // being drawn further out is not entered again. Defined with the attribute classes.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // The insertion point.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Grip 0 moves the insertion point.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The insertion mode answers with the insertion point.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  QyDbObjectId GetInnerId() const override;
  void SetInnerId(QyDbObjectId id) override;

  virtual Qycore::ErrorStatus setBlockTableRecord(const QyDbObjectId& id);
  virtual Qycore::ErrorStatus setPosition(const QyGePoint3d& point);
  virtual Qycore::ErrorStatus setScaleFactors(const QyGeScale3d& scale);
  virtual Qycore::ErrorStatus setRotation(double angle);
  // 3 (and no change) for a singular matrix or one that is not uniformly scaled and orthogonal.
  virtual Qycore::ErrorStatus setBlockTransform(const QyGeMatrix3d& transform);

  QyDbObjectId blockTableRecord() const;
  QyGePoint3d position() const;
  QyGeScale3d scaleFactors() const;
  double rotation() const;
  QyGeMatrix3d blockTransform() const;

  // The ids of the attributes, in order of appending.
  const std::vector<QyDbObjectId>& attributeIds() const;

  // Defined with the attribute classes.
  Qycore::ErrorStatus appendAttribute(QyDbAttribute* attribute);
#ifndef KV_SERVER_FAMILY
  Qycore::ErrorStatus appendAttribute(QyDbObjectId& id, QyDbAttribute* attribute);
  Qycore::ErrorStatus appendAttributeEx(const QyDbObjectId& definition);
  // 26 when attributes exist already, 137 outside a database.
  Qycore::ErrorStatus createAttribute();
  Qycore::ErrorStatus openAttribute(QyDbAttribute*& attribute, const QyDbObjectId& id,
                                    QyDb::OpenMode mode, bool openErased = false);
  Qycore::ErrorStatus copyAttribute(const QyDbBlockReference* other);
#endif

  QyDbBlockReferenceImp* referenceImp() const { return m_referenceImp; }

 private:
  QyDbBlockReferenceImp* m_referenceImp;
};

namespace Kv {
// The reference's colour-by-block flag: set under the write check like any change of its
// graphics; read back as stored (false for a null reference).
Qycore::ErrorStatus qydbSetBlockReferenceColorByBlock(QyDbBlockReference* reference, bool on);
bool qydbGetBlockReferenceColorByBlock(const QyDbBlockReference* reference);
}  // namespace Kv
