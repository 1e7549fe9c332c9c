#pragma once
// The collector a text draws itself into when it is to become curves: a builder of pool units
// that asks for the curves of glyphs and keeps every unit it is handed at the head of its list,
// so the list runs from the last unit drawn to the first. The units are freed with the
// collector.
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"

class KvDrawTextToCurveData : public GraphUnitOpt {
 public:
  explicit KvDrawTextToCurveData(void* displayHandle);
  KvDrawTextToCurveData(const KvDrawTextToCurveData&) = delete;
  KvDrawTextToCurveData& operator=(const KvDrawTextToCurveData&) = delete;
  ~KvDrawTextToCurveData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;

  // Newest first.
  const std::vector<SpaceData::stuGraphUnit*>& Units() const { return m_units; }

 private:
  std::vector<SpaceData::stuGraphUnit*> m_units;
};
