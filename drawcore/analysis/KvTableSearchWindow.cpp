// The reading of a table in a window of the drawing by column widths: the texts of the most
// common height, row by row from the top, into the columns their x falls in.
#include <algorithm>
#include <cmath>
#include <map>

#include "cadapi/editor/KplDbgRbList.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvTableSearch.h"
#include "drawcore/analysis/KvTableSearchImp.h"

namespace {

// A text joins a group whose height lies within this share of its own.
constexpr double kHeightShare = 0.2;

// The point whose y tells a text's row: the alignment point, or a multi-line text's location.
bool RowPoint(const QyDbEntity* entity, QyGePoint3d& point) {
  // TextCentre falls back on this point when a text has no extents, and ReadRow takes both a
  // text's y and its place from left to right from it.
  if (const QyDbText* text = QyDbText::cast(entity)) {
    point = text->alignmentPoint();
    return true;
  }
  if (const QyDbMText* text = QyDbMText::cast(entity)) {
    point = text->location();
    return true;
  }
  return false;
}

CString StringOf(const QyDbEntity* entity) {
  if (const QyDbText* text = QyDbText::cast(entity)) return CString(text->textStringConst());
  if (const QyDbMText* text = QyDbMText::cast(entity)) return text->contents();
  return CString();
}

// The column of the x, -1 left of x0 or at or beyond the last boundary.
int ColumnOf(double x, double x0, const std::vector<double>& widths) {
  // A column includes its left boundary but not its right one, so no x falls in two columns. With
  // x0 = 0 and widths 10 and 20, x = 10 gives column 1 and x = 30 gives -1.
  double left = x0;
  for (size_t k = 0; k < widths.size(); ++k) {
    const double right = left + widths[k];
    if (x >= left && x < right) return static_cast<int>(k);
    left = right;
  }
  return -1;
}

}  // namespace

bool KvTableSearchImp::TextCentre(const QyDbEntity* entity, QyGePoint3d& centre) {
  // The casts are tested first because other entities can have extents too and must still be
  // refused.
  if (QyDbText::cast(entity) == nullptr && QyDbMText::cast(entity) == nullptr) return false;
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) == Qycore::eOk) {
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    centre.set((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    return true;
  }
  return RowPoint(entity, centre);
}

bool KvTableSearchImp::TextHeight(const QyDbEntity* entity, double& height) {
  if (const QyDbText* text = QyDbText::cast(entity)) {
    height = text->height();
    return true;
  }
  if (const QyDbMText* text = QyDbMText::cast(entity)) {
    height = text->textHeight();
    return true;
  }
  return false;
}

bool KvTableSearchImp::GroupTextsByHeight(const QyArray<QyDbObjectId>& candidates,
                                          const QyGePoint3d& low, const QyGePoint3d& high,
                                          KvTableHeightGroup& chosen) {
  std::vector<KvTableHeightGroup> groups;
  for (const QyDbObjectId& id : candidates) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyGePoint3d centre;
    double height = 0;
    if (!TextCentre(entity.object(), centre) || !TextHeight(entity.object(), height)) continue;
    // A crossing selection also returns texts that merely reach into the window, so the centre
    // decides; a text centred on the border is left out.
    if (!(centre.x > low.x && centre.x < high.x && centre.y > low.y && centre.y < high.y)) continue;
    // The share is taken of the new text's height, not the group's, so the order of the candidates
    // counts: after a 10, a 12 joins (2 < 2.4), but after a 12, a 10 starts its own group (2 is
    // not below 2). A text of height 0 joins no group.
    auto group = std::find_if(groups.begin(), groups.end(), [height](const auto& g) {
      return std::fabs(g.height - height) < kHeightShare * height;
    });
    // The insertion can move the groups in memory, so the iterator is taken from its result.
    if (group == groups.end()) group = groups.insert(groups.end(), KvTableHeightGroup{height, {}});
    group->ids.push_back(id);
  }
  if (groups.empty()) return false;
  chosen = groups[0];
  for (const KvTableHeightGroup& group : groups)
    if (group.ids.size() > chosen.ids.size()) chosen = group;
  return true;
}

