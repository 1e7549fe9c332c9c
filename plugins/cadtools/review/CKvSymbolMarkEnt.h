#pragma once
// A review symbol: one block of the mark library drawn at a point, at a scale.
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbDatabase;

namespace CKvReviewcomments {

class CKvSymbolMarkEnt : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CKvSymbolMarkEnt)
 public:
  CKvSymbolMarkEnt();
  CKvSymbolMarkEnt(const CKvSymbolMarkEnt&) = delete;
  CKvSymbolMarkEnt& operator=(const CKvSymbolMarkEnt&) = delete;
  ~CKvSymbolMarkEnt() override;

  static QyRxObject* Create();

  // Reads the mark library of the installation into the drawing as the block "mark.dwg",
  // which brings its symbol blocks along, unless the drawing holds every symbol already. A
  // library that cannot be read is reported on the command line. True when the drawing has
  // the symbols afterwards.
  static bool loadMarkLibrary(QyDbDatabase* database);
  // The installed library's path.
  static CString MarkLibraryPath();

  // Draws the block reference alone; a missing block draws nothing.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The block reference's extents; unchanged when the block is missing.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // One block reference, or nothing when the block is missing.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // The block of the name in the mark's drawing (the working one for a mark of none); null
  // for an empty name or a missing block.
  QyDbObjectId FindBlockId() const;

  QyGePoint3d m_position{0, 0, 0};
  CString m_blockName;
  float m_scale = 1.0f;
};

}  // namespace CKvReviewcomments
