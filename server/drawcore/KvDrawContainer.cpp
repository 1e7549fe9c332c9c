#include "server/drawcore/KvDrawContainer.h"

#include "server/fileio/KvFileOpt.h"

namespace Kv {

// The container reader is not part of this build yet: a read answers that no file module can
// serve it, as the CAD API does when none is installed.
Qycore::ErrorStatus DrawReadContainer(const char* /*fileName*/, QyDbDatabase* /*database*/,
                                      void* /*contentOption*/) {
  return Qycore::eInvalidInput;
}

Qycore::ErrorStatus DrawSaveContainer(QyDbDatabase* database, const char* fileName,
                                      long contentHash, QyDbExtents* extents, bool displayData,
                                      void* contentOption) {
  // No second text, compression mode 1, three coordinates per point.
  return KvFileOpt::saveAs(database, fileName, nullptr, 1, false, static_cast<int32_t>(contentHash),
                           extents, displayData,
                           static_cast<KvFileArxContentOption*>(contentOption));
}

}  // namespace Kv
