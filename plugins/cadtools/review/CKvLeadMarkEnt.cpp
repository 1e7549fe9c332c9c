#include "plugins/cadtools/review/CKvLeadMarkEnt.h"

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "geometry/api/QyGeVector3d.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvLeadMarkEnt)
void CKvLeadMarkEnt::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvLeadMarkEnt::CKvLeadMarkEnt() = default;
CKvLeadMarkEnt::~CKvLeadMarkEnt() = default;

QyRxObject* CKvLeadMarkEnt::Create() { return new CKvLeadMarkEnt(); }

Qycore::ErrorStatus CKvLeadMarkEnt::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  entitySet.append(new QyDbLine(m_firstPoint, m_secondPoint));
  if (!labelPlaced()) return Qycore::eOk;
  const bool second =
      m_secondPoint.distanceTo(m_labelPoint) < m_firstPoint.distanceTo(m_labelPoint);
  const QyGePoint3d& end = second ? m_secondPoint : m_firstPoint;
  SetAnchor(QyGePoint3d(end.x, end.y, -1));
  AppendLabelParts(entitySet);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvLeadMarkEnt::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                  QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_labelPoint);
  points.append(m_firstPoint);
  points.append(m_secondPoint);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvLeadMarkEnt::moveGripPointsAt(const QyArray<int>& indices,
                                                     const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() == 0) return Qycore::eOk;
  QyGePoint3d* moved[] = {&m_labelPoint, &m_firstPoint, &m_secondPoint};
  if (indices[0] >= 0 && indices[0] < 3) *moved[indices[0]] += offset;
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvLeadMarkEnt::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  CKvBaseMark::getGeomExtents(extents);
  extents.addPoint(QyGePoint3d(m_firstPoint.x, m_firstPoint.y, 0));
  extents.addPoint(QyGePoint3d(m_secondPoint.x, m_secondPoint.y, 0));
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvLeadMarkEnt::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                                   const QyGePoint3d&, const QyGeMatrix3d&,
                                                   QyArray<QyGePoint3d>& snapPoints,
                                                   QyArray<int>&) const {
  assertReadEnabled();
  AppendEndSnaps(mode, snapPoints);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
