/*
 * Fills the buffer list for a wide polyline's arc segment, first with the chord runs and then with
 * the triangles of its area. The build is all or nothing: a failure at either step frees what was
 * already stored.
 */
#include "kernel/units/KvPlArcFill.h"

#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"

bool KvPlArcFill::BuildPlArcFill(const SpaceData::stuPlArcFillPropery* fill, double z,
                                 GraphUnitOpt* builder) {
  FreeVbo();
  KvGraphUnitBuild::Target target;
  if (fill == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  // A fill without arc data is accepted and gets its area alone.
  if (fill->arc != nullptr) {
    for (const SpaceData::stuDashedLineProperyUnit* run = fill->arc->first; run != nullptr;
         run = run->next) {
      if (!KvGraphUnitBuild::AppendRun(target, run, z, m_vbos)) {
        FreeVbo();
        return false;
      }
    }
  }
  if (!KvGraphUnitBuild::TriangulateToVbo(fill->x, fill->y, fill->count, z, target, m_vbos)) {
    FreeVbo();
    return false;
  }
  return true;
}
