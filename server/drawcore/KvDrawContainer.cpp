#include "server/drawcore/KvDrawContainer.h"

#include "base/core/KvError.h"

#include "cadapi/draw/KvArxFileFiler.h"
#include "server/fileio/KvFileOpt.h"
#include "server/fileio/KvFileRead.h"

namespace {

// Container saves always take the compressed form with the fast settings and points with
// three coordinates.
constexpr int kFastCompression = 1;

}  // namespace

namespace Kv {

Qycore::ErrorStatus DrawReadContainer(const char* fileName, QyDbDatabase* database,
                                      void* contentOption) {
  return KvFileOpt::readFile(fileName, database,
                             static_cast<KvFileArxContentOption*>(contentOption));
}

Qycore::ErrorStatus DrawSaveContainer(QyDbDatabase* database, const char* fileName,
                                      long contentHash, QyDbExtents* extents, bool displayData,
                                      void* contentOption) {
  const Qycore::ErrorStatus status = KvFileOpt::saveAs(
      database, fileName, nullptr, kFastCompression, false, static_cast<int32_t>(contentHash),
      extents, displayData, static_cast<KvFileArxContentOption*>(contentOption));
  // A reason the writer left stays; otherwise the status says why.
  if (status != Qycore::eOk && ErrObj().Get().empty())
    ErrObj().Set2(KvFileOpt::SaveStatusText(status).c_str());
  return status;
}

}  // namespace Kv
