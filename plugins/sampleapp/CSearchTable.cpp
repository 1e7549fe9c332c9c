#include "plugins/sampleapp/CSearchTable.h"

#include <map>
#include <chrono>
#include <cstdio>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"

using sampleapp::TableRows;
using sampleapp::TableTextIds;

bool CSearchTable::Search(TableRows& rows, TableTextIds& ids) {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  QyDbDatabase* database = services != nullptr ? services->workingDatabase() : nullptr;
  if (database == nullptr) return false;
  const QyDbObjectId current = Kv::CurrentSpaceId(database);
  if (SearchSpace(current, rows, ids)) return true;
  if (KvDraw::IsRuningCommand(nullptr) == 0) return false;
  QyDbObjectId model;
  {
    QyDbSymbolTableRecordPointer<QyDbBlockTableRecord> record(_T("*Model_Space"), database,
                                                              QyDb::kForRead);
    if (record.openStatus() != Qycore::eOk) return false;
    model = record->objectId();
  }
  if (current == model) return false;
  QyDbLayoutManager* layouts = services->layoutManager();
  if (layouts == nullptr) return false;
  const QyDbObjectId layout = layouts->currentLayoutId();
  if (layouts->setCurrentLayout(_T("Model")) != Qycore::eOk) return false;
  SearchSpace(model, rows, ids);
  // A search shows nothing: the layout the user looked at is current again.
  layouts->setCurrentLayoutId(layout);
  return !rows.empty();
}

bool CSearchTable::SearchSpace(const QyDbObjectId& space, TableRows& rows, TableTextIds& ids) {
  sampleapp::UsedEntitySet used;
  // The space is walked once for the whole search; the used lines drop out at each call.
  std::vector<sampleapp::RowLineCandidate> candidates;
  const bool opened = sampleapp::GatherRowLineCandidates(space, candidates);
  const sampleapp::RowLineFinder finder = [&](sampleapp::RowLineMap& lines,
                                              sampleapp::UsedEntitySet& taken, double length) {
    return opened && sampleapp::FindRowLines(lines, candidates, taken, length);
  };
  std::map<double, TableRows> familyRows;
  std::map<double, TableTextIds> familyIds;
  for (;;) {
    TableRows passRows;
    TableTextIds passIds;
    double key = 0.0;
    if (!sampleapp::FindTables(finder, passRows, passIds, key, used)) break;
    key = sampleapp::RoundTenth(key);
    if (familyRows.count(key) != 0) continue;
    familyRows.emplace(key, std::move(passRows));
    familyIds.emplace(key, std::move(passIds));
  }
  if (!familyRows.empty()) {
    const TableRows& best = familyRows.rbegin()->second;
    const TableTextIds& bestIds = familyIds.rbegin()->second;
    rows.insert(rows.end(), best.begin(), best.end());
    ids.insert(ids.end(), bestIds.begin(), bestIds.end());
  }
  return !rows.empty();
}
