#pragma once
// The extended data of a kit vertex, as a CAD API list the caller frees; null when it has
// none. A failed fetch is reported ("Error pOdXRec->rbChain()") and gives null.
#include "cadapi/runtime/KvResbufNode.h"
#include "dwgbridge/sdk/OdDbObject.h"

class QyDbDatabase;

resbuf* KvVertexXDataOd2Qy(const OdDbEntity* vertex, QyDbDatabase* target);
