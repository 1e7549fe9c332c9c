#include "plugins/sampleapp/CSearchTable2.h"

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KplDbgUtils.h"

bool CSearchTable2::Search(const QyGePoint3d& first, const QyGePoint3d& second,
                           sampleapp::TableRows& rows, const resbuf* filter) {
  KplDbgSelSet selection;
  selection.crossingSelect(KplDbgUtils::wcsToUcs(first, nullptr),
                           KplDbgUtils::wcsToUcs(second, nullptr), filter);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  if (ids.length() == 0) return false;
  selectedIds.setLogicalLength(0);
  for (int32_t i = 0; i < ids.length(); ++i) selectedIds.append(ids[i]);
  sampleapp::UsedEntitySet used;
  sampleapp::TableTextIds textIds;
  double key = 0.0;
  std::vector<sampleapp::RowLineCandidate> candidates;
  sampleapp::GatherRowLineCandidates(selectedIds, candidates);
  const sampleapp::RowLineFinder finder =
      [&candidates](sampleapp::RowLineMap& lines, sampleapp::UsedEntitySet& taken, double length) {
        return sampleapp::FindRowLines(lines, candidates, taken, length);
      };
  return sampleapp::FindTables(finder, rows, textIds, key, used);
}
