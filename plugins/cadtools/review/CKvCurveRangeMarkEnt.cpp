#include "plugins/cadtools/review/CKvCurveRangeMarkEnt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "plugins/cadtools/review/KvMarkParts.h"
#include "plugins/cadtools/review/KvVertexMarkParts.h"
#include "cadapi/entities/QyDbSpline.h"
#include "geometry/api/QyGeTol.h"
#include "geometry/api/QyGeVector3d.h"

namespace CKvReviewcomments {

QYRX_DEFINE_MEMBERS_EXCEPT_INIT(CKvCurveRangeMarkEnt)
void CKvCurveRangeMarkEnt::rxInit(LPCTSTR, short, LPCTSTR) {}

CKvCurveRangeMarkEnt::CKvCurveRangeMarkEnt() : m_cloudStep(ViewPixels(20)) {}
CKvCurveRangeMarkEnt::~CKvCurveRangeMarkEnt() = default;

QyRxObject* CKvCurveRangeMarkEnt::Create() { return new CKvCurveRangeMarkEnt(); }

void CKvCurveRangeMarkEnt::removeLastPoint() {
  assertWriteEnabled(true, true, true);
  if (!m_points.empty()) m_points.pop_back();
}

QyDbPolyline* CKvCurveRangeMarkEnt::MakeCloud() const {
  if (m_points.size() < 2) return nullptr;
  QyDbSpline spline;
  QyArray<QyGePoint3d> fit;
  for (const QyGePoint3d& point : m_points) fit.append(point);
  spline.setFitData(fit, 3, QyGeContext::gTol.equalPoint(), QyGeVector3d(0, 0, 0),
                    QyGeVector3d(0, 0, 0), false, true);
  double length = 0;
  if (spline.getDistAtPoint(m_points.back(), length) != Qycore::eOk || !std::isfinite(length))
    length = 0;
  auto cloud = std::make_unique<QyDbPolyline>();
  std::vector<QyGePoint3d> samples;
  if (length > 0) {
    // The samples lie a step apart along the curve, so that each arc spans about one step:
    // the curve's parameters are no distances along it.
    const double step = CloudStep(m_cloudStep, length);
    for (double at = 0; at < length && samples.size() < kMaxCloudVertices; at += step) {
      QyGePoint3d point;
      if (spline.getPointAtDist(at, point) == Qycore::eOk) samples.push_back(point);
    }
  }
  if (samples.size() >= 2) {
    const double step = CloudStep(m_cloudStep, length);
    for (size_t i = 0; i < samples.size(); ++i)
      AppendCloudEdge(*cloud, samples[i], samples[(i + 1) % samples.size()], step);
  }
  cloud->setClosed(true);
  return cloud.release();
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  QyDbPolyline* cloud = MakeCloud();
  if (cloud == nullptr) return Qycore::eOk;
  entitySet.append(cloud);
  AppendLabelFor(*cloud, entitySet);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  WriteCloudStep(filer, m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  const Qycore::ErrorStatus status = CKvMultiPtBaseMark::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  ReadCloudStep(filer, filedVersion(), m_cloudStep);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                                        QyArray<int>&) const {
  assertReadEnabled();
  AppendVertexGrips(*this, points);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::moveGripPointsAt(const QyArray<int>& indices,
                                                           const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  if (indices.length() > 0) MoveVertexGrip(*this, indices[0], offset);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  CKvBaseMark::getGeomExtents(extents);
  AddVertexBox(m_points, m_cloudStep, extents);
  return Qycore::eOk;
}

Qycore::ErrorStatus CKvCurveRangeMarkEnt::getOsnapPoints(QyDb::OsnapMode mode, int,
                                                         const QyGePoint3d&, const QyGePoint3d&,
                                                         const QyGeMatrix3d&,
                                                         QyArray<QyGePoint3d>& snapPoints,
                                                         QyArray<int>&) const {
  assertReadEnabled();
  AppendVertexSnaps(*this, mode, snapPoints);
  return Qycore::eOk;
}

}  // namespace CKvReviewcomments
