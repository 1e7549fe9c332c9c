#pragma once
// The stamp: a picture (a PNG, JPEG or BMP file kept as hexadecimal pieces) centred on its
// position, or a block made from a stamp drawing inserted there, with a scale and a rotation.
// The pieces live in the stamp while it is in memory and in its "StampImageData" extension
// record, which every drawing format keeps; a stamp read from a drawing takes them from the
// record when it is first drawn. The picture is decoded once and kept, for every later draw.
#include <memory>

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeScale3d.h"
#include "plugins/extools/KvStampImageStore.h"

namespace Gdiplus {
class Bitmap;
}

class KvStampEntity : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(KvStampEntity)
 public:
  // The version the stamp files; version 1 data has the piece count but no pieces.
  static constexpr int kVersion = 2;

  KvStampEntity();
  KvStampEntity(const KvStampEntity&) = delete;
  KvStampEntity& operator=(const KvStampEntity&) = delete;
  ~KvStampEntity() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // A picture's box is not turned with it: the world axes around the position.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Moves the position and turns and scales the stamp as the transform turns and stretches
  // its X axis, so that a moved, rotated or scaled drawing keeps its stamps in place.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // A picture stamp: one invisible point at its position; a block stamp: its block reference.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;
  virtual Qycore::ErrorStatus setBlockId(const QyDbObjectId& block);

  const QyGePoint3d& position() const { return m_position; }
  const QyDbHardPointerId& blockId() const { return m_block; }
  const QyGeScale3d& scale() const { return m_scale; }
  double rotation() const { return m_rotation; }
  const extools::KvStampPieces& imagePieces() const { return m_pieces; }
  void setPosition(const QyGePoint3d& position);
  void setScale(const QyGeScale3d& scale);
  void setRotation(double rotation);
  void setImagePieces(extools::KvStampPieces pieces);
  // Hands the pieces over to the caller, leaving none (a preview's pieces go to the stamp
  // made from it without being copied).
  extools::KvStampPieces takeImagePieces();

  // The decoded picture of the stamp's own pieces, else of its record's; null when there are
  // none or they are no picture. Decoded at the first call and kept.
  std::shared_ptr<const Gdiplus::Bitmap> picture() const;
  // The picture's size in pixels: true with it; false with 10 by 10 for pieces of no picture,
  // false with 0 by 0 without pieces or for pieces that are no hexadecimal text.
  bool PictureSize(int& width, int& height) const;

 private:
  // The block reference that draws a block stamp, owned by the caller.
  std::unique_ptr<QyDbEntity> makeReference() const;
  void forgetPicture();

  QyGePoint3d m_position{0, 0, 0};
  QyDbHardPointerId m_block;
  QyGeScale3d m_scale{1, 1, 1};
  double m_rotation = 0.0;
  extools::KvStampPieces m_pieces;
  // What the pieces decoded to; `m_decoded` tells whether they have been decoded and `m_kind`
  // what they were: 0 no pieces or no hexadecimal text, 1 bytes of no picture, 2 a picture.
  mutable std::shared_ptr<const Gdiplus::Bitmap> m_picture;
  mutable bool m_decoded = false;
  mutable int m_kind = 0;
};
