#pragma once
// The base of the kit's curve entities.
#include <vector>

#include "dwgbridge/sdk/OdDbObject.h"

using OdGePoint3dArray = std::vector<OdGePoint3d>;
using OdGeVector3dArray = std::vector<OdGeVector3d>;

class OdDbCurve : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbCurve)
 protected:
  OdDbCurve() = default;
};

using OdDbCurvePtr = OdSmartPtr<OdDbCurve>;
