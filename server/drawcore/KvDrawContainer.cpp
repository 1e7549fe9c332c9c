#include "server/drawcore/KvDrawContainer.h"

#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"

namespace Kv {

Qycore::ErrorStatus DrawReadContainer(const char* fileName, QyDbDatabase* database,
                                      void* contentOption) {
  return KvFileOpt::readFile(fileName, database, static_cast<KvFileContentOption*>(contentOption));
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
