/*
 * Collects graph units as they are built and paints them together with an XOR pen. The object owns
 * its units: each stays in the list until Clear gives it back, and the destructor clears too.
 */
#include "drawcore/commands/TempDynDisplayMessageCommandGraphData.h"

#include "kernel/builder/GraphUnitDraw.h"
#include "kernel/view/KvViewData.h"

TempDynDisplayMessageCommandGraphData::TempDynDisplayMessageCommandGraphData(void* displayHandle)
    : GraphUnitOpt(displayHandle, false), KvTempDisplayObjectNoBuffer(displayHandle) {
  SetBuildBuffers(true);
}

TempDynDisplayMessageCommandGraphData::~TempDynDisplayMessageCommandGraphData() { Clear(); }

KV_IMPLEMENT_DYNAMIC(TempDynDisplayMessageCommandGraphData, KvTempDisplayObjectNoBuffer)

void TempDynDisplayMessageCommandGraphData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit == nullptr) return;
  // The list is this object's alone: no query chain runs through these units.
  unit->resultNext = nullptr;
  // Units added in the order A, B, C are held as C, B, A.
  m_units.insert(m_units.begin(), unit);
}

void TempDynDisplayMessageCommandGraphData::Clear() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
  // The pointers are dead after the loop, so the list is emptied with them and a second Clear
  // frees nothing twice.
  m_units.clear();
}

void TempDynDisplayMessageCommandGraphData::Draw(CDC* dc) {
  KvViewData* view = KvTempDisplayObjectNoBuffer::GetViewData();
  if (dc == nullptr || m_units.empty() || view == nullptr) return;
  // Drawing works on a copy of the list, so the order and length of m_units stay as they are.
  std::vector<SpaceData::stuGraphUnit*> units = m_units;
  GraphUnitDraw(units, *view, GetSpaceData()).XorDraw(dc, m_dash, 0);
}
