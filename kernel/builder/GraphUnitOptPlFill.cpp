// Segments of wide polylines: the caller works out each segment's outline (widths, joins and
// caps); the builder converts it to logic coordinates, clips it to the logic range where it
// crosses the border, and records it with the centre line and the width in logic units for
// the wide-segment kinds.
#include <algorithm>
#include <utility>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

using KvBuilder::PoolArray;
using KvBuilder::PoolFree;
using KvBuilder::PoolNew;
using KvBuilder::TruncToI32;
using KvBuilder::TruncToI64;
using KvBuilder::TruncToU32;

namespace {

// Stored in all four centre line fields when the line misses the logic range. The outline of such
// a segment is still recorded, so a reader of the record must test for this value before using the
// coordinates.
constexpr uint32_t kInvalid = SpaceData::c_uiInvalidCoordinateValue;

// The centre line clipped to the logic range, or four invalid coordinates when none of it is
// inside.
void ClipCentreLine(const SpaceData* space, const QyGePoint3d& a, const QyGePoint3d& b,
                    uint32_t& x1, uint32_t& y1, uint32_t& x2, uint32_t& y2) {
  double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  unsigned ox1, oy1, ox2, oy2;
  unsigned char code1 = 0, code2 = 0;
  // A wide segment can reach into the range with one edge while its centre line runs outside, so a
  // miss here is an ordinary result and does not drop the segment.
  if (space->LineClip(ax, ay, bx, by, ox1, oy1, ox2, oy2, code1, code2)) {
    x1 = ox1;
    y1 = oy1;
    x2 = ox2;
    y2 = oy2;
  } else {
    x1 = y1 = x2 = y2 = kInvalid;
  }
}

// The polygon truncated to 32-bit integers in two new pool arrays.
void StoreOutline(const std::vector<QyGePoint2d>& polygon, uint32_t& count, int32_t*& xs,
                  int32_t*& ys) {
  // The count is stored with the arrays because the pool needs the same size back on release. The
  // arrays start uninitialised, and the loop fills each entry. Truncation is toward zero: 12.9
  // becomes 12 and -3.7 becomes -3.
  count = static_cast<uint32_t>(polygon.size());
  xs = PoolArray<int32_t>(count);
  ys = PoolArray<int32_t>(count);
  for (uint32_t i = 0; i < count; ++i) {
    xs[i] = TruncToI32(polygon[i].x);
    ys[i] = TruncToI32(polygon[i].y);
  }
}

}  // namespace

// Converts the outline, clips it only if the segment's box crosses the border of the logic range,
// then builds one unit from a temporary property. Every rejection comes before the property is
// allocated, so the early returns have nothing to release.
void GraphUnitOpt::PlLineFill(const std::vector<QyGePoint2d>& outline, double width,
                              QyGePoint2d start, QyGePoint2d end, QyGePoint2d minPoint,
                              QyGePoint2d maxPoint) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  if (!BoundaryKeepsBox(minPoint.x, minPoint.y, maxPoint.x, maxPoint.y)) return;
  std::vector<QyGePoint2d> polygon;
  polygon.reserve(outline.size());
  for (const QyGePoint2d& p : outline) {
    const QyGePoint3d l = ToLogic(p.x, p.y);
    polygon.emplace_back(l.x, l.y);
  }
  const QyGePoint3d ls = ToLogic(start.x, start.y);
  const QyGePoint3d le = ToLogic(end.x, end.y);
  const QyGePoint3d lmin = ToLogic(minPoint.x, minPoint.y);
  const QyGePoint3d lmax = ToLogic(maxPoint.x, maxPoint.y);
  // The box is cut to whole numbers before the crossing test, so the test and the unit's box work
  // from the same values. A coordinate too large for 64 bits becomes 0.
  int64_t bx1 = TruncToI64(lmin.x), by1 = TruncToI64(lmin.y);
  int64_t bx2 = TruncToI64(lmax.x), by2 = TruncToI64(lmax.y);
  if (spaceData->RectIsCrossSpace(static_cast<double>(bx1), static_cast<double>(by1),
                                  static_cast<double>(bx2), static_cast<double>(by2))) {
    // The overlap test and the clamping below need the smaller value first.
    if (bx1 > bx2) std::swap(bx1, bx2);
    if (by1 > by2) std::swap(by1, by2);
    const int64_t rx = SpaceData::c_uiX2, ry = SpaceData::c_uiY2;
    // Clamps only a box that really overlaps the range: x from -50 to 300 becomes 0 to 300,
    // provided the right limit is above 300. A box that merely touches the border keeps its
    // values, and the polygon clip decides about it.
    if (0 < bx2 && bx1 < rx && 0 < by2 && by1 < ry) {
      bx1 = std::max<int64_t>(bx1, 0);
      by1 = std::max<int64_t>(by1, 0);
      bx2 = std::min(bx2, rx);
      by2 = std::min(by2, ry);
    }
    // The clip works on polygon itself, so the corner count stored later can differ from the size
    // of outline.
    if (!spaceData->RegionClip(polygon)) return;
  }
  const double z = ls.z;
  SpaceData::stuGraphUnit* unit =
      NewUnit(static_cast<double>(bx1), static_cast<double>(by1), z, static_cast<double>(bx2),
              static_cast<double>(by2), z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  SpaceData::stuPlLineFillPropery* prop = PoolNew<SpaceData::stuPlLineFillPropery>();
  ClipCentreLine(spaceData, ls, le, prop->x1, prop->y1, prop->x2, prop->y2);
  prop->width = TruncToI32(ToLogicLength(width));
  StoreOutline(polygon, prop->count, prop->x, prop->y);
  // With buffer building off, AttachKind is not called and the unit counts as not attached. An
  // attached unit must not be freed here; the property is released in both cases, so nothing may
  // keep a pointer to it.
  const bool attached = IsBuildBuffers() && AttachKind(&KindSteps::plLineFill, unit, prop, z);
  if (!attached) FreeGraphUnit(unit);
  SpaceData::FreePropPlLineFill(prop);
}

