/*
 * Picks out of loose drawing lines those that frame one table. Lines are first reduced to
 * candidates with rounded measures, then grouped by length and left end, and the best stack
 * becomes the row lines; FindColumnLines then selects in the drawing the vertical lines that cross
 * a given row line. Chosen lines enter the caller's used set, so repeated calls with the same set
 * move on to other tables. The result maps are added to and not cleared here, and the return value
 * only tells whether they hold anything, so callers must pass them in empty.
 */
#include "plugins/sampleapp/KvTableLines.h"

#include <clocale>
#include <cmath>
#include <cwchar>
#include <locale.h>
#include <utility>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

// Rounded length to its candidates in candidate order.
using LengthGroups = std::map<double, std::vector<const RowLineCandidate*>>;

void AddCandidate(const QyDbObjectId& id, std::vector<RowLineCandidate>& lines) {
  QyDbObjectPointer<QyDbLine> line(id, QyDb::kForRead);
  if (line.openStatus() != Qycore::eOk || line->visibility() == QyDb::kInvisible) return;
  QyGePoint3d start, end;
  if (line->getStartPoint(start) != Qycore::eOk || line->getEndPoint(end) != Qycore::eOk) return;
  // After the swap start is the left end, so lines drawn in either direction get the same x key.
  if (start.x > end.x) std::swap(start, end);
  if (!(std::fabs(start.y - end.y) < 1e-5)) return;
  lines.push_back(RowLineCandidate{id, RoundTenth(start.distanceTo(end)), RoundTenth(start.x),
                                   RoundTenth(start.y)});
}

// The lines of the longest length group that has at least three lines at one left x.
bool ChooseRows(const LengthGroups& groups, RowLineMap& rows, UsedEntitySet& used) {
  // Groups are tried from the longest down. With two lines of length 180 and five of 120, all at
  // left x 10, the 180 group cannot fill a stack of three, so the 120 group is taken.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
    if (group->second.size() < 2) continue;
    std::map<double, std::map<double, QyDbObjectId>> byX;
    // Lines with the same rounded y count once towards the three, since emplace keeps the first of
    // them.
    for (const RowLineCandidate* line : group->second) byX[line->x].emplace(line->y, line->id);
    const std::map<double, QyDbObjectId>* chosen = nullptr;
    for (const auto& [x, lines] : byX) {
      // The strict comparison leaves a tie with the leftmost stack. The other stacks stay unused,
      // so a later call can still find them.
      if (chosen == nullptr || lines.size() > chosen->size()) chosen = &lines;
    }
    if (chosen == nullptr || chosen->size() < 3) continue;
    for (const auto& [y, id] : *chosen) {
      rows.emplace(y, id);
      used.insert(id);
    }
    break;
  }
  return !rows.empty();
}

}  // namespace

// Going through text gives one double for all values that print alike: 9.96 and 10.04 both become
// 10.0 and so share a map key. If the writing fails, the value comes back unrounded.
double RoundTenth(double value) {
  // The C locale's decimal point, whatever locale the host set for the process.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  // uselocale changes the calling thread only, and the earlier locale has to be put back before
  // returning. When no C locale could be made, writing and reading both use the current one and so
  // still agree.
  const locale_t previous = c != nullptr ? uselocale(c) : static_cast<locale_t>(nullptr);
  // The largest double takes 312 characters in this format with its sign, so the buffer holds any
  // finite value.
  wchar_t text[400];
  const int written = swprintf(text, sizeof(text) / sizeof(text[0]), L"%.1lf", value);
  const double rounded = written > 0 ? wcstod(text, nullptr) : value;
  if (previous != nullptr) uselocale(previous);
  return rounded;
}

