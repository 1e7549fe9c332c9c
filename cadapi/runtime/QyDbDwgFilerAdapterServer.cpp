#include "cadapi/runtime/QyDbDwgFilerAdapter.h"

// The server's extended data is left alone, as whatever a filer does not keep.
Qycore::ErrorStatus QyDbDwgFilerAdapter::writeXdata(const std::map<CString, resbuf*>& /*map*/) {
  return Qycore::eOk;
}

Qycore::ErrorStatus QyDbDwgFilerAdapter::readXdata(std::map<CString, resbuf*>& /*map*/) {
  return Qycore::eOk;
}
