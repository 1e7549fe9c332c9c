// The builder's state, the steps every operation shares, lines, polylines, owners and block
// references.
#include "kernel/builder/GraphUnitOpt.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/space/stuBlockReferencePropery.h"
#include "kernel/view/KvViewData.h"

using KvBuilder::PoolNew;

const uint32_t GraphUnitOpt::c_uiUintSize = 4;
const uint32_t GraphUnitOpt::c_uiMaxCoordArraySize = 5120;
const double GraphUnitOpt::c_dMinLineTypeSpace = 4096.0;
// Constant-initialized, so that the kinds' folder may install its steps whatever the order in
// which the objects of the library are initialized.
constinit const GraphUnitOpt::KindSteps* GraphUnitOpt::s_kindSteps = nullptr;

namespace {

// Ends of a line closer than this are moved apart, so that every line has a direction.
constexpr double kMinLineLength = 1e-4;

}  // namespace

// A null handle leaves viewData and spaceData null. The builder can still be constructed: the
// drawing operations test these pointers first and return without making a unit. The ToLogic
// helpers do not test them, so any new operation must check viewData before it converts a point.
GraphUnitOpt::GraphUnitOpt(void* handle, bool mode)
    : ownerHandle(0),
      lastUnit(nullptr),
      displayHandle(handle),
      viewData(handle != nullptr ? KvDisplay::ViewData(handle) : nullptr),
      spaceData(handle != nullptr ? KvDisplay::TraitsSearchSpace(handle) : nullptr),
      displayParam(nullptr),
      maxDashedLineNum(2000),
      storeInSpace(mode),
      buildBuffers(mode) {}

GraphUnitOpt::~GraphUnitOpt() = default;

// Does nothing here, so a builder made with mode false needs a subclass that overrides this to
// take its units over. Otherwise only lastUnit and the units' own links still lead to them.
void GraphUnitOpt::OnAddGraphUnitData(SpaceData::stuGraphUnit*) {}

// Clearing lastUnit starts a new chain; otherwise the first unit of this entity would be built
// behind the last one of the entity before. With displayParam null, NewUnit refuses every unit
// until SetDisplayParam is called. The drawing entity is not reset and carries over until the
// caller changes it.
void GraphUnitOpt::ReInitOpt(int64_t owner) {
  ownerHandle = owner;
  lastUnit = nullptr;
  displayParam = nullptr;
}

// The unit becomes lastUnit before it is stored or handed on, so the next NewUnit chains behind
// it. isStatic matters only on the space data path.
void GraphUnitOpt::AddGraphUnitData(SpaceData::stuGraphUnit* unit, bool isStatic) {
  lastUnit = unit;
  if (storeInSpace) {
    if (spaceData != nullptr) spaceData->AddGraphUnit(unit, isStatic);
  } else {
    OnAddGraphUnitData(unit);
  }
}

// Meant for a unit from NewUnit that was not passed to AddGraphUnitData. lastUnit then still names
// the unit before it, which is the one whose link has to be cut.
void GraphUnitOpt::FreeGraphUnit(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  if (storeInSpace) {
    // Cuts the unit from the last unit of the chain, then releases it alone.
    if (spaceData != nullptr) spaceData->Free(unit, true, lastUnit);
    return;
  }
  // A unit from the memory pool: the last unit must not keep pointing at it.
  if (lastUnit != nullptr && lastUnit->next == unit) lastUnit->next = nullptr;
  unit->prev = nullptr;
  // The payload goes before the record, because the record's flags tell FreePropDataEx which kind
  // of payload it is releasing.
  SpaceData::FreePropDataEx(unit->data, static_cast<int>(unit->flags));
  unit->data = nullptr;
  MemPoolAlloc::deallocate(unit, SpaceData::c_uiGraphUnitSize);
}

void GraphUnitOpt::FreeGraphUnitNoPrvGraph(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr || storeInSpace) return;
  // Only the builder's own pointer is cleared, so that no later unit is chained behind freed
  // memory. The neighbours' links stay as they are, so a caller walking a list must read the next
  // pointer before it passes the unit in.
  if (lastUnit == unit) lastUnit = nullptr;
  SpaceData::FreePropDataEx(unit->data, static_cast<int>(unit->flags));
  unit->data = nullptr;
  MemPoolAlloc::deallocate(unit, SpaceData::c_uiGraphUnitSize);
}

