#include "dwgbridge/sdk/OdDbViewport.h"

#include <cmath>

#define ODDB_CURRENT_CLASS OdDbViewport
ODDB_DEFINE_FIELDS(OdDbViewport, ODDB_VIEWPORT_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, 34, "VIEWPORT", OdDbViewport::fieldTable())

void OdDbViewport::setOn() {
  setStatusBit(kOffBit, false);
  if (m_viewportStatus == 0) m_viewportStatus = 1;
}

void OdDbViewport::setOff() {
  setStatusBit(kOffBit, true);
  m_viewportStatus = 0;
}

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  origin = m_ucsOrigin;
  xAxis = m_ucsXAxis;
  yAxis = m_ucsYAxis;
}

void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                          const OdGeVector3d& yAxis) {
  m_ucsOrigin = origin;
  m_ucsXAxis = xAxis;
  m_ucsYAxis = yAxis;
}

double OdDbViewport::customScale() const {
  return m_viewHeight > 0.0 && std::isfinite(m_viewHeight) ? m_height / m_viewHeight : 1.0;
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
  const bool finite = std::isfinite(m_width) && std::isfinite(m_height) &&
                      std::isfinite(m_centerPoint.x) && std::isfinite(m_centerPoint.y) &&
                      std::isfinite(m_centerPoint.z);
  if (!finite || !(m_width > 0.0) || !(m_height > 0.0)) return eInvalidInput;
  extents = OdGeExtents3d(
      OdGePoint3d(m_centerPoint.x - m_width / 2, m_centerPoint.y - m_height / 2, m_centerPoint.z),
      OdGePoint3d(m_centerPoint.x + m_width / 2, m_centerPoint.y + m_height / 2, m_centerPoint.z));
  return eOk;
}
