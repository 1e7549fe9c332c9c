/*
 * Declares the 2d polyline entity from one field list, which names each field's group code, type,
 * accessors and default, and adds helpers that read or change parts of those fields.
 */
#pragma once
// The kit's 2d polyline with vertex objects.
#include "dwgbridge/sdk/OdDbComplexEntity.h"

#define ODDB_2DPOLYLINE_FIELDS(F, B, S, H)                                   \
  S("AcDb2dPolyline")                                                        \
  H()                                                                        \
  F(10, Point3d, OdGePoint3d, basePoint, setBasePoint, OdGePoint3d(), false) \
  F(39, Double, double, thickness, setThickness, 0.0, true)                  \
  F(70, Int16, int16_t, polylineFlags, setPolylineFlags, 0, true)            \
  F(40, Double, double, defaultStartWidth, setDefaultStartWidth, 0.0, true)  \
  F(41, Double, double, defaultEndWidth, setDefaultEndWidth, 0.0, true)      \
  F(75, Int16, int16_t, curveType, setCurveType, 0, true)                    \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDb2dPolyline : public OdDbComplexEntity {
  ODRX_DECLARE_MEMBERS(OdDb2dPolyline)
  ODDB_DECLARE_FIELDS(ODDB_2DPOLYLINE_FIELDS)
 public:
  bool isClosed() const { return (m_polylineFlags & 1) != 0; }
  // Changes only the lowest flag bit and keeps the others: flags 4 become 5 when closed and 4
  // again when opened.
  void setClosed(bool closed) {
    m_polylineFlags = static_cast<int16_t>(closed ? m_polylineFlags | 1 : m_polylineFlags & ~1);
  }
  // The elevation has no field of its own: it is the z of the base point, so setBasePoint()
  // replaces it too.
  double elevation() const { return m_basePoint.z; }
  void setElevation(double elevation) { m_basePoint.z = elevation; }
  OdDb::Poly2dType polyType() const;
};

using OdDb2dPolylinePtr = OdSmartPtr<OdDb2dPolyline>;
