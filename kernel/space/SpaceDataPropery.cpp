// Release of property records, each with the size it was allocated with.
#include "kernel/space/SpaceDataPropery.h"

#include <cstddef>
#include <cstdlib>

#include "base/core/MemPoolAlloc.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/stuBlockReferencePropery.h"

// Frees the property record that hangs from a graph unit, choosing the steps by the kind held in
// the unit's flags. FreePropData hands the pointer and flags to FreePropDataEx, whose switch casts
// the pointer to that kind's record type and frees it there or through a helper. Arrays go first,
// then list nodes, then the record, because lengths and links are read from the memory being given
// up. Pooled memory is returned with its byte size, so the layout checks and size constants belong
// to the same contract. The vertex-buffer forms have two entry points of their own outside the
// switch.
static_assert(sizeof(SpaceData::stuGraphUnit) == 128);
// A block aligned to a cache line puts each unit's flags and result link in one line.
static_assert(offsetof(SpaceData::stuData, units) % 64 == 32);
// Units start 32 bytes into a line and are 128 bytes long, so this check on offsets holds for each
// unit of the block. Bytes 32 to 95 of a unit, for instance, share one line. The last byte of the
// pointer is tested, hence the minus 1, so a link that straddles two lines fails as well.
static_assert((offsetof(SpaceData::stuData, units) + offsetof(SpaceData::stuGraphUnit, flags)) /
                  64 ==
              (offsetof(SpaceData::stuData, units) + offsetof(SpaceData::stuGraphUnit, resultNext) +
               sizeof(void*) - 1) /
                  64);
static_assert(sizeof(SpaceData::stuShxTextPropery) == 16);
static_assert(sizeof(SpaceData::stuShxTextProperyUnit) == 32);
static_assert(sizeof(SpaceData::stuDashedLinePropery) == 16);
static_assert(sizeof(SpaceData::stuDashedLineProperyUnit) == 32);
static_assert(sizeof(SpaceData::stuDisperseCirclePropery) == 16);
static_assert(sizeof(SpaceData::stuQuarteredDisperseCirclePropery) == 40);
static_assert(sizeof(SpaceData::stuLinesPropery) == 16);
// Worked layout with 8-byte pointers: flag and count fill 8 bytes, the two arrays reach 24, the
// box 40, kind 44, padding 48 and the link 56. Moving or adding a field changes the number of
// bytes handed back to the pool.
static_assert(sizeof(SpaceData::stuLoopData) == 56);
static_assert(sizeof(SpaceData::stuSolidFillPropery) == 24);
static_assert(sizeof(SpaceData::stuPatternFillPropery) == 16);
static_assert(sizeof(SpaceData::stuPatternFillLineProperyUnit) == 32);
static_assert(sizeof(SpaceData::stuPlLineFillPropery) == 56);
static_assert(sizeof(SpaceData::stuPlArcFillPropery) == 88);
static_assert(sizeof(SpaceData::stuPlDashedLineFillPropery) == 32);
static_assert(sizeof(SpaceData::stuPlDashedLineFillProperyUnit) == 64);
static_assert(sizeof(SpaceData::stu3dOwnerDrawTypePropery) == 16);

// These constants come from sizeof, as do the sizes in PoolFree. Code that allocates with them
// therefore asks for the same number of bytes that the release gives back.
const uint32_t SpaceData::c_uiShxTextProperySize = sizeof(stuShxTextPropery);
const uint32_t SpaceData::c_uiShxTextProperyUnitSize = sizeof(stuShxTextProperyUnit);
const uint32_t SpaceData::c_uiDashedLineProperySize = sizeof(stuDashedLinePropery);
const uint32_t SpaceData::c_uiDashedLineProperyUnitSize = sizeof(stuDashedLineProperyUnit);
const uint32_t SpaceData::c_uiDisperseCircleProperySize = sizeof(stuDisperseCirclePropery);
// Chord runs of circles and arcs and the stretches of polylines use the dash run node, so their
// unit sizes are all taken from stuDashedLineProperyUnit.
const uint32_t SpaceData::c_uiDisperseCircleProperyUnitSize = sizeof(stuDashedLineProperyUnit);
const uint32_t SpaceData::c_uiDisperseArcProperySize = sizeof(stuDisperseArcPropery);
const uint32_t SpaceData::c_uiDisperseArcProperyUnitSize = sizeof(stuDashedLineProperyUnit);
const uint32_t SpaceData::c_uiQuarteredDisperseCircleProperySize =
    sizeof(stuQuarteredDisperseCirclePropery);
