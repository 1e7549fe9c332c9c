#include "server/drawcore/KvDrawContainer.h"

// The container library is not part of this build yet: both roads answer that no file module
// can serve them, as the CAD API does when none is installed.
namespace Kv {

Qycore::ErrorStatus DrawReadContainer(const char* /*fileName*/, QyDbDatabase* /*database*/,
                                      void* /*contentOption*/) {
  return Qycore::eInvalidInput;
}

Qycore::ErrorStatus DrawSaveContainer(QyDbDatabase* /*database*/, const char* /*fileName*/,
                                      long /*contentHash*/, QyDbExtents* /*extents*/,
                                      bool /*displayData*/, void* /*contentOption*/) {
  return Qycore::eInvalidInput;
}

}  // namespace Kv