// --- Shared steps ---

QyGePoint3d GraphUnitOpt::ToLogic(const QyGePoint3d& p) const { return viewData->DToL(p); }

QyGePoint3d GraphUnitOpt::ToLogic(double x, double y) const {
  return viewData->DToL(QyGePoint3d(x, y, 0.0));
}

double GraphUnitOpt::ToLogicLength(double length) const { return viewData->DlongToLlong(length); }

// Each unit made here must end in one of two ways: kept, through KeepWithProperty or an attach
// step, or given back with FreeGraphUnit. A null result leaves nothing to release.
SpaceData::stuGraphUnit* GraphUnitOpt::NewUnit(double x1, double y1, double z1, double x2,
                                               double y2, double z2, bool clip, uint32_t flags) {
  if (spaceData == nullptr || displayParam == nullptr) return nullptr;
  SpaceData::stuGraphUnit* unit = nullptr;
  if (!spaceData->BulidGraphUnit3d(displayParam->drawOrder, unit, x1, y1, z1, x2, y2, z2,
                                   ownerHandle, storeInSpace, lastUnit, clip,
                                   static_cast<int>(flags), false))
    return nullptr;
  if (!displayParam->subEntityReferences.empty() && drawingEntity != nullptr)
    spaceData->SetSubEntityPath(unit,
                                static_cast<int64_t>(reinterpret_cast<intptr_t>(drawingEntity)),
                                displayParam->subEntityReferences);
  return unit;
}

void GraphUnitOpt::KeepWithProperty(SpaceData::stuGraphUnit* unit, uint32_t kind, void* property) {
  // The kind is stored from bit 8 upward, so kind 3 adds 0x300. OR cannot clear bits, so the unit
  // must arrive without another kind set, or the two would mix and the payload would be released
  // as the wrong type.
  unit->flags |= kind << 8;
  unit->color = displayParam->color;
  unit->visible = displayParam->visible;
  unit->tag = displayParam->userValue;
  unit->data = property;
  // This comes last because the unit may go straight to OnAddGraphUnitData, whose receiver must
  // find the kind, colour and payload already filled in.
  AddGraphUnitData(unit, unit->isStatic != 0);
}

// --- Lines ---

void GraphUnitOpt::Line(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  Line(QyGePoint3d(p1.x, p1.y, 0.0), QyGePoint3d(p2.x, p2.y, 0.0));
}

void GraphUnitOpt::Line(QyGePoint3d p1, QyGePoint3d p2) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  // Each kept piece comes back through this same method. It is not cut again, because HasBoundary
  // answers false while boundaryHeld is set. A true answer ends the call even if the boundary kept
  // nothing.
  if (HasBoundary() && DrawCutAtBoundary(std::vector<QyGePoint3d>{p1, p2},
                                         [&](const std::vector<QyGePoint3d>& piece) {
                                           Line(piece.front(), piece.back());
                                         }))
    return;
  // p2 is placed relative to p1 and keeps its own z. With both ends at (5, 5, 0), p2 becomes
  // (5.0001, 5.0001, 0). The test uses the 3d distance, so a long vertical segment is left alone.
  if (p1.distanceTo(p2) < kMinLineLength)
    p2 = QyGePoint3d(p1.x + kMinLineLength, p1.y + kMinLineLength, p2.z);
  const QyGePoint3d l1 = ToLogic(p1);
  const QyGePoint3d l2 = ToLogic(p2);
  SpaceData::stuGraphUnit* unit =
      NewUnit(l1.x, l1.y, l1.z, l2.x, l2.y, l2.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  // If the point step fails, the unit is unchanged and is still used for the dashes or the segment
  // below.
  if (p1.isEqualTo(p2, QyGeContext::gTol) && IsBuildBuffers() &&
      AttachKind(&KindSteps::point, unit, l1))
    return;
  if (IsCreateDashed()) {
    // A simple pattern wins over a complex one, which is used only when dashes is empty. Passing
    // false for bSolidIfShort makes a segment too short for the pattern come back as null: one
    // running from x 0 to 3000 in logic units is under the 4096 limit and is drawn by the plain
    // segment step below.
    SpaceData::stuDashedLinePropery* dashes =
        displayParam->dashes.empty()
            ? CreateComplexDashedLine(l1.x, l1.y, l2.x, l2.y, &displayParam->complexDashes, false,
                                      nullptr)
            : CreateDashedLine(l1.x, l1.y, l2.x, l2.y, &displayParam->dashes, false, nullptr);
    if (dashes != nullptr) {
      const bool attached =
          IsBuildBuffers() && AttachKind(&KindSteps::dashedLine, unit, dashes, l1.z);
      // The property is only input for the vertex buffers and is released whether or not the
      // attach worked, so the dashed kind must not keep this pointer.
      SpaceData::FreePropDataDashedLine(dashes);
      if (!attached) FreeGraphUnit(unit);
      return;
    }
  }
  // The ends are in logic space already: no list of points, no second mapping.
  if (!(IsBuildBuffers() && AttachKind(&KindSteps::segment, unit, l1, l2))) FreeGraphUnit(unit);
}

