#include "plugins/sampleapp/CRectSelJig.h"

QyEdJig::DragStatus CRectSelJig::sampler() {
  QyGePoint3d point;
  UserInputEventType type = kNone;
  const DragStatus status = acquirePoint(point, &type);
  if (status != kNormal) return status;
  QyArray<QyGePoint3d>& points = m_cloud.m_points;
  if (type == kMove && !points.isEmpty() && point.distanceTo(points.last()) <= kStep)
    return kNoChange;
  points.append(point);
  return kNormal;
}
