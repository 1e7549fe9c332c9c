#pragma once
// The graph units one flash of a document's view draws: world drawing hands them in and they
// are freed with the collector, which lives for that one flash.
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"

class CKvTwinkleGraphData : public GraphUnitOpt {
 public:
  explicit CKvTwinkleGraphData(void* displayHandle);
  CKvTwinkleGraphData(const CKvTwinkleGraphData&) = delete;
  CKvTwinkleGraphData& operator=(const CKvTwinkleGraphData&) = delete;
  // Frees every collected unit.
  ~CKvTwinkleGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  // In the order drawn.
  std::vector<SpaceData::stuGraphUnit*>& Units() { return m_units; }

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
};
