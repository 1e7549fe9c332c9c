#pragma once
// An object's DXF group list: its fields as result buffers in the order of its field table,
// each subclass opened by its 100 group, and the write-back that sets the fields from such a
// list (fields that name a record by its name are not in it). The write-back checks no more than
// the file reader does, except that a name is refused (eInvalidName, nothing set) when symbol names
// refuse it.
#include "dwgbridge/sdk/OdDbObject.h"

// Null for a class without a field table.
OdResBufPtr oddbEntGet(const OdDbObject* object);
// Groups of codes the class's subclass does not have are ignored.
void oddbEntMod(OdDbObject* object, const OdResBuf* groups);
