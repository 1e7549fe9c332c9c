#pragma once
// The drawing library's only road to the container library: reading a container file into a
// database and writing one from it. Kept apart so that the file module stays a thin forwarder.
#include "cadapi/runtime/QyDbTypes.h"

class QyDbDatabase;
class QyDbExtents;

namespace Kv {
// The container reader's status for the file, unchanged. The content option, when given, is the
// kernel's content option of the display the file's display data go to.
Qycore::ErrorStatus DrawReadContainer(const char* fileName, QyDbDatabase* database,
                                      void* contentOption);
// The container writer's status: always the compressed form with the fast settings and three
// coordinates per point. A failure the writer gave no reason for leaves the status's meaning
// in the error object.
Qycore::ErrorStatus DrawSaveContainer(QyDbDatabase* database, const char* fileName,
                                      long contentHash, QyDbExtents* extents, bool displayData,
                                      void* contentOption);
}  // namespace Kv