bool GatherRowLineCandidates(const QyDbObjectId& space, std::vector<RowLineCandidate>& lines) {
  QyDbObjectPointer<QyDbBlockTableRecord> record(space, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  QyDbBlockTableRecordIterator* iterator = nullptr;
  if (record->newIterator(iterator, true, true) != Qycore::eOk || iterator == nullptr) return false;
  for (; !iterator->done(); iterator->step(true, true)) {
    QyDbObjectId id;
    if (iterator->getEntityId(id) == Qycore::eOk) AddCandidate(id, lines);
  }
  delete iterator;
  return true;
}

void GatherRowLineCandidates(const QyArray<QyDbObjectId>& selected,
                             std::vector<RowLineCandidate>& lines) {
  for (int32_t i = 0; i < selected.length(); ++i) AddCandidate(selected[i], lines);
}

bool FindRowLines(RowLineMap& rows, const std::vector<RowLineCandidate>& lines, UsedEntitySet& used,
                  double length) {
  // The groups hold pointers into the candidate vector, which must therefore stay unchanged until
  // ChooseRows has returned.
  LengthGroups groups;
  for (const RowLineCandidate& line : lines) {
    if (used.count(line.id) != 0) continue;
    // The caller's length is compared as given: a measured length need not be a tenth.
    if (length > 0 && !(std::fabs(line.length - length) < 1e-5)) continue;
    groups[line.length].push_back(&line);
  }
  return ChooseRows(groups, rows, used);
}

bool FindRowLines(RowLineMap& rows, const QyDbObjectId& space, UsedEntitySet& used, double length) {
  std::vector<RowLineCandidate> lines;
  return GatherRowLineCandidates(space, lines) && FindRowLines(rows, lines, used, length);
}

bool FindRowLines(RowLineMap& rows, const QyArray<QyDbObjectId>& selected, UsedEntitySet& used,
                  double length) {
  std::vector<RowLineCandidate> lines;
  GatherRowLineCandidates(selected, lines);
  return FindRowLines(rows, lines, used, length);
}

bool FindColumnLines(const QyDbObjectId& rowLine, ColumnLineMap& columns, UsedEntitySet& used) {
  QyDbObjectPointer<QyDbLine> row(rowLine, QyDb::kForRead);
  if (row.openStatus() != Qycore::eOk) return false;
  QyGePoint3d start, end;
  if (row->getStartPoint(start) != Qycore::eOk || row->getEndPoint(end) != Qycore::eOk)
    return false;
  const QyGePoint3d first = KplDbgUtils::wcsToUcs(start, nullptr);
  const QyGePoint3d second = KplDbgUtils::wcsToUcs(end, nullptr);
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_C"), &first, &second, nullptr, set, nullptr, true, false) != 5100)
    return false;
  // The selection is just a first sieve: the tests below keep only vertical lines that meet the
  // row line itself and not merely its extension.
  for (const QyDbObjectId& id : TakeSelection(set)) {
    if (used.count(id) != 0) continue;
    QyDbObjectPointer<QyDbLine> column(id, QyDb::kForRead);
    if (column.openStatus() != Qycore::eOk) continue;
    QyGePoint3d low, high;
    if (column->getStartPoint(low) != Qycore::eOk || column->getEndPoint(high) != Qycore::eOk ||
        !(std::fabs(low.x - high.x) < 1e-5))
      continue;
    QyArray<QyGePoint3d> points;
    if (row->intersectWith(column.object(), QyDb::kOnBothOperands, points, 0, 0, 15) !=
            Qycore::eOk ||
        points.length() == 0)
      continue;
    double distance = 0;
    // The distance counts from the row line's start point and not from its left end. A column at x
    // 30 gets 30 on a line drawn from 0 to 100, but 70 on one drawn from 100 to 0.
    if (row->getDistAtPoint(points[0], distance) != Qycore::eOk) continue;
    columns.emplace(distance, id);
    used.insert(id);
  }
  return !columns.empty();
}

bool LineDistance(const QyDbObjectId& a, const QyDbObjectId& b, double& distance) {
  QyDbObjectPointer<QyDbLine> first(a, QyDb::kForRead);
  if (first.openStatus() != Qycore::eOk) return false;
  QyGePoint3d start;
  if (first->getStartPoint(start) != Qycore::eOk) return false;
  QyDbObjectPointer<QyDbLine> second(b, QyDb::kForRead);
  if (second.openStatus() != Qycore::eOk) return false;
  QyGePoint3d b0, b1;
  if (second->getStartPoint(b0) != Qycore::eOk || second->getEndPoint(b1) != Qycore::eOk)
    return false;
  // The end of b on the same vertical as a's start is taken, so lines drawn in opposite directions
  // still pair up: for a start at (0, 0) and a second line from (100, 8) to (0, 8), its end point
  // is used and the spacing is 8.
  const QyGePoint3d& paired = std::fabs(b0.x - start.x) < 0.1 ? b0 : b1;
  distance = start.convertXYPlanar2d().distanceTo(paired.convertXYPlanar2d());
  return true;
}

}  // namespace sampleapp
