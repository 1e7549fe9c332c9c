#pragma once
// Regions and arc-aligned texts of the kit. The kit has no solid modeler and lays no text out
// along arcs: it keeps what the file gives (the modeler data of a region, the text and arc of
// an arc-aligned text) and writes it back, and neither breaks up into simpler entities: their
// explode gives nothing.
#include "dwgbridge/sdk/OdDbObject.h"

#define ODDB_REGION_FIELDS(F, B, S, H) \
  S("AcDbModelerGeometry")             \
  F(70, Int16, int16_t, modelerFormatVersion, setModelerFormatVersion, 1, false)
class OdDbRegion : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbRegion)
  ODDB_DECLARE_FIELDS(ODDB_REGION_FIELDS)
 public:
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
};

#define ODDB_ARCALIGNEDTEXT_FIELDS(F, B, S, H)                         \
  S("AcDbArcAlignedText")                                              \
  F(1, String, OdString, textString, setTextString, OdString(), false) \
  F(10, Point3d, OdGePoint3d, center, setCenter, OdGePoint3d(), false) \
  F(40, Double, double, radius, setRadius, 1.0, false)                 \
  F(42, Double, double, textSize, setTextSize, 1.0, true)              \
  F(50, Angle, double, startAngle, setStartAngle, 0.0, false)          \
  F(51, Angle, double, endAngle, setEndAngle, 0.0, false)              \
  F(210, Vector3d, OdGeVector3d, normal, setNormal, OdGeVector3d(0, 0, 1), true)
class OdDbArcAlignedText : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbArcAlignedText)
  ODDB_DECLARE_FIELDS(ODDB_ARCALIGNEDTEXT_FIELDS)
 public:
  OdResult explode(OdRxObjectPtrArray& entitySet) const override;
};

using OdDbRegionPtr = OdSmartPtr<OdDbRegion>;
using OdDbArcAlignedTextPtr = OdSmartPtr<OdDbArcAlignedText>;