// Unlike PlLineFill, this does no clipping: box and outline stay in logic coordinates as doubles,
// and the inside flag tells the kind whether the box fits the range.
void GraphUnitOpt::PlArcFill(const QyGePoint2d& centre, double radius, double startAngle,
                             double endAngle, std::vector<QyGePoint2d>& outline, double width,
                             const QyGePoint2d& minPoint, const QyGePoint2d& maxPoint) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  if (!BoundaryKeepsBox(minPoint.x, minPoint.y, maxPoint.x, maxPoint.y)) return;
  const QyGePoint3d lmin = ToLogic(minPoint.x, minPoint.y);
  const QyGePoint3d lmax = ToLogic(maxPoint.x, maxPoint.y);
  const QyGePoint3d lc = ToLogic(centre.x, centre.y);
  const double z = lc.z;
  SpaceData::stuGraphUnit* unit =
      NewUnit(lmin.x, lmin.y, z, lmax.x, lmax.y, z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  SpaceData::stuPlArcFillPropery* prop = PoolNew<SpaceData::stuPlArcFillPropery>();
  prop->minX = lmin.x;
  prop->minY = lmin.y;
  prop->maxX = lmax.x;
  prop->maxY = lmax.y;
  // Limits count as inside, so a box equal to the range gives 1, while one that starts a single
  // unit left of c_uiX1 gives 0.
  prop->inside = (lmin.x >= SpaceData::c_uiX1 && lmin.y >= SpaceData::c_uiY1 &&
                  lmax.x <= SpaceData::c_uiX2 && lmax.y <= SpaceData::c_uiY2)
                     ? 1
                     : 0;
  prop->width = TruncToI32(ToLogicLength(width));
  const uint32_t count = static_cast<uint32_t>(outline.size());
  prop->count = count;
  prop->x = PoolArray<double>(count);
  prop->y = PoolArray<double>(count);
  for (uint32_t i = 0; i < count; ++i) {
    const QyGePoint3d l = ToLogic(outline[i].x, outline[i].y);
    prop->x[i] = l.x;
    prop->y[i] = l.y;
  }
  // The arc is made from the caller's centre and radius, not from the converted centre lc, which
  // only supplies z.
  prop->arc = CreateDisperseArc(centre, radius, startAngle, endAngle);
  prop->arc->data = nullptr;
  const bool attached = IsBuildBuffers() && AttachKind(&KindSteps::plArcFill, unit, prop, z);
  if (!attached) FreeGraphUnit(unit);
  SpaceData::FreePropPlArcFill(prop);
}