// The caller passes the same used set each time, and the texts taken for a row are added to it, so
// repeated calls work down the group until nothing is left. A true result with received false
// means that no text of this row reached a column; further rows may still follow.
bool KvTableSearchImp::ReadRow(const KvTableHeightGroup& group, std::set<QyDbObjectId>& used,
                               const std::vector<double>& widths, double x0, double tolerance,
                               std::vector<CString>& row, bool& received) {
  received = false;
  std::map<QyDbObjectId, double> lines;
  for (const QyDbObjectId& id : group.ids) {
    if (used.count(id) != 0) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyGePoint3d point;
    if (entity.openStatus() != Qycore::eOk || !RowPoint(entity.object(), point)) {
      // An entity that cannot be read counts as used, so later calls do not try it again.
      used.insert(id);
      continue;
    }
    lines.emplace(id, point.y);
  }
  if (lines.empty()) return false;
  double top = lines.begin()->second;
  for (const auto& [id, y] : lines) top = std::max(top, y);
  // The row's texts by the x of their reference points; of one x only the first stays.
  std::map<double, QyDbObjectId> members;
  // The set walks the ids in ascending order, so among texts with the same x the one with the
  // lowest id is kept.
  for (const QyDbObjectId& id : std::set<QyDbObjectId>(group.ids.begin(), group.ids.end())) {
    const auto line = lines.find(id);
    // With the top at 100 and a tolerance of 2.5, a text at 98 is in the row and one at 97.5 waits
    // for a later call. A tolerance of 0 admits not even the highest text, and the call returns
    // false.
    if (line == lines.end() || !(std::fabs(line->second - top) < tolerance)) continue;
    used.insert(id);
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyGePoint3d point;
    if (entity.openStatus() == Qycore::eOk && RowPoint(entity.object(), point))
      members.emplace(point.x, id);
  }
  if (members.empty()) return false;
  row.assign(widths.size(), CString());
  // The map is ordered by x, so texts that share a cell are joined from left to right.
  for (const auto& [x, id] : members) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    QyGePoint3d centre;
    if (entity.openStatus() != Qycore::eOk || !TextCentre(entity.object(), centre)) continue;
    // The column follows from the centre, although the row was found by the reference point.
    const int column = ColumnOf(centre.x, x0, widths);
    if (column < 0) continue;
    received = true;
    const CString text = StringOf(entity.object());
    CString& cell = row[column];
    cell = cell.IsEmpty() ? text : cell + L" " + text;
  }
  return true;
}

bool KvTableSearch::Do2(QyGePoint3d first, QyGePoint3d second, const std::vector<double>& widths,
                        std::vector<std::vector<CString>*>& rows) {
  KplDbgRbList filter(Kv::qyutBuildList(KvRb::kString2, L"TEXT,MTEXT", 0));
  // The corners may come in any order, but GroupTextsByHeight needs the lower x and y in the first
  // one, and the columns start at first.x.
  if (first.x > second.x) std::swap(first.x, second.x);
  if (first.y > second.y) std::swap(first.y, second.y);
  KplDbgSelSet selection;
  selection.crossingSelect(first, second, filter.head());
  QyArray<QyDbObjectId> candidates;
  selection.asArray(candidates);
  KvTableHeightGroup group;
  // Rows that the list held before the call count towards the result, here and at the end.
  if (!KvTableSearchImp::GroupTextsByHeight(candidates, first, second, group)) return !rows.empty();
  double tolerance = 0;
  for (const QyDbObjectId& id : group.ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    double height = 0;
    if (entity.openStatus() == Qycore::eOk) KvTableSearchImp::TextHeight(entity.object(), height);
    tolerance += height;
  }
  // The group's mean height is the row tolerance: heights of 2.5 and 3 give 2.75. The group has at
  // least one id here, so the divisor is not 0.
  tolerance /= static_cast<double>(group.ids.size());
  std::set<QyDbObjectId> used;
  std::vector<CString> row;
  bool received = false;
  while (KvTableSearchImp::ReadRow(group, used, widths, first.x, tolerance, row, received)) {
    // ReadRow refills the same vector on the next pass, so a heap copy is stored. Nothing here
    // deletes it; that falls to the holder of the list.
    if (received) rows.push_back(new std::vector<CString>(row));
  }
  return !rows.empty();
}
