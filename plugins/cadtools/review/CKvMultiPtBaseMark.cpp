#include "plugins/cadtools/review/CKvMultiPtBaseMark.h"

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "plugins/cadtools/review/KvMarkParts.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvMultiPtBaseMark)
void CKvMultiPtBaseMark::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvMultiPtBaseMark::CKvMultiPtBaseMark() = default;
CKvMultiPtBaseMark::~CKvMultiPtBaseMark() = default;

QyRxObject* CKvMultiPtBaseMark::Create() { return new CKvMultiPtBaseMark(); }

void CKvMultiPtBaseMark::removeLastPoint() { assertWriteEnabled(true, true, true); }

void CKvMultiPtBaseMark::appendPoint(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_points.push_back(point);
}

QyGePoint3d* CKvMultiPtBaseMark::lastPoint() {
  return m_points.empty() ? nullptr : &m_points.back();
}

void CKvMultiPtBaseMark::setLastPoint(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  if (!m_points.empty()) m_points.back() = point;
}

// The second version adds what a subclass keeps beyond the vertices after them.
Qycore::ErrorStatus CKvMultiPtBaseMark::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  filer->writeInt(kSecondVersion);
  filer->writeInt(static_cast<int>(m_points.size()));
  for (const QyGePoint3d& point : m_points) filer->writePoint3d(point);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvMultiPtBaseMark::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  m_filedVersion = 0;
  filer->readInt(&m_filedVersion);
  const int count = ReadCount(filer);
  if (count < 0) {
    filer->endData();
    return Qycore::eInvalidInput;
  }
  m_points.assign(static_cast<size_t>(count), QyGePoint3d(0, 0, 0));
  for (QyGePoint3d& point : m_points) filer->readPoint3d(&point);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvMultiPtBaseMark::transformBy(const QyGeMatrix3d& transform) {
  const Qycore::ErrorStatus status = CKvBaseMark::transformBy(transform);
  if (status != Qycore::eOk) return status;
  for (QyGePoint3d& point : m_points) point.transformBy(transform);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
