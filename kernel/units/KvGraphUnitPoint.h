#pragma once
// Kind 5: a line whose two ends coincide, kept as one point.
#include "kernel/core/KvKernelGeometry.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"

class GraphUnitOpt;

class KvGraphUnitPoint : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 5;

  explicit KvGraphUnitPoint(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // One point buffer of one vertex at the logic point; false when it cannot be stored.
  bool BuildPoint(const QyGePoint3d& logicPoint, GraphUnitOpt* builder);
};
