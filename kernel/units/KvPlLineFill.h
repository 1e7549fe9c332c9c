#pragma once
// Kind 4: a straight segment of a wide polyline: its centre line and its filled outline.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvPlLineFill : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 4;

  explicit KvPlLineFill(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // A centre line unless one of its coordinates is absent, then the outline's triangles;
  // false (the object emptied) when the outline cannot be triangulated or stored.
  bool BuildPlLineFill(const SpaceData::stuPlLineFillPropery* fill, double z,
                       GraphUnitOpt* builder);
};
