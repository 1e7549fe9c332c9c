/*
 * Registers the class without a factory and gives the optional operations their defaults: the two
 * actions return eNotSupported, the position queries return false, and haltAtClassBoundries
 * ignores its argument.
 */
#include "cadapi/runtime/QyDbDxfFiler.h"

#include "cadapi/runtime/QyRxClass.h"

QYRX_DEFINE_MEMBERS(QyDbDxfFiler, QyRxObject, nullptr)

Qycore::ErrorStatus QyDbDxfFiler::pushBackItem() { return Qycore::eNotSupported; }
Qycore::ErrorStatus QyDbDxfFiler::writeEmbeddedObjectStart() { return Qycore::eNotSupported; }
bool QyDbDxfFiler::atEOF() { return false; }
bool QyDbDxfFiler::atSubclassData(const TCHAR*) { return false; }
bool QyDbDxfFiler::atExtendedData() { return false; }
bool QyDbDxfFiler::atEndOfObject() { return false; }
bool QyDbDxfFiler::atEmbeddedObjectStart() { return false; }
void QyDbDxfFiler::haltAtClassBoundries(bool) {}
