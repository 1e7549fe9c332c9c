#include "kernel/units/KvGraphUnitPattern.h"

#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"

bool KvGraphUnitPattern::BuildPattern(const SpaceData::stuPatternFillPropery* pattern,
                                      GraphUnitOpt* builder) {
  FreeVbo();
  KvGraphUnitBuild::Target target;
  if (pattern == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const double z = KvGraphUnitBuild::OriginZ(builder);
  for (const SpaceData::stuPatternFillLineProperyUnit* run = pattern->first; run != nullptr;
       run = run->next) {
    if (!KvGraphUnitBuild::AppendPairs(target, run, z, m_vbos)) break;
  }
  return !m_vbos.empty();
}
