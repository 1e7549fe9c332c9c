#include "cadapi/global/KvGlobalMisc.h"

#include <cstdlib>
#include <memory>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/draw/KvEntityDisplayDataControl.h"
#include "cadapi/global/KvGlobalMiscDetail.h"
#include "platform/win/KvFamily.h"

namespace Kv {

SpaceData::stuGraphUnit* GetEntityDisplayData(const QyDbEntity* entity) {
  const KvEntityDisplayDataControl* control = KvEntityDisplayDataControl::Of(entity);
  return control != nullptr ? control->GetDisplayData() : nullptr;
}

int IsHaveDisplayData(const QyDbEntity* entity) {
  return GetEntityDisplayData(entity) != nullptr ? 1 : 0;
}

void DeleteObejct(QyDbObject*& object) {
  if (object == nullptr) return;
  if (object->objectId().isNull())
    delete object;
  else
    object->close();
  object = nullptr;
}

// The server family has no DWG module: reading, writing and saving fail there.
bool oddbGetCustomSummaryInfo(const CString& path,
                              std::vector<std::pair<CString, CString>>& pairs) {
  if constexpr (kv::kServerFamily)
    return false;
  else
    return KvGlobalMiscDetail::GetCustomSummaryInfo(path, pairs);
}

bool oddbPutCustomSummaryInfo(const CString& path,
                              const std::vector<std::pair<CString, CString>>& pairs) {
  if constexpr (kv::kServerFamily)
    return false;
  else
    return KvGlobalMiscDetail::PutCustomSummaryInfo(path, pairs);
}

bool SavePartDwg(QyDbDatabase* database, const QyDbObjectIdArray& ids, const CString& path) {
  if constexpr (kv::kServerFamily)
    return false;
  else
    return KvGlobalMiscDetail::SavePartDwg(database, ids, path);
}

}  // namespace Kv
