#pragma once
// Spatial filters: the clip of a block reference, kept in the reference's extension dictionary
// under "ACAD_FILTER" / "SPATIAL". The filter holds one definition: the boundary in its own
// plane (normal and origin), the front and back clip planes, whether the boundary is shown
// (the filter's enabled flag), whether the clip is inverted and two matrices, the one into
// clip space first and the inverse of the block reference's transform second.
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"
#include "geometry/kit/OdGeMatrix3d.h"
#include "geometry/kit/OdGePoint2d.h"

struct OdGiClipBoundary {
  OdGeVector3d m_vNormal{0, 0, 0};
  OdGePoint3d m_ptPoint{0, 0, 0};
  OdGePoint2dArray m_Points;
  OdGeMatrix3d m_xToClipSpace;
  OdGeMatrix3d m_xInverseBlockRefXForm;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  bool m_bClippingFront = false;
  bool m_bClippingBack = false;
  bool m_bDrawBoundary = false;
  bool m_bClippingInverted = false;
};

#define ODDB_SPATIAL_FILTER_FIELDS(F, B, S, H) \
  S("AcDbFilter")                              \
  S("AcDbSpatialFilter")                       \
  H()
class OdDbSpatialFilter : public OdDbObject {
  ODRX_DECLARE_MEMBERS(OdDbSpatialFilter)
  ODDB_DECLARE_FIELDS(ODDB_SPATIAL_FILTER_FIELDS)
 public:
  void getDefinition(OdGiClipBoundary& definition) const { definition = m_definition; }
  // Replaces the definition. Checked, it refuses (eInvalidInput) a boundary of fewer than two
  // points and a value that is not finite, and the filter keeps what it had.
  void setDefinition(const OdGiClipBoundary& definition, bool checked = true);
  const OdGiClipBoundary& definition() const { return m_definition; }
  bool isEnabled() const { return m_definition.m_bDrawBoundary; }
  bool isInverted() const { return m_definition.m_bClippingInverted; }

 protected:
  friend struct OdDbSpatialFilterCodec;
  OdGiClipBoundary m_definition;
  // The reader's place among the 40 groups: front distance, then the two matrices.
  int m_read40 = 0;
  bool m_frontRead = false;
};
using OdDbSpatialFilterPtr = OdSmartPtr<OdDbSpatialFilter>;
