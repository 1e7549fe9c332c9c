#pragma once
// The kit's trace: four corners, thickness and normal, the fields of the solid.
#include "dwgbridge/sdk/OdDbSolid.h"

class OdDbTrace : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbTrace)
  ODDB_DECLARE_FIELDS(ODDB_TRACE_FIELDS)
 public:
  void getPointAt(int index, OdGePoint3d& point) const;
  void setPointAt(int index, const OdGePoint3d& point);
};

using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
