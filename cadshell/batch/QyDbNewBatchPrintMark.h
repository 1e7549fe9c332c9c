#pragma once
// The mark of one found drawing frame: a rectangle one pixel wide with a numbered pennant at
// its upper right corner, both sized in screen pixels at every regeneration so that they follow
// the zoom. The user adjusts the frame by its grips before the batch print; the next run reads
// its frames back from the marks. Saved and read with the drawing while the class is
// registered; a drawing read without it keeps the rectangle as a plain reference.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbPolyline;
class QyRxClass;

class QyDbNewBatchPrintMark : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(QyDbNewBatchPrintMark)
 public:
  QyDbNewBatchPrintMark();
  QyDbNewBatchPrintMark(const QyDbNewBatchPrintMark&) = delete;
  QyDbNewBatchPrintMark& operator=(const QyDbNewBatchPrintMark&) = delete;
  ~QyDbNewBatchPrintMark() override;

  // The registered pseudo-constructor: a mark with both corners and the number 0.
  static QyRxObject* Create();
  // Registers the class once per process (the start-up does); the descriptor, null when the
  // entity class is not there.
  static QyRxClass* RegisterClass();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Except for the short-form filer, the entity part first (its failure returned at once); then
  // the version 1, both corners and the frame number.
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // corner1, corner2 and the midpoint, in this order.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // By the first index only: 0 moves corner1, 1 corner2, 2 the whole mark; others nothing.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // One new closed polyline, the frame rectangle, owned by the caller.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // The closed rectangle over the extents of both corners; the caller owns it.
  QyDbPolyline* MakeFramePolyline() const;

  void setCorners(const QyGePoint3d& first, const QyGePoint3d& second);
  void setFrameNumber(std::int32_t number);
  QyGePoint3d corner1() const;
  QyGePoint3d corner2() const;
  std::int32_t frameNumber() const;

 private:
  void DrawFlag(QyGiWorldDraw* worldDraw, double size) const;

  QyGePoint3d m_corner1{0, 0, 0};
  QyGePoint3d m_corner2{0, 0, 0};
  std::int32_t m_frameNumber = 0;
};
