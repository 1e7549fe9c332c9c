#pragma once
// The base of the vertex objects that polylines own.
#include "dwgbridge/sdk/OdDbObject.h"

class OdDbVertex : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbVertex)
 protected:
  OdDbVertex() = default;
};
