#pragma once
// Kind 9: the strokes of shape-font text, kept as line lists.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvGraphUnitShx : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 9;

  explicit KvGraphUnitShx(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // Consecutive points of every stroke run of at least 2 points; a run that cannot be
  // stored is skipped. True when at least one buffer was made.
  bool BuildShxText(const SpaceData::stuShxTextPropery* strokes, GraphUnitOpt* builder);
};
