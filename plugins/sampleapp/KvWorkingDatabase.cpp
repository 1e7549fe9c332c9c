/*
 * Asks the host services anew on each call and stores nothing, so callers see a change of working
 * database.
 */
#include "plugins/sampleapp/KvWorkingDatabase.h"

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"

namespace sampleapp {

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace sampleapp
