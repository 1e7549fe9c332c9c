/*
 * Builds the buffers of a straight wide polyline segment: its centre line, then the triangles of
 * its outline. The area is required and the centre line is not, so a failed triangulation empties
 * the object.
 */
#include "kernel/units/KvPlLineFill.h"

#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"

bool KvPlLineFill::BuildPlLineFill(const SpaceData::stuPlLineFillPropery* fill, double z,
                                   GraphUnitOpt* builder) {
  FreeVbo();
  KvGraphUnitBuild::Target target;
  if (fill == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  constexpr uint32_t kAbsent = SpaceData::c_uiInvalidCoordinateValue;
  // One absent coordinate is enough to leave out the centre line; the area is still built.
  if (fill->x1 != kAbsent && fill->y1 != kAbsent && fill->x2 != kAbsent && fill->y2 != kAbsent) {
    const KvGraphUnitBuild::Segment centre{double(fill->x1), double(fill->y1), z,
                                           double(fill->x2), double(fill->y2), z};
    KvGraphUnitBuild::AppendLineSegments(
        target, 1, [&](uint64_t) { return centre; }, m_vbos);
  }
  // The outline's coordinates are logic coordinates, read as unsigned.
  const auto* xs = reinterpret_cast<const uint32_t*>(fill->x);
  const auto* ys = reinterpret_cast<const uint32_t*>(fill->y);
  // Collected apart and moved over only on success, behind the centre line.
  KvVboList triangles;
  if (!KvGraphUnitBuild::TriangulateToVbo(xs, ys, fill->count, z, target, triangles)) {
    FreeVbo();
    return false;
  }
  m_vbos.splice(m_vbos.end(), triangles);
  return true;
}