const uint32_t SpaceData::c_uiArcProperySize = sizeof(stuArcPropery);
const uint32_t SpaceData::c_uiLinesProperySize = sizeof(stuLinesPropery);
const uint32_t SpaceData::c_uiLinesProperyUnitSize = sizeof(stuDashedLineProperyUnit);
const uint32_t SpaceData::c_uiLoopDataSize = sizeof(stuLoopData);
const uint32_t SpaceData::c_uiSolidFillProperySize = sizeof(stuSolidFillPropery);
const uint32_t SpaceData::c_uiPatternFillProperySize = sizeof(stuPatternFillPropery);
const uint32_t SpaceData::c_uiPatternFillLineProperyUnitSize =
    sizeof(stuPatternFillLineProperyUnit);
const uint32_t SpaceData::c_uiPlLineFillProperySize = sizeof(stuPlLineFillPropery);
const uint32_t SpaceData::c_uiPlArcFillProperySize = sizeof(stuPlArcFillPropery);
const uint32_t SpaceData::c_uiPlDashedLineFillProperySize = sizeof(stuPlDashedLineFillPropery);
const uint32_t SpaceData::c_uiPlDashedLineFillProperyUnitSize =
    sizeof(stuPlDashedLineFillProperyUnit);
const uint32_t SpaceData::c_ui3dOwnerDrawTypeProperySize = sizeof(stu3dOwnerDrawTypePropery);
const uint32_t SpaceData::c_uiBlockReferenceProperySize = sizeof(stuBlockReferencePropery);

namespace {

// The size is computed from the pointer's static type, so the pointer must have the type the
// memory was allocated for: 5 values of uint32_t give back 20 bytes, 5 doubles 40. Null is
// accepted, which lets callers pass optional arrays unchecked.
template <class T>
void PoolFree(T* p, size_t count = 1) {
  if (p != nullptr) MemPoolAlloc::deallocate(p, sizeof(T) * count);
}

// A list of point runs: both arrays, then the node, run by run.
template <class Run>
void FreeRuns(Run* run) {
  while (run != nullptr) {
    // The link is saved first because the node that holds it is freed before the loop moves on.
    // The count is likewise read while the node is still alive.
    Run* next = run->next;
    PoolFree(run->x, run->count);
    PoolFree(run->y, run->count);
    PoolFree(run);
    run = next;
  }
}

void FreeLoops(SpaceData::stuLoopData* loop) {
  while (loop != nullptr) {
    SpaceData::stuLoopData* next = loop->next;
    PoolFree(loop->x, loop->count);
    PoolFree(loop->y, loop->count);
    PoolFree(loop);
    loop = next;
  }
}

// A run of vertices back onto its block's free list of that length.
template <class Line, class Triangle>
void FreeVboPlDashedLineFill(SpaceData::stuPlDashedLineFillVboPropery* prop) {
  // Line and Triangle must be the vertex types of the pools that the node's blocks came from,
  // since the block pointers are cast to pools of those types.
  if (prop == nullptr) return;
  SpaceData::stuPlDashedLineFillVboNode* node = prop->first;
  while (node != nullptr) {
    SpaceData::stuPlDashedLineFillVboNode* next = node->next;
    // A run with no vertices or no block has nothing to give back. Deallocate gets the address of
    // the run inside the node, so the node has to outlive both calls.
    if (node->triangles.count != 0 && node->triangles.block != nullptr)
      static_cast<KvVBO::SpaceDataVBOMemPool<Triangle>*>(node->triangles.block)
          ->Deallocate(&node->triangles);
    if (node->outline.count != 0 && node->outline.block != nullptr)
      static_cast<KvVBO::SpaceDataVBOMemPool<Line>*>(node->outline.block)
          ->Deallocate(&node->outline);
    // The index array comes from malloc and must not go to the pool; free accepts null.
    std::free(node->indices);
    PoolFree(node);
    node = next;
  }
  PoolFree(prop);
}

}  // namespace

void SpaceData::FreePropData(stuGraphUnit* unit) {
  if (unit == nullptr) return;
  // The kind is read from the flags here, so a caller that marks the unit free has to do that
  // after this call, or the record is not released. Clearing the pointer makes a second call
  // harmless, as the branches accept null.
  FreePropDataEx(unit->data, static_cast<int>(unit->flags));
  unit->data = nullptr;
}

