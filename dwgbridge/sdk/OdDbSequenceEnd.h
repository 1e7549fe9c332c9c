#pragma once
// The end mark of a polyline's vertices or a block reference's attributes.
#include "dwgbridge/sdk/OdDbObject.h"

class OdDbSequenceEnd : public OdDbEntity {
  ODRX_DECLARE_MEMBERS(OdDbSequenceEnd)
};

using OdDbSequenceEndPtr = OdSmartPtr<OdDbSequenceEnd>;
