#pragma once
// The graph units of entities drawn once into a device context, outside any display's space
// data: world drawing hands them in, each going in front of those before it, and they are freed
// with the collector.
#include "kernel/builder/GraphUnitOpt.h"

class CKvPrintGraphData : public GraphUnitOpt {
 public:
  explicit CKvPrintGraphData(void* displayHandle);
  CKvPrintGraphData(const CKvPrintGraphData&) = delete;
  CKvPrintGraphData& operator=(const CKvPrintGraphData&) = delete;
  // Frees every collected unit.
  ~CKvPrintGraphData() override;

  void OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) override;
  // The last unit handed in, the others following through resultNext; null before any.
  SpaceData::stuGraphUnit* Head() const { return m_head; }
  // The units in the list, and the units handed in since the collector was made.
  int Count() const { return m_count; }
  int Handed() const { return m_handed; }

 private:
  SpaceData::stuGraphUnit* m_head = nullptr;
  int m_count = 0;
  int m_handed = 0;
};
