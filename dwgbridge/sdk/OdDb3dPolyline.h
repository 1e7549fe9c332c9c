/*
 * Declares the 3d polyline entity from a field list and adds the closed state as a view of its
 * flags.
 */
#pragma once
// The kit's 3d polyline with vertex objects.
#include "dwgbridge/sdk/OdDbComplexEntity.h"

#define ODDB_3DPOLYLINE_FIELDS(F, B, S, H)                                   \
  S("AcDb3dPolyline")                                                        \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 8, false)           \
  F(75, Int16, int16_t, curveType, setCurveType, 0, true)
class OdDb3dPolyline : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDb3dPolyline)
  ODDB_DECLARE_FIELDS(ODDB_3DPOLYLINE_FIELDS)
 public:
  bool isClosed() const { return (m_polylineFlags & 1) != 0; }
  // Touches the lowest bit only, so the default flag 8 survives: a new polyline goes from 8 to 9
  // when closed and back to 8 when opened.
  void setClosed(bool closed) {
    m_polylineFlags = static_cast<int16_t>(closed ? m_polylineFlags | 1 : m_polylineFlags & ~1);
  }
};

using OdDb3dPolylinePtr = OdSmartPtr<OdDb3dPolyline>;
