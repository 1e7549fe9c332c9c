// The angular geometry of the dimension block builder (two-line and three-point angular
// dimensions): the layout reads the builder's variables and drag status and appends through
// the builder's emitters.
#include "cadapi/dimension/KvDimAngularLayout.h"
#include "cadapi/dimension/KvDimBuilderHost.h"
#include "cadapi/dimension/MakeDimensions.h"
#include "cadapi/runtime/ArxData.h"

int MakeDimensions::MakeAngular() {
  if (m_data == nullptr) return 0;
  // A grip edit's drag status belongs to the builder for this build; its value to the record.
  m_dragMode = ArxData::Get().dimDragStatusFirst;
  KvDimBuilderHost host(*this);
  return LayoutAngularDimension(*m_data, DimGeometryVarsFrom(m_table), m_dragMode,
                                ArxData::Get().dimDragStatusSecond, host);
}
