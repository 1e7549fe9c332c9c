/*
 * Collects drawn units in a singly linked list threaded through their own resultNext and frees the
 * list in the destructor.
 */
#include "drawcore/output/CKvPrintGraphData.h"

CKvPrintGraphData::CKvPrintGraphData(void* displayHandle) : GraphUnitOpt(displayHandle, false) {
  SetBuildBuffers(true);
}

CKvPrintGraphData::~CKvPrintGraphData() {
  for (SpaceData::stuGraphUnit* unit = m_head; unit != nullptr;) {
    // The link lies inside the unit, so it is read before the unit is freed.
    SpaceData::stuGraphUnit* next = unit->resultNext;
    FreeGraphUnitNoPrvGraph(unit);
    unit = next;
  }
  m_head = nullptr;
  m_count = 0;
  m_handed = 0;
}

void CKvPrintGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  unit->resultNext = m_head;
  m_head = unit;
  ++m_count;
  ++m_handed;
}
