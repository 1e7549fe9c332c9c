#include "kernel/units/KvGraphUnitShx.h"

#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"

bool KvGraphUnitShx::BuildShxText(const SpaceData::stuShxTextPropery* strokes,
                                  GraphUnitOpt* builder) {
  FreeVbo();
  KvGraphUnitBuild::Target target;
  if (strokes == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const double z = KvGraphUnitBuild::OriginZ(builder);
  for (const SpaceData::stuShxTextProperyUnit* run = strokes->first; run != nullptr;
       run = run->next) {
    if (run->count >= 2) KvGraphUnitBuild::AppendRun(target, run, z, m_vbos);
  }
  return !m_vbos.empty();
}