void GraphUnitOpt::Lines(const std::vector<QyGePoint2d>& points, bool bComplexBySegment,
                         bool bContinueDashed) {
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr || displayParam == nullptr)
    return;
  double minX, minY, maxX, maxY;
  // GetLinesExtents reads the first point unchecked, so the size test above has to come first.
  GetLinesExtents(points, minX, minY, maxX, maxY);
  Lines(points, minX, minY, maxX, maxY, bComplexBySegment, bContinueDashed);
}

void GraphUnitOpt::Lines(const std::vector<QyGePoint2d>& points, double minX, double minY,
                         double maxX, double maxY, bool bComplexBySegment, bool bContinueDashed) {
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr || displayParam == nullptr)
    return;
  // The pieces go to the overload that works out its own box, since the box passed in covers the
  // whole polyline and would be too large for a piece.
  if (HasBoundary() && DrawCutAtBoundary(points, [&](const std::vector<QyGePoint2d>& piece) {
        Lines(piece, bComplexBySegment, bContinueDashed);
      }))
    return;
  // Only two opposite corners are mapped, which bounds the points as long as the mapping keeps the
  // axes parallel. All points lie at z 0, so lo.z serves for the whole unit.
  const QyGePoint3d lo = ToLogic(minX, minY);
  const QyGePoint3d hi = ToLogic(maxX, maxY);
  SpaceData::stuGraphUnit* unit =
      NewUnit(lo.x, lo.y, lo.z, hi.x, hi.y, lo.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  if (IsCreateDashed()) {
    // These receive the box worked out by the dash builders. It is not used, because the unit
    // already has its box.
    double bx1, by1, bx2, by2;
    SpaceData::stuDashedLinePropery* dashes = nullptr;
    // bComplexBySegment matters only for a complex pattern and bContinueDashed only for a simple
    // one. A null result falls through to the continuous polyline.
    if (displayParam->dashes.empty())
      dashes = CreateComplexDashedLines(points, bx1, by1, bx2, by2, &displayParam->complexDashes,
                                        bComplexBySegment);
    else if (bContinueDashed)
      dashes = CreateContinueDashedLines(points, bx1, by1, bx2, by2, &displayParam->dashes);
    else
      dashes = CreateDashedLines(points, bx1, by1, bx2, by2, &displayParam->dashes);
    if (dashes != nullptr) {
      const bool attached =
          IsBuildBuffers() && AttachKind(&KindSteps::dashedLine, unit, dashes, lo.z);
      SpaceData::FreePropDataDashedLine(dashes);
      if (!attached) FreeGraphUnit(unit);
      return;
    }
  }
  if (!(IsBuildBuffers() && AttachKind(&KindSteps::lines2d, unit, points, lo.z)))
    FreeGraphUnit(unit);
}

void GraphUnitOpt::Lines(const std::vector<QyGePoint3d>& points, bool, bool) {
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr || displayParam == nullptr)
    return;
  if (HasBoundary() && DrawCutAtBoundary(points, [&](const std::vector<QyGePoint3d>& piece) {
        if (piece.size() >= 2) Lines(piece, false, false);
      }))
    return;
  double minX, minY, minZ, maxX, maxY, maxZ;
  GetLinesExtents(points, minX, minY, minZ, maxX, maxY, maxZ);
  const QyGePoint3d lo = ToLogic(QyGePoint3d(minX, minY, minZ));
  const QyGePoint3d hi = ToLogic(QyGePoint3d(maxX, maxY, maxZ));
  SpaceData::stuGraphUnit* unit =
      NewUnit(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  if (!(IsBuildBuffers() && AttachKind(&KindSteps::lines3d, unit, points))) FreeGraphUnit(unit);
}

