/*
 * Passes a vertex's xdata from the kit through the resbuf conversion; no data and a kit error both
 * come out as null.
 */
#include "dwgbridge/values/KvVertexXData.h"

#include "dwgbridge/values/KvResBufConvert.h"
#include "platform/win/Debug.h"

resbuf* KvVertexXDataOd2Qy(const OdDbEntity* vertex, QyDbDatabase* target) {
  try {
    OdResBufPtr xdata = vertex->xData();
    if (xdata.isNull()) return nullptr;
    return OdResBuf2QyResBuf(xdata.get(), target);
  } catch (const OdError&) {
    OutputDebugString(_T("Error pOdXRec->rbChain()"));
    return nullptr;
  }
}
