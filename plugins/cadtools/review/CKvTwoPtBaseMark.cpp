/*
 * Stores the two defining points on top of what CKvBaseMark holds, and keeps them in step with it
 * when the mark is saved, loaded or transformed. Each of these calls the base first and stops on
 * its error, leaving the points untouched. Derived marks such as CKvViewMarkEnt add their own data
 * after this layer's.
 */
#include "plugins/cadtools/review/CKvTwoPtBaseMark.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvTwoPtBaseMark)
void CKvTwoPtBaseMark::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvTwoPtBaseMark::CKvTwoPtBaseMark() = default;
CKvTwoPtBaseMark::~CKvTwoPtBaseMark() = default;

QyRxObject* CKvTwoPtBaseMark::Create() { return new CKvTwoPtBaseMark(); }

void CKvTwoPtBaseMark::setSecondPoint(const QyGePoint3d& point) {
  // The mark must be open for writing before the point changes.
  assertWriteEnabled(true, true, true);
  m_secondPoint = point;
}

Qycore::ErrorStatus CKvTwoPtBaseMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  // This layer has its own version number after the base's data, so its fields can be versioned
  // apart from those of the base and derived classes.
  filer->writeInt(kFirstVersion);
  filer->writePoint3d(m_firstPoint);
  filer->writePoint3d(m_secondPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTwoPtBaseMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  int version = 0;
  filer->readInt(&version);
  // First point before second, as written; swapping them would exchange the mark's ends.
  filer->readPoint3d(&m_firstPoint);
  filer->readPoint3d(&m_secondPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvTwoPtBaseMark::transformBy(const QyGeMatrix3d& transform) {
  const Qycore::ErrorStatus status = CKvBaseMark::transformBy(transform);
  if (status != Qycore::eOk) return status;
  m_firstPoint.transformBy(transform);
  m_secondPoint.transformBy(transform);
  return Qycore::eOk;
}

void CKvTwoPtBaseMark::AppendEndSnaps(QyDb::OsnapMode mode,
                                      QyArray<QyGePoint3d>& snapPoints) const {
  if (mode != QyDb::kOsModeEnd) return;
  // The label point comes from the base mark.
  snapPoints.append(m_labelPoint);
  snapPoints.append(m_firstPoint);
  snapPoints.append(m_secondPoint);
}

}  // namespace CKvReviewcomments
