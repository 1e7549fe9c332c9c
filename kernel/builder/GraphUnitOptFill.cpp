// Solid fills (closed loops with holes) and pattern fills (the lines of a hatch pattern). Both
// make one unit over the fill's box, gather the fill's geometry in a temporary property and let
// the solid or pattern kind build the buffers from it.
#include <utility>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

using KvBuilder::PoolArray;
using KvBuilder::PoolFree;
using KvBuilder::PoolNew;

namespace {

// Fills belong to the display group that the display queries collect with the filled units.
constexpr uint32_t kFillUnitFlags = 0x20000;

}  // namespace

void GraphUnitOpt::SolidFill(const std::vector<stuLoop>& loops, double minX, double minY,
                             double maxX, double maxY, bool flag) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  if (!BoundaryKeepsBox(minX, minY, maxX, maxY)) return;
  const QyGePoint3d lo = ToLogic(minX, minY);
  const QyGePoint3d hi = ToLogic(maxX, maxY);
  const double z = spaceData->Is3dMode() ? lo.z : 0.0;
  // The two corners are a box, not a segment: no clipping of a diagonal.
  SpaceData::stuGraphUnit* unit = NewUnit(lo.x, lo.y, z, hi.x, hi.y, z, false, kFillUnitFlags);
  if (unit == nullptr) return;

  SpaceData::stuSolidFillPropery* prop = PoolNew<SpaceData::stuSolidFillPropery>();
  prop->flag = flag ? 1 : 0;
  SpaceData::stuLoopData* tail = nullptr;
  for (const stuLoop& loop : loops) {
    const QyGePoint3d l1 = ToLogic(loop.minPoint.x, loop.minPoint.y);
    const QyGePoint3d l2 = ToLogic(loop.maxPoint.x, loop.maxPoint.y);
    SpaceData::stuLoopData* rec = PoolNew<SpaceData::stuLoopData>();
    if (!spaceData->RectIntersectSpace(l1.x, l1.y, l2.x, l2.y, rec->minX, rec->minY, rec->maxX,
                                       rec->maxY)) {
      PoolFree(rec);
      continue;
    }
    rec->integerFlag = (l1.x >= SpaceData::c_uiX1 && l1.y >= SpaceData::c_uiY1 &&
                        l2.x <= SpaceData::c_uiX2 && l2.y <= SpaceData::c_uiY2)
                           ? 1
                           : 0;
    rec->kind = loop.kind;
    const int32_t length = loop.points.length();
    const uint32_t count = length > 0 ? static_cast<uint32_t>(length) : 0;
    rec->count = count;
    rec->x = PoolArray<double>(count);
    rec->y = PoolArray<double>(count);
    const QyGePoint2d* points = loop.points.asArrayPtr();
    for (uint32_t i = 0; i < count; ++i) {
      rec->x[i] = points[i].x;
      rec->y[i] = points[i].y;
    }
    if (tail != nullptr)
      tail->next = rec;
    else
      prop->first = rec;
    tail = rec;
  }

  const bool attached = IsBuildBuffers() && AttachKind(&KindSteps::solidFill, unit, prop);
  if (!attached) FreeGraphUnit(unit);
  SpaceData::FreePropDataEx(prop, static_cast<int>(SpaceData::kKindSolidFill << 8));
}

void GraphUnitOpt::PatternFill(double minX, double minY, double maxX, double maxY,
                               const std::vector<Kv::stuLineSeg>& lines) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  if (HasBoundary()) {
    // The pattern's lines are cut one by one; what is left is laid as the pattern was.
    std::vector<Kv::stuLineSeg> kept;
    for (const Kv::stuLineSeg& line : lines) {
      DrawCutAtBoundary(
          std::vector<QyGePoint2d>{QyGePoint2d(line.x1, line.y1), QyGePoint2d(line.x2, line.y2)},
          [&](const std::vector<QyGePoint2d>& piece) {
            kept.push_back({piece.front().x, piece.front().y, piece.back().x, piece.back().y});
          });
    }
    if (kept.empty()) return;
    const bool held = std::exchange(boundaryHeld, true);
    PatternFill(minX, minY, maxX, maxY, kept);
    boundaryHeld = held;
    return;
  }
  const QyGePoint3d lo = ToLogic(minX, minY);
  const QyGePoint3d hi = ToLogic(maxX, maxY);
  const double z = spaceData->Is3dMode() ? lo.z : 0.0;
  SpaceData::stuGraphUnit* unit = NewUnit(lo.x, lo.y, z, hi.x, hi.y, z, false, kFillUnitFlags);
  if (unit == nullptr) return;

  // Lines are gathered and moved out in blocks of c_uiMaxCoordArraySize values; each block
  // becomes one vertex buffer.
  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  KvBuilder::RunGatherer<SpaceData::stuPatternFillLineProperyUnit> blocks(s_xs, s_ys,
                                                                          c_uiMaxCoordArraySize);
  for (const Kv::stuLineSeg& line : lines) {
    const QyGePoint3d a = ToLogic(line.x1, line.y1);
    const QyGePoint3d b = ToLogic(line.x2, line.y2);
    double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (!spaceData->LineClip(ax, ay, bx, by, ox1, oy1, ox2, oy2, code1, code2)) continue;
    // The end with the smaller x first; a vertical line keeps its order.
    if (ox2 < ox1) {
      std::swap(ox1, ox2);
      std::swap(oy1, oy2);
    }
    blocks.AddPair(ox1, oy1, ox2, oy2);
  }
  blocks.Close();
  if (blocks.First() == nullptr) {
    FreeGraphUnit(unit);
    return;
  }
  SpaceData::stuPatternFillPropery* prop = PoolNew<SpaceData::stuPatternFillPropery>();
  prop->first = blocks.Release();
  const bool attached = IsBuildBuffers() && AttachKind(&KindSteps::pattern, unit, prop);
  if (!attached) FreeGraphUnit(unit);
  SpaceData::FreePropDataEx(prop, static_cast<int>(SpaceData::kKindPatternFill << 8));
}