// Maps the points one at a time, clips each segment to the logic range and joins neighbouring
// visible segments into runs. The box covers all points, clipped ones included, and is set even
// when nothing is visible. If the first check fails, the four outputs are left untouched.
SpaceData::stuLinesPropery* GraphUnitOpt::CreateLines(const std::vector<QyGePoint2d>& points,
                                                      double& minX, double& minY, double& maxX,
                                                      double& maxY) {
  if (points.empty() || viewData == nullptr || spaceData == nullptr) return nullptr;
  const uint32_t n = static_cast<uint32_t>(std::min<size_t>(points.size(), UINT32_MAX));
  QyGePoint3d prev = ToLogic(points[0].x, points[0].y);
  minX = maxX = prev.x;
  minY = maxY = prev.y;
  // A run of one polyline never holds more points than the polyline.
  std::vector<uint32_t> xs(n), ys(n);
  KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit> runs(xs.data(), ys.data(), n);
  for (uint32_t i = 1; i < n; ++i) {
    const QyGePoint3d cur = ToLogic(points[i].x, points[i].y);
    minX = std::min(minX, cur.x);
    minY = std::min(minY, cur.y);
    maxX = std::max(maxX, cur.x);
    maxY = std::max(maxY, cur.y);
    // The clip works on copies, because the next segment must start from the true vertex and not
    // from a point moved to the edge of the range.
    double ax = prev.x, ay = prev.y, bx = cur.x, by = cur.y;
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (spaceData->LineClip(ax, ay, bx, by, ox1, oy1, ox2, oy2, code1, code2)) {
      // A nonzero code marks an end that was cut, and a run must break there. Take A inside, B
      // outside, C inside. Segment AB adds A and the exit point, then closes; BC adds the entry
      // point and C as a second run. With four points all inside, the first segment adds two and
      // the others one each, so shared vertices are stored once.
      if (code1 != 0) runs.Close();
      if (runs.Count() == 0) runs.AddPoint(ox1, oy1);
      runs.AddPoint(ox2, oy2);
      if (code2 != 0) runs.Close();
    } else {
      runs.Close();
    }
    prev = cur;
  }
  runs.Close();
  if (runs.First() == nullptr) return nullptr;
  SpaceData::stuLinesPropery* prop = PoolNew<SpaceData::stuLinesPropery>();
  // Release hands the chain of runs to the property, which from here on is what the caller must
  // free.
  prop->first = runs.Release();
  return prop;
}

