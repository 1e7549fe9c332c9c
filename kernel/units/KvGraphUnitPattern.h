#pragma once
// Kind 8: the lines of a hatch pattern, kept as line lists.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvGraphUnitPattern : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 8;

  explicit KvGraphUnitPattern(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // One set of buffers per run of pattern lines (pairs of points); the walk stops at a run
  // that cannot be stored. True when at least one buffer was made.
  bool BuildPattern(const SpaceData::stuPatternFillPropery* pattern, GraphUnitOpt* builder);
};
