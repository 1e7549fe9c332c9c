/*
 * Turns curve collection on at construction, takes over each non-null unit it is handed, and frees
 * them all in the destructor.
 */
#include "drawcore/commands/KvDrawTextToCurveData.h"

KvDrawTextToCurveData::KvDrawTextToCurveData(void* displayHandle)
    : GraphUnitOpt(displayHandle, false) {
  SetCollectCurves(true);
}

KvDrawTextToCurveData::~KvDrawTextToCurveData() {
  for (SpaceData::stuGraphUnit* unit : m_units) FreeGraphUnitNoPrvGraph(unit);
}

void KvDrawTextToCurveData::OnAddGraphUnitData(SpaceData::stuGraphUnit* unit) {
  if (unit != nullptr) m_units.insert(m_units.begin(), unit);
}