// Takes over the shapes list: each early return must free it, and once it hangs on the property it
// goes the property's way. Dashes are filtered and clipped one by one into a linked list in their
// given order.
void GraphUnitOpt::PlDashedLineFill(const std::vector<stuPlDashedFillUnit>& dashes,
                                    QyGePoint2d minPoint, QyGePoint2d maxPoint, double width,
                                    SpaceData::stuShxTextProperyUnit* shapes) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr ||
      !BoundaryKeepsBox(minPoint.x, minPoint.y, maxPoint.x, maxPoint.y)) {
    KvBuilder::RunGatherer<SpaceData::stuShxTextProperyUnit>::FreeRuns(shapes);
    return;
  }
  const QyGePoint3d lmin = ToLogic(minPoint.x, minPoint.y);
  const QyGePoint3d lmax = ToLogic(maxPoint.x, maxPoint.y);
  const double z = lmin.z;
  SpaceData::stuGraphUnit* unit =
      NewUnit(lmin.x, lmin.y, z, lmax.x, lmax.y, z, true, displayParam->unitFlags);
  if (unit == nullptr) {
    KvBuilder::RunGatherer<SpaceData::stuShxTextProperyUnit>::FreeRuns(shapes);
    return;
  }
  SpaceData::stuPlDashedLineFillPropery* prop = PoolNew<SpaceData::stuPlDashedLineFillPropery>();
  prop->width = TruncToI32(viewData->DlongToLlong(width));
  prop->shapes = shapes;
  SpaceData::stuPlDashedLineFillProperyUnit* tail = nullptr;
  std::vector<QyGePoint2d> polygon;
  for (const stuPlDashedFillUnit& dash : dashes) {
    const QyGePoint3d d1 = ToLogic(dash.minPoint.x, dash.minPoint.y);
    const QyGePoint3d d2 = ToLogic(dash.maxPoint.x, dash.maxPoint.y);
    // Skips dashes wholly outside before anything is allocated. Touching counts as outside: a dash
    // whose right edge equals c_uiX1 is dropped.
    if (d2.x <= SpaceData::c_uiX1 || d1.x >= SpaceData::c_uiX2 || d2.y <= SpaceData::c_uiY1 ||
        d1.y >= SpaceData::c_uiY2)
      continue;
    // The vector is shared by all dashes; without clearing, a dash would also carry the corners of
    // the one before.
    polygon.clear();
    for (const QyGePoint2d& corner : dash.corners) {
      const QyGePoint3d l = ToLogic(corner.x, corner.y);
      polygon.emplace_back(l.x, l.y);
    }
    const QyGePoint3d ls = ToLogic(dash.lineStart.x, dash.lineStart.y);
    const QyGePoint3d le = ToLogic(dash.lineEnd.x, dash.lineEnd.y);
    SpaceData::stuPlDashedLineFillProperyUnit* rec =
        PoolNew<SpaceData::stuPlDashedLineFillProperyUnit>();
    if (spaceData->RectIsCrossSpace(d1.x, d1.y, d2.x, d2.y)) {
      if (!spaceData->RectIntersectSpace(d1.x, d1.y, d2.x, d2.y, rec->minX, rec->minY, rec->maxX,
                                         rec->maxY) ||
          !spaceData->RegionClip(polygon)) {
        // Freeing the bare record is enough, because its outline arrays do not exist yet and it is
        // not linked into the list.
        PoolFree(rec);
        continue;
      }
      ClipCentreLine(spaceData, ls, le, rec->x1, rec->y1, rec->x2, rec->y2);
    } else {
      // The box overlaps the range without crossing its border, so the values are only truncated.
      rec->minX = TruncToU32(d1.x);
      rec->minY = TruncToU32(d1.y);
      rec->maxX = TruncToU32(d2.x);
      rec->maxY = TruncToU32(d2.y);
      rec->x1 = TruncToU32(ls.x);
      rec->y1 = TruncToU32(ls.y);
      rec->x2 = TruncToU32(le.x);
      rec->y2 = TruncToU32(le.y);
    }
    // Comes after the last continue, so a rejected dash never owns arrays.
    StoreOutline(polygon, rec->count, rec->x, rec->y);
    if (tail != nullptr)
      tail->next = rec;
    else
      prop->first = rec;
    tail = rec;
  }
  // When every dash was dropped, prop->first is still null, and the unit is offered with the
  // shapes alone.
  const bool attached =
      IsBuildBuffers() && AttachKind(&KindSteps::plDashedLineFill, unit, prop, z, prop->width);
  if (!attached) FreeGraphUnit(unit);
  SpaceData::FreePlDashedLineFill(prop);
}
