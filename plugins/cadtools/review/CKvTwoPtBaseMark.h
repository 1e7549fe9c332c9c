#pragma once
// The base of the review marks defined by two points: the corners of a cloud's rectangle or
// the ends of a lead line.
#include "plugins/cadtools/review/CKvBaseMark.h"

namespace CKvReviewcomments {

class CKvTwoPtBaseMark : public CKvBaseMark {
  QYRX_DECLARE_MEMBERS(CKvTwoPtBaseMark)
 public:
  CKvTwoPtBaseMark();
  ~CKvTwoPtBaseMark() override;

  static QyRxObject* Create();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  // The dragged corner or end.
  void setSecondPoint(const QyGePoint3d& point);
  // For end snaps, the label point and the two points; nothing for the other modes.
  void AppendEndSnaps(QyDb::OsnapMode mode, QyArray<QyGePoint3d>& snapPoints) const;

  QyGePoint3d m_firstPoint{0, 0, 0};
  QyGePoint3d m_secondPoint{0, 0, 0};
};

}  // namespace CKvReviewcomments
