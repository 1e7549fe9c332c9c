/*
 * Prepares point lists and fill loops for drawing. Both static functions follow the same path:
 * measure the given box on the view, clip the polygon to the rectangle when the box exceeds the
 * threshold, then copy the outcome into a new array that the caller owns. They differ in the
 * memory they use, pool memory for the integer points and new[] for the loop's, so the arrays must
 * be released in different ways.
 */
#include "kernel/builder/GraphUnitDraw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "kernel/space/KvClip.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewCamera.h"
#include "kernel/view/KvViewData.h"

namespace {

// Truncation toward zero, held at the ends of the 32-bit range; NaN gives 0.
int32_t TruncateToInt(double value) {
  // NaN fails both range comparisons below and would reach the cast, where converting it, like any
  // value out of range, is undefined.
  if (std::isnan(value)) return 0;
  if (value <= double(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (value >= double(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

// The larger of the box's width and height measured in view units.
double LargerViewLength(const KvViewData& viewData, double width, double height) {
  return std::max(viewData.LlongToVlong(width), viewData.LlongToVlong(height));
}

// Raw pool memory: no constructor runs, so every element has to be assigned before it is read.
KvPoint* PoolPoints(size_t count) {
  return static_cast<KvPoint*>(MemPoolAlloc::allocate(count * sizeof(KvPoint)));
}

}  // namespace

// The units and view data are kept by address and must outlive this object. The view size is a
// snapshot, so a later change of the camera does not reach viewWidth and viewHeight.
GraphUnitDraw::GraphUnitDraw(std::vector<SpaceData::stuGraphUnit*>& units, KvViewData& data,
                             SpaceData* space)
    : graphUnits(&units),
      viewData(&data),
      viewWidth(TruncateToInt(data.GetVxlong())),
      viewHeight(TruncateToInt(data.GetVylong())),
      spaceData(space) {}

bool GraphUnitDraw::DrawNormal(KvDrawGL*, bool, bool) { return true; }

bool GraphUnitDraw::GetParam(KvDrawGL*, bool, bool) { return true; }

bool GraphUnitDraw::GetClipRegenForDraw(const double* xs, const double* ys, uint32_t count,
                                        double boxMinX, double boxMinY, double boxMaxX,
                                        double boxMaxY, double clipMinX, double clipMinY,
                                        double clipMaxX, double clipMaxY, double threshold,
                                        bool truncate, KvPoint*& points, uint32_t& pointCount,
                                        const KvViewData& viewData) {
  // Cleared first, so that a refused input leaves no stale pointer or count with the caller.
  points = nullptr;
  pointCount = 0;
  if (count == 0 || xs == nullptr || ys == nullptr) return false;

  if (LargerViewLength(viewData, boxMaxX - boxMinX, boxMaxY - boxMinY) > threshold) {
    std::vector<QyGePoint2d> polygon;
    polygon.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      // Truncating before the clip makes the cut points lie on the edges between whole-numbered
      // corners; truncating only afterwards could shift them.
      if (truncate)
        polygon.emplace_back(std::trunc(xs[i]), std::trunc(ys[i]));
      else
        polygon.emplace_back(xs[i], ys[i]);
    }
    std::vector<QyGePoint2d> clipped;
    KvT::ClipPolygonToRect(clipMinX, clipMinY, clipMaxX, clipMaxY, polygon, clipped);
    // Set before the size test, so a clip that leaves 2 points reports 2 along with false.
    pointCount = uint32_t(clipped.size());
    if (clipped.size() < 3) return false;
    points = PoolPoints(clipped.size());
    if (points == nullptr) return false;
    for (size_t i = 0; i < clipped.size(); ++i)
      points[i] = KvPoint(TruncateToInt(clipped[i].x), TruncateToInt(clipped[i].y));
    return true;
  }

  // Without clipping there is no minimum of 3 points, and truncate is not consulted because the
  // conversion to integers truncates anyway. A failed allocation answers false with the count
  // already set.
  pointCount = count;
  points = PoolPoints(count);
  if (points == nullptr) return false;
  for (uint32_t i = 0; i < count; ++i)
    points[i] = KvPoint(TruncateToInt(xs[i]), TruncateToInt(ys[i]));
  return true;
}

Kv2dPoint* GraphUnitDraw::CreateFillPointFromLoop(const SpaceData::stuLoopData* loop,
                                                  double clipMinX, double clipMinY, double clipMaxX,
                                                  double clipMaxY, double threshold,
                                                  const KvViewData& viewData, int32_t& count) {
  count = 0;
  if (loop == nullptr || loop->count == 0 || loop->x == nullptr || loop->y == nullptr)
    return nullptr;

  // The loop's points are document coordinates: they are brought into logic space, where the
  // clip rectangle and the integer flag apply, before anything is truncated.
  std::vector<QyGePoint2d> polygon;
  polygon.reserve(loop->count);
  for (uint32_t i = 0; i < loop->count; ++i) {
    QyGePoint2d p = viewData.DToL(loop->x[i], loop->y[i]);
    if (loop->integerFlag != 0) p = QyGePoint2d(std::trunc(p.x), std::trunc(p.y));
    polygon.push_back(p);
  }

  const uint32_t width = loop->maxX - loop->minX;
  const uint32_t height = loop->maxY - loop->minY;
  // Points at whichever vector holds the outcome, which saves copying the polygon when nothing is
  // clipped.
  const std::vector<QyGePoint2d>* result = &polygon;
  std::vector<QyGePoint2d> clipped;
  if (LargerViewLength(viewData, double(width), double(height)) > threshold) {
    KvT::ClipPolygonToRect(clipMinX, clipMinY, clipMaxX, clipMaxY, polygon, clipped);
    if (clipped.size() < 3) return nullptr;
    result = &clipped;
  }
  // The count is handed out as an int32_t, so a longer result is refused before the cast could
  // change it.
  if (result->size() > size_t(std::numeric_limits<int32_t>::max())) return nullptr;

  // The nothrow form turns a failed allocation into a null pointer that can be returned.
  Kv2dPoint* points = new (std::nothrow) Kv2dPoint[result->size()];
  if (points == nullptr) return nullptr;
  for (size_t i = 0; i < result->size(); ++i) points[i] = Kv2dPoint((*result)[i].x, (*result)[i].y);
  // Written last, so each null return above leaves the count at 0.
  count = int32_t(result->size());
  return points;
}
