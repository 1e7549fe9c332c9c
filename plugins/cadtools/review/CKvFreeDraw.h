#pragma once
// A free-hand review mark: the strokes drawn while the left button was held during the drag.
#include <vector>

#include "plugins/cadtools/review/CKvMultiPtBaseMark.h"

namespace CKvReviewcomments {

class CKvFreeDraw : public CKvMultiPtBaseMark {
  QYRX_DECLARE_MEMBERS(CKvFreeDraw)
 public:
  CKvFreeDraw();
  ~CKvFreeDraw() override;

  static QyRxObject* Create();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Moves every stroke point in the plane, whatever the index; the label stays.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The box of the strokes; unchanged without strokes or with an empty last stroke.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // One open polyline a stroke.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;

  // Removes the last stroke.
  void removeLastPoint() override;
  // Ignores the point: strokes grow only while the button is down.
  void appendPoint(const QyGePoint3d& point) override;
  // The last point of the last stroke; null when it has none.
  QyGePoint3d* lastPoint() override;
  // With the left button down the point joins the last stroke; released, a stroke that holds
  // points is followed by a new empty one and the point is not kept.
  void setLastPoint(const QyGePoint3d& point) override;

  std::vector<std::vector<QyGePoint3d>> m_strokes{std::vector<QyGePoint3d>()};
};

}  // namespace CKvReviewcomments
