#pragma once
// Kind 2: solid fills, kept as triangle lists, or as closed outlines where a loop group
// cannot be triangulated.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvGraphUnitSolid : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 2;
  // Loops with this many points or more are drawn as outlines.
  static constexpr uint32_t kMaxTriangulatedLoop = 2000;

  explicit KvGraphUnitSolid(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // The loop chain in document coordinates: each outer loop (type 0) with the holes (type 1)
  // that follow it; true when at least one buffer was made.
  bool BuildSolidFill(const SpaceData::stuLoopData* loops, GraphUnitOpt* builder);
};
