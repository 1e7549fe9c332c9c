// The desktop family's part of the miscellaneous global functions: the DWG module's summary
// information and partial saves, the mouse message test and the API's icon.
#include "cadapi/global/KvGlobalMisc.h"

#include <cstdlib>
#include <memory>

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvArxResources.h"
#include "cadapi/global/KvGlobalMiscDetail.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/WinMessage.h"

namespace {
HICON s_kvIcon = nullptr;
// The version the API saves drawings in.
constexpr QyDb::QyDbDwgVersion kSaveVersion = static_cast<QyDb::QyDbDwgVersion>(23);
}  // namespace

namespace KvGlobalMiscDetail {

bool GetCustomSummaryInfo(const CString& path, std::vector<std::pair<CString, CString>>& pairs) {
  const CString file(path);
  IOdbdNew2::AtuoLoadOdbd();
  COdDbOptNew2 module;
  if (!module.IsValid()) return false;
  KvSummaryCells cells;
  for (const auto& pair : pairs) cells.emplace_back(pair.first.GetString(), nullptr);
  const bool read = module.getCustomSummaryInfo(file.GetString(), cells);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The module allocates each value it fills in with malloc.
    if (read && cells[i].second != nullptr) pairs[i].second = cells[i].second;
    std::free(cells[i].second);
  }
  return read;
}

bool PutCustomSummaryInfo(const CString& path,
                          const std::vector<std::pair<CString, CString>>& pairs) {
  const CString file(path);
  IOdbdNew2::AtuoLoadOdbd();
  COdDbOptNew2 module;
  if (!module.IsValid()) return false;
  KvSummaryPairs cells;
  for (const auto& pair : pairs)
    cells.emplace_back(pair.first.GetString(), pair.second.GetString());
  return module.setCustomSummaryInfo(file.GetString(), cells);
}

bool SavePartDwg(QyDbDatabase* database, const QyDbObjectIdArray& ids, const CString& path) {
  if (database == nullptr) return false;
  IOdbdNew2::AtuoLoadOdbd();
  COdDbOptNew2 module;
  if (!module.IsValid()) return false;
  QyDbDatabase* part = nullptr;
  const Qycore::ErrorStatus copied =
      database->wblock(part, ids, QyGePoint3d::kOrigin, nullptr, false);
  std::unique_ptr<QyDbDatabase> owned(part);
  if (copied != Qycore::eOk || part == nullptr) return false;
  return module.saveAs(part, CString(path).GetString(), nullptr, nullptr, kSaveVersion,
                       QyDb::kSaveDwg, nullptr, nullptr) == Qycore::eOk;
}

}  // namespace KvGlobalMiscDetail

namespace Kv {

bool IsMouseMessage() {
  MSG msg;
  return PeekMessage(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE) != FALSE;
}

HICON GetKvIcon() { return s_kvIcon; }

void LoadKvIcon() { s_kvIcon = LoadIcon(ArxModuleInstance(), MAKEINTRESOURCE(kKvIconResource)); }

}  // namespace Kv
