#include "plugins/cadtools/review/CKvPolygonalMarkEnt.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "plugins/cadtools/review/KvMarkParts.h"
#include "plugins/cadtools/review/KvVertexMarkParts.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvPolygonalMarkEnt)
void CKvPolygonalMarkEnt::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvPolygonalMarkEnt::CKvPolygonalMarkEnt() : m_cloudStep(ViewPixels(20)) {}
CKvPolygonalMarkEnt::~CKvPolygonalMarkEnt() = default;

QyRxObject* CKvPolygonalMarkEnt::Create() { return new CKvPolygonalMarkEnt(); }

void CKvPolygonalMarkEnt::removeLastPoint() {
  assertWriteEnabled(true, true, true);
  if (!m_points.empty()) m_points.pop_back();
}

QyDbPolyline* CKvPolygonalMarkEnt::MakeCloud() const {
  if (m_points.size() < 2) return nullptr;
  double length = 0;
  for (size_t i = 0; i < m_points.size(); ++i)
    length += m_points[i].distanceTo(m_points[(i + 1) % m_points.size()]);
  const double step = CloudStep(m_cloudStep, length);
  auto cloud = std::make_unique<QyDbPolyline>();
  for (size_t i = 0; i < m_points.size(); ++i)
    AppendCloudEdge(*cloud, m_points[i], m_points[(i + 1) % m_points.size()], step);
  cloud->setClosed(true);
  return cloud.release();
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyDbPolyline* cloud = MakeCloud();
  if (cloud == nullptr) return Qycore::eOk;
  entitySet.append(cloud);
  AppendLabelFor(*cloud, entitySet);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  WriteCloudStep(filer, m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  ReadCloudStep(filer, filedVersion(), m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                       QyArray<int>&) const {
  assertReadEnabled();
  AppendVertexGrips(*this, points);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::moveGripPointsAt(const QyArray<int>& indices,
                                                          const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() > 0) MoveVertexGrip(*this, indices[0], offset);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  CKvBaseMark::getGeomExtents(extents);
  AddVertexBox(m_points, m_cloudStep, extents);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvPolygonalMarkEnt::getOsnapPoints(QyDb::OsnapMode mode, int,
                                                        const QyGePoint3d&, const QyGePoint3d&,
                                                        const QyGeMatrix3d&,
                                                        QyArray<QyGePoint3d>& snapPoints,
                                                        QyArray<int>&) const {
  assertReadEnabled();
  AppendVertexSnaps(*this, mode, snapPoints);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
