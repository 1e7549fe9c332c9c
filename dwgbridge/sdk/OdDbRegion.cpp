/*
 * Builds the field tables and class registrations of both entities from the header's field lists,
 * with no codec of their own, and implements explode as a success that leaves the caller's array
 * untouched.
 */
#include "dwgbridge/sdk/OdDbRegion.h"

#include "dwgbridge/sdk/OdDxfCodec.h"

#define ODDB_CURRENT_CLASS OdDbRegion
ODDB_DEFINE_FIELDS(OdDbRegion, ODDB_REGION_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbRegion, OdDbEntity, 37, "REGION", OdDbRegion::fieldTable())

#define ODDB_CURRENT_CLASS OdDbArcAlignedText
ODDB_DEFINE_FIELDS(OdDbArcAlignedText, ODDB_ARCALIGNEDTEXT_FIELDS, nullptr, nullptr)
#undef ODDB_CURRENT_CLASS
ODRX_DEFINE_MEMBERS(OdDbArcAlignedText, OdDbEntity, 0, "ARCALIGNEDTEXT",
                    OdDbArcAlignedText::fieldTable())

OdResult OdDbRegion::explode(OdRxObjectPtrArray&) const { return eOk; }

OdResult OdDbArcAlignedText::explode(OdRxObjectPtrArray&) const { return eOk; }
