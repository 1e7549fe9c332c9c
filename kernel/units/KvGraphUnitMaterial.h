#pragma once
// Kind 6: made only when display data is read from a file; it holds the buffers read with it.
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"

class KvGraphUnitMaterial : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 6;

  explicit KvGraphUnitMaterial(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }
};
