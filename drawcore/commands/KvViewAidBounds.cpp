/*
 * Maps two opposite corners of the logic square into drawing space and boxes them.
 */
#include "drawcore/commands/KvViewAidBounds.h"

#include <algorithm>

#include "kernel/view/KvViewData.h"

KvViewAidBounds KvViewAidBounds::Of(const KvViewData* view) {
  KvViewAidBounds bounds;
  if (view == nullptr) return bounds;
  const double side = static_cast<double>(KvViewData::c_uiLlong);
  const QyGePoint2d a = view->LToD(QyGePoint2d(0.0, 0.0));
  const QyGePoint2d b = view->LToD(QyGePoint2d(side, side));
  // The mapping may flip an axis, so the corners are sorted: a.y = 50 and b.y = -20 give minY -20
  // and maxY 50.
  bounds.minX = std::min(a.x, b.x);
  bounds.minY = std::min(a.y, b.y);
  bounds.maxX = std::max(a.x, b.x);
  bounds.maxY = std::max(a.y, b.y);
  return bounds;
}
