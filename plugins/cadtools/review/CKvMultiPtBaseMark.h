#pragma once
// The base of the review marks defined by a list of picked points. The point-collecting drag
// builds one through the four point operations: a point appended after each pick, the last
// one following the cursor, and dropped when the drag ends.
#include <vector>

#include "plugins/cadtools/review/CKvBaseMark.h"

namespace CKvReviewcomments {

class CKvMultiPtBaseMark : public CKvBaseMark {
  QYRX_DECLARE_MEMBERS(CKvMultiPtBaseMark)
 public:
  CKvMultiPtBaseMark();
  ~CKvMultiPtBaseMark() override;

  static QyRxObject* Create();

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;

  virtual void removeLastPoint();
  virtual void appendPoint(const QyGePoint3d& point);
  // The stored last point; null when there is none.
  virtual QyGePoint3d* lastPoint();
  virtual void setLastPoint(const QyGePoint3d& point);

  std::vector<QyGePoint3d> m_points;

 protected:
  // The version of the data last read: what follows the vertex list depends on it.
  int filedVersion() const { return m_filedVersion; }

 private:
  int m_filedVersion = 0;
};

}  // namespace CKvReviewcomments
