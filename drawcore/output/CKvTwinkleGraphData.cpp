#include "drawcore/output/CKvTwinkleGraphData.h"

CKvTwinkleGraphData::CKvTwinkleGraphData(void* displayHandle) : GraphUnitOpt(displayHandle, false) {
  SetBuildBuffers(true);
}

CKvTwinkleGraphData::~CKvTwinkleGraphData() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
}

void CKvTwinkleGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  // The list is this collector's alone: no query chain runs through these units.
  unit->resultNext = nullptr;
  m_units.push_back(unit);
}
