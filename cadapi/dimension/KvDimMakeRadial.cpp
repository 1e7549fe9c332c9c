// The radial and diametric geometry of the dimension block builder: the layout reads the
// builder's variables and appends through the builder's emitters. A radial build is never a
// drag: it sees status 0 and value 0.
#include "cadapi/dimension/KvDimBuilderHost.h"
#include "cadapi/dimension/KvDimRadialLayout.h"
#include "cadapi/dimension/MakeDimensions.h"

int MakeDimensions::MakeRadial() {
  if (m_data == nullptr) return 0;
  KvDimBuilderHost host(*this);
  return LayoutRadialDimension(*m_data, DimGeometryVarsFrom(m_table), host);
}
