#pragma once
// The comment box of a review mark's label: the comment text in a frame beside the label
// point, below it or above it.
#include <cstdint>

#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbPolyline;
class QyDbText;

namespace CKvReviewcomments {

class CKvTextBoxMark : public QyDbEntity {
  QYRX_DECLARE_MEMBERS(CKvTextBoxMark)
 public:
  CKvTextBoxMark();
  CKvTextBoxMark(const CKvTextBoxMark&) = delete;
  CKvTextBoxMark& operator=(const CKvTextBoxMark&) = delete;
  ~CKvTextBoxMark() override;

  static QyRxObject* Create();

  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The text, then its closed frame.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  CString m_text;
  // 0 puts the box below the position, 1 above it.
  std::int32_t m_placement = 0;
  QyGePoint3d m_position{0, 0, 0};
  // The text height and the margin.
  double m_size = 0;

 private:
  // The frame's corners around a text of that width and height; false for a placement that
  // has none.
  bool Frame(double width, double height, QyGePoint3d& low, QyGePoint3d& high) const;
  // The text and the frame around it, the caller owning both.
  void MakePieces(QyDbText*& text, QyDbPolyline*& frame) const;
};

}  // namespace CKvReviewcomments
