#pragma once
// Kind 3: an arc segment of a wide polyline: the chords of its arcs and its filled area.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvPlArcFill : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 3;

  explicit KvPlArcFill(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // False (the object emptied) when a chord run cannot be stored or the area cannot be
  // triangulated.
  bool BuildPlArcFill(const SpaceData::stuPlArcFillPropery* fill, double z, GraphUnitOpt* builder);
};
