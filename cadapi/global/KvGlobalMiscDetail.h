#pragma once
// What the miscellaneous global functions' sources share: the DWG module's work is compiled from
// the desktop family's source only. Declared in both families, defined by the desktop family.
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/win/CString.h"

class QyDbDatabase;

namespace KvGlobalMiscDetail {
bool GetCustomSummaryInfo(const CString& path, std::vector<std::pair<CString, CString>>& pairs);
bool PutCustomSummaryInfo(const CString& path,
                          const std::vector<std::pair<CString, CString>>& pairs);
bool SavePartDwg(QyDbDatabase* database, const QyDbObjectIdArray& ids, const CString& path);
}  // namespace KvGlobalMiscDetail