// Needs at least one point: the first one seeds both ends of the box, so no artificial start value
// can leak into the result.
void GraphUnitOpt::GetLinesExtents(const std::vector<QyGePoint2d>& points, double& minX,
                                   double& minY, double& maxX, double& maxY) const {
  minX = maxX = points[0].x;
  minY = maxY = points[0].y;
  for (size_t i = 1; i < points.size(); ++i) {
    const QyGePoint2d& p = points[i];
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
}

void GraphUnitOpt::GetLinesExtents(const std::vector<QyGePoint3d>& points, double& minX,
                                   double& minY, double& minZ, double& maxX, double& maxY,
                                   double& maxZ) const {
  minX = maxX = points[0].x;
  minY = maxY = points[0].y;
  minZ = maxZ = points[0].z;
  for (size_t i = 1; i < points.size(); ++i) {
    const QyGePoint3d& p = points[i];
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
    if (p.z < minZ) minZ = p.z;
    if (p.z > maxZ) maxZ = p.z;
  }
}

// --- Owners and block references ---

void GraphUnitOpt::Owner3d(void* owner, bool, double, double, double, double, double, double) {
  if (spaceData == nullptr || displayParam == nullptr) return;
  SpaceData::stuGraphUnit* unit = nullptr;
  // NewUnit is bypassed because it passes false as the last argument where an owner needs true.
  // The box is all zeros and is not clipped, and no sub-entity path is set. No coordinates are
  // converted, so viewData is not needed.
  if (!spaceData->BulidGraphUnit3d(displayParam->drawOrder, unit, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                   ownerHandle, storeInSpace, lastUnit, false,
                                   static_cast<int>(displayParam->unitFlags), true) ||
      unit == nullptr)
    return;
  SpaceData::stu3dOwnerDrawTypePropery* prop = PoolNew<SpaceData::stu3dOwnerDrawTypePropery>();
  prop->owner = owner;
  prop->layer = displayParam->layer;
  KeepWithProperty(unit, SpaceData::kKindOwner3d, prop);
}

// --- Units the host paints ---

bool GraphUnitOpt::KeepHostUnit(uint32_t kind, const QyGePoint2d (&corners)[4],
                                std::unique_ptr<SpaceData::stuHostDrawPropery>& prop) {
  // On every false return prop still owns the record, and the caller's unique_ptr frees it on
  // leaving. Only the release at the end passes it to the unit.
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return false;
  if (HasBoundary()) {
    QyGePoint2d low = corners[0], high = corners[0];
    for (const QyGePoint2d& c : corners) {
      low = QyGePoint2d(std::min(low.x, c.x), std::min(low.y, c.y));
      high = QyGePoint2d(std::max(high.x, c.x), std::max(high.y, c.y));
    }
    // A host-painted unit cannot be cut into pieces, so the boundary keeps it whole or drops it
    // whole. The test runs in document units, before the corners are mapped.
    if (!BoundaryKeepsBox(low.x, low.y, high.x, high.y)) return false;
  }
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // All four corners are mapped because the parallelogram may be turned, so any of them can be an
  // extreme. The first corner seeds the box.
  for (int i = 0; i < 4; ++i) {
    const QyGePoint3d l = ToLogic(corners[i].x, corners[i].y);
    prop->corners[i][0] = l.x;
    prop->corners[i][1] = l.y;
    if (i == 0 || l.x < minX) minX = l.x;
    if (i == 0 || l.y < minY) minY = l.y;
    if (i == 0 || l.x > maxX) maxX = l.x;
    if (i == 0 || l.y > maxY) maxY = l.y;
  }
  const double z = ToLogic(corners[0].x, corners[0].y).z;
  SpaceData::stuGraphUnit* unit =
      NewUnit(minX, minY, z, maxX, maxY, z, false, displayParam->unitFlags);
  if (unit == nullptr) return false;
  KeepWithProperty(unit, kind, prop.release());
  return true;
}

void GraphUnitOpt::OwnerDraw(const QyGePoint2d& lowerLeft, const QyGePoint2d& upperRight,
                             void* record, OwnerDrawCallback draw, OwnerFreeCallback free,
                             bool first, bool second) {
  auto prop = std::make_unique<SpaceData::stuHostDrawPropery>();
  prop->record = record;
  prop->free = free;
  prop->paint = draw;
  prop->first = first;
  prop->second = second;
  // Two opposite corners are enough for the box, so they are repeated to fill the four places.
  // Corners (10, 20) and (40, 60) give a box from 10 to 40 in x and 20 to 60 in y, whichever is
  // given first.
  const QyGePoint2d corners[4] = {lowerLeft, upperRight, lowerLeft, upperRight};
  KeepHostUnit(SpaceData::kKindOwnerDraw, corners, prop);
}

void GraphUnitOpt::Image(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                         const QyGePoint2d& p3, Gdiplus::Image*& picture,
                         const std::vector<QyGePoint2d>& clip, OwnerFreeCallback free) {
  auto prop = std::make_unique<SpaceData::stuHostDrawPropery>();
  // The picture is taken before any check, so the caller's pointer is null afterwards even when no
  // unit is made.
  prop->record = std::exchange(picture, nullptr);
  prop->free = free;
  // viewData is tested here because ToLogic uses it before KeepHostUnit makes its own check. The
  // polygon is stored flat as x, y pairs, so 4 points give 8 numbers. With fewer than three points
  // the list stays empty.
  if (viewData != nullptr && clip.size() >= 3) {
    prop->clip.reserve(clip.size() * 2);
    for (const QyGePoint2d& p : clip) {
      const QyGePoint3d l = ToLogic(p.x, p.y);
      prop->clip.push_back(l.x);
      prop->clip.push_back(l.y);
    }
  }
  const QyGePoint2d corners[4] = {p0, p1, p2, p3};
  KeepHostUnit(SpaceData::kKindImage, corners, prop);
}

void GraphUnitOpt::Ole(const QyGePoint2d& p0, const QyGePoint2d& p1, const QyGePoint2d& p2,
                       const QyGePoint2d& p3, void* document, void* item) {
  auto prop = std::make_unique<SpaceData::stuHostDrawPropery>();
  prop->record = document;
  prop->item = item;
  const QyGePoint2d corners[4] = {p0, p1, p2, p3};
  KeepHostUnit(SpaceData::kKindOle, corners, prop);
}

void GraphUnitOpt::PermanentGrid(const QyGePoint3d& point, int size, unsigned long color) {
  auto prop = std::make_unique<SpaceData::stuHostDrawPropery>();
  // Only the low 24 bits are kept, so 0xFF0000FF becomes 0x0000FF.
  prop->color = static_cast<uint32_t>(color & 0xFFFFFF);
  prop->size = std::max(size, 0);
  const QyGePoint2d p(point.x, point.y);
  // Four equal corners give a box without area. The marker's size is in pixels and is not part of
  // that box, so code that tests the box alone sees just the point.
  const QyGePoint2d corners[4] = {p, p, p, p};
  KeepHostUnit(SpaceData::kKindPermanentGrip, corners, prop);
}

void GraphUnitOpt::SelectLine(const QyGePoint2d& p1, const QyGePoint2d& p2) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  // The ends are passed on as start and end, not sorted into a minimum and maximum, because the
  // crossing test needs the direction. The clip boundary is not applied here.
  const QyGePoint3d l1 = ToLogic(p1.x, p1.y);
  const QyGePoint3d l2 = ToLogic(p2.x, p2.y);
  // A line unit has no payload: the drawer passes it by and the crossing test reads its box
  // and direction.
  SpaceData::stuGraphUnit* unit =
      NewUnit(l1.x, l1.y, l1.z, l2.x, l2.y, l2.z, true, displayParam->unitFlags);
  if (unit != nullptr) KeepWithProperty(unit, SpaceData::kKindLine, nullptr);
}

