/*
 * Turns a crossing window between two world points into object ids. The overload taking an entity
 * type wraps it in a one-item filter and calls the other, which converts the corners, runs the
 * selection and leaves reading and freeing the set to TakeSelection.
 */
#include "plugins/sampleapp/KvSelectionIds.h"

#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "plugins/sampleapp/KvWorkingDatabase.h"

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
  // Freed also when the length could not be read, so the caller must not use the set again either
  // way.
  Kv::qyedSSFree(set);
  return ids;
}

bool SelectCrossing(const QyGePoint3d& first, const QyGePoint3d& second, const TCHAR* type,
                    QyArray<QyDbObjectId>& ids) {
  resbuf* filter = Kv::qyutBuildList(KvRb::kString2, type, 0);
  const bool found = SelectCrossing(first, second, filter, ids);
  Kv::qyutRelRb(filter);
  return found;
}

bool SelectCrossing(const QyGePoint3d& first, const QyGePoint3d& second, const resbuf* filter,
                    QyArray<QyDbObjectId>& ids) {
  QyDbDatabase* database = WorkingDatabase();
  if (database == nullptr) return false;
  // The selection takes its corners in the user's coordinates.
  const QyGePoint3d a = KplDbgUtils::wcsToUcs(first, database);
  const QyGePoint3d b = KplDbgUtils::wcsToUcs(second, database);
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_C"), &a, &b, filter, set) != KvRb::kNormal) return false;
  for (const QyDbObjectId& id : TakeSelection(set)) ids.append(id);
  // The array is not cleared here, so the length also counts ids it held on entry.
  return ids.length() > 0;
}

}  // namespace sampleapp
