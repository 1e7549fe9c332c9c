#include "plugins/sampleapp/KvSelectionIds.h"

#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KvIdList.h"

namespace sampleapp {

std::vector<QyDbObjectId> TakeSelection(int32_t set[2]) {
  std::vector<QyDbObjectId> ids;
  int32_t count = 0;
  if (Kv::qyedSSLength(set, &count) == KvRb::kNormal) {
    for (int32_t i = 0; i < count; ++i) {
      int32_t name[2] = {0, 0};
      QyDbObjectId id;
      if (Kv::qyedSSName(set, i, name) == KvRb::kNormal &&
          Kv::qydbGetObjectId(id, name) == Qycore::eOk)
        ids.push_back(id);
    }
  }
  Kv::qyedSSFree(set);
  return ids;
}

}  // namespace sampleapp