void GraphUnitOpt::BlockReference(QyGeMatrix3d transform, uint64_t entityHandle,
                                  uint64_t blockRecordHandle, bool flag, double minX, double minY,
                                  double minZ, double maxX, double maxY, double maxZ,
                                  const QyArray<QyGePoint3d>* clipBoundary, bool clipInverted) {
  if (viewData == nullptr || spaceData == nullptr || displayParam == nullptr) return;
  const QyGePoint3d lo = ToLogic(QyGePoint3d(minX, minY, minZ));
  const QyGePoint3d hi = ToLogic(QyGePoint3d(maxX, maxY, maxZ));
  SpaceData::stuGraphUnit* unit =
      NewUnit(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  // Allocated only once the unit exists, so a refused unit leaves no property or boundary copy
  // behind.
  stuBlockReferencePropery* prop = PoolNew<stuBlockReferencePropery>();
  prop->transform = transform;
  prop->blockRecordHandle = blockRecordHandle;
  prop->layer = displayParam->layer;
  prop->color = displayParam->color.value;
  prop->entityHandle = entityHandle;
  prop->flag = flag;
  // Inversion means nothing without a boundary, so a null boundary forces it to false whatever the
  // caller passed.
  prop->clipInverted = clipBoundary != nullptr && clipInverted;
  // The copy belongs to the property, so the caller's array may go away after the call.
  prop->clipBoundary = clipBoundary != nullptr ? new QyArray<QyGePoint3d>(*clipBoundary) : nullptr;
  KeepWithProperty(unit, SpaceData::kKindBlockReference, prop);
}

// --- Builder of a display handle ---

GraphUnitOptForSearchSpace::GraphUnitOptForSearchSpace(void* handle) : GraphUnitOpt(handle, true) {}

GraphUnitOptForSearchSpace::~GraphUnitOptForSearchSpace() = default;

// The constructor passes mode true, so AddGraphUnitData stores units in the space data and does
// not call this.
void GraphUnitOptForSearchSpace::OnAddGraphUnitData(SpaceData::stuGraphUnit*) {}