void SpaceData::FreePropDataEx(void* data, int kindFlags) {
  // A new kind that owns a record needs its own case, since an unlisted kind releases nothing.
  switch (KindOf(static_cast<uint32_t>(kindFlags))) {
    case kKindFree:
    case kKindLine:
      return;
    case kKindShxText:
      if (auto* p = static_cast<stuShxTextPropery*>(data)) {
        FreeRuns(p->first);
        PoolFree(p);
      }
      return;
    case kKindDisperseCircle:
      if (auto* p = static_cast<stuDisperseCirclePropery*>(data)) {
        FreeRuns(p->first);
        PoolFree(p);
      }
      return;
    case kKindLines:
      if (auto* p = static_cast<stuLinesPropery*>(data)) {
        FreeRuns(p->first);
        PoolFree(p);
      }
      return;
    case kKindPatternFill:
      if (auto* p = static_cast<stuPatternFillPropery*>(data)) {
        FreeRuns(p->first);
        PoolFree(p);
      }
      return;
    case kKindQuarteredDisperseCircle:
      FreeQuarteredDisperseCircle(static_cast<stuQuarteredDisperseCirclePropery*>(data));
      return;
    case kKindArc:
      PoolFree(static_cast<stuArcPropery*>(data));
      return;
    case kKindDisperseArc:
      FreePropDataDisperseArc(static_cast<stuDisperseArcPropery*>(data));
      return;
    case kKindSolidFill:
      if (auto* p = static_cast<stuSolidFillPropery*>(data)) {
        FreeLoops(p->first);
        PoolFree(p);
      }
      return;
    case kKindDashedLine:
      FreePropDataDashedLine(static_cast<stuDashedLinePropery*>(data));
      return;
    case kKindPlLineFill:
      FreePropPlLineFill(static_cast<stuPlLineFillPropery*>(data));
      return;
    case kKindPlDashedLineFill:
      FreePlDashedLineFill(static_cast<stuPlDashedLineFillPropery*>(data));
      return;
    case kKindPlArcFill:
      FreePropPlArcFill(static_cast<stuPlArcFillPropery*>(data));
      return;
    case kKindGraphUnitObject:
      // The object is destroyed through its base class and not returned to the pool as a plain
      // record.
      delete static_cast<KvGraphUnitBase*>(data);
      return;
    case kKindOwner3d:
      PoolFree(static_cast<stu3dOwnerDrawTypePropery*>(data));
      return;
    case kKindImage:
    case kKindOle:
    case kKindOwnerDraw:
    case kKindPermanentGrip:
      // Four kinds share this record. It holds a vector and a destructor that passes `record` to
      // its `free` callback when both are set, so it must be deleted and not just handed back as
      // bytes.
      delete static_cast<stuHostDrawPropery*>(data);
      return;
    case kKindCurvePieces:
      delete static_cast<stuCurvePiecesPropery*>(data);
      return;
    case kKindGlyphOutlines:
      delete static_cast<stuGlyphOutlinesPropery*>(data);
      return;
    case kKindBlockReference:
      if (auto* p = static_cast<stuBlockReferencePropery*>(data)) {
        // The boundary is a separate object reached through the record, so it goes before the
        // record.
        delete p->clipBoundary;
        PoolFree(p);
      }
      return;
    default:
      return;
  }
}

void SpaceData::FreePropPlArcFill(stuPlArcFillPropery* prop) {
  if (prop == nullptr) return;
  PoolFree(prop->x, prop->count);
  PoolFree(prop->y, prop->count);
  // The tessellation is owned by the segment and may be null. The outline arrays hold doubles, so
  // their size differs from those of a straight segment with the same count.
  FreePropDataDisperseArc(prop->arc);
  PoolFree(prop);
}

void SpaceData::FreePropPlLineFill(stuPlLineFillPropery* prop) {
  if (prop == nullptr) return;
  PoolFree(prop->x, prop->count);
  PoolFree(prop->y, prop->count);
  PoolFree(prop);
}

void SpaceData::FreePropDataDisperseArc(stuDisperseArcPropery* prop) {
  if (prop == nullptr) return;
  FreeRuns(prop->first);
  PoolFree(prop);
}

void SpaceData::FreeQuarteredDisperseCircle(stuQuarteredDisperseCirclePropery* prop) {
  if (prop == nullptr) return;
  PoolFree(prop->dx, prop->count);
  PoolFree(prop->dy, prop->count);
  PoolFree(prop);
}

void SpaceData::FreePropDataDashedLine(stuDashedLinePropery* prop) {
  if (prop == nullptr) return;
  // Dashes and shape strokes are separate lists with different node types, and either may be
  // empty.
  FreeRuns(prop->first);
  FreeRuns(prop->firstText);
  PoolFree(prop);
}

void SpaceData::FreePlDashedLineFill(stuPlDashedLineFillPropery* prop) {
  if (prop == nullptr) return;
  FreeRuns(prop->first);
  FreeRuns(prop->shapes);
  PoolFree(prop);
}

void SpaceData::FreeProp2dPlDashedLineFill(stuPlDashedLineFillVboPropery* prop) {
  // The caller picks this or the 3D variant by the vertex type the buffers were filled with; the
  // record itself does not tell.
  FreeVboPlDashedLineFill<KvVBO::_kvV2F_C4B, KvVBO::_kvV2F_C4B_TRIANGLE>(prop);
}

void SpaceData::FreeProp3dPlDashedLineFill(stuPlDashedLineFillVboPropery* prop) {
  FreeVboPlDashedLineFill<KvVBO::_kvV3F_C4B, KvVBO::_kvV3F_C4B_TRIANGLE>(prop);
}
