/*
 * Rebuilds tables from loose lines and texts: row lines give the base line and row height, column
 * lines give the cell borders and table height, and a box selection per cell gives the texts.
 * FindTables calls the finder until it has no more row lines, RunCycle turns each set into column
 * points, and ReadRows steps bands up from those points with ReadCellText filling the cells. The
 * steps share one used-entity set, so an entity taken for one cell or table is passed over later.
 * Tables wait in maps keyed by right end, since they are output by position and not in the order
 * found.
 */
#include "plugins/sampleapp/KvTableGrid.h"

#include <cmath>
#include <map>

#include "cadapi/entities/QyDbLine.h"
#include "cadapi/global/KvGlobalSelection.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbMText.h"
#include "cadapi/text/QyDbText.h"
#include "plugins/sampleapp/KvSelectionIds.h"

namespace sampleapp {
namespace {

// The tables of one pass by their rounded right end.
struct PassTables {
  // Both maps get their entries together under the same key, so a key found in one is also in the
  // other.
  std::map<double, TableRows> rows;
  std::map<double, TableTextIds> ids;
};

// kNextCycle covers a table that was stored as well as one passed over; kEndPass stops the search,
// but tables stored before it are still returned.
enum class CycleEnd { kNextCycle, kEndPass };

bool LineLength(const QyDbLine* line, double& length) {
  double param = 0;
  return line->getEndParam(param) == Qycore::eOk &&
         line->getDistAtParam(param, length) == Qycore::eOk;
}

// Left end of the base line, the column crossings away from its ends, right end.
QyArray<QyGePoint3d> ColumnPoints(const QyDbLine* base, double length, const QyGePoint3d& p0,
                                  const QyGePoint3d& p1, const ColumnLineMap& columns) {
  // On a base of length 100 drawn from x 0, crossings at 0, 30, 70 and 99 give points at 0, 30, 70
  // and 100, which makes three cells.
  QyArray<QyGePoint3d> points(0, 8);
  auto addColumn = [&](double k) {
    // Column lines this near to the ends are the table's border.
    if (!(std::fabs(k) > 2 && std::fabs(k - length) > 2)) return;
    QyGePoint3d point;
    if (base->getPointAtDist(k, point) == Qycore::eOk) points.append(point);
  };
  // Distances count from the start point, so on a line drawn right to left they grow towards the
  // left and the map is walked backwards. ReadRows and the right-end key rely on points that run
  // left to right.
  if (p1.x > p0.x) {
    points.append(p0);
    for (const auto& [k, id] : columns) addColumn(k);
    points.append(p1);
  } else {
    points.append(p1);
    for (auto it = columns.rbegin(); it != columns.rend(); ++it) addColumn(it->first);
    points.append(p0);
  }
  return points;
}

// A first column line that reaches exactly one row height below the lowest row line brings in
// one more row beneath it.
void ExtendDownward(const QyDbLine* base, const ColumnLineMap& columns, double rowHeight,
                    QyArray<QyGePoint3d>& points) {
  // With the base at y 10, a row height of 8 and the column's lower end at y 2, the gap is 8 and
  // the points move down to y 2. A column that ends on the base has a gap of 0 and moves nothing.
  QyGePoint3d q;
  if (base->getPointAtDist(columns.begin()->first, q) != Qycore::eOk) return;
  QyDbObjectPointer<QyDbLine> first(columns.begin()->second, QyDb::kForRead);
  if (first.openStatus() != Qycore::eOk) return;
  QyGePoint3d s, e;
  if (first->getStartPoint(s) != Qycore::eOk || first->getEndPoint(e) != Qycore::eOk) return;
  const QyGePoint3d lower = e.y < s.y ? e : s;
  if (!(std::fabs(q.distanceTo(lower) - rowHeight) < 0.01)) return;
  for (int32_t i = 0; i < points.length(); ++i) points[i] -= QyGeVector3d::kYAxis * rowHeight;
}

CycleEnd RunCycle(const RowLineMap& lines, UsedEntitySet& used, double& length,
                  PassTables& tables) {
  if (lines.size() < 2) return CycleEnd::kEndPass;
  auto line = lines.begin();
  const QyDbObjectId d = line->second;
  const QyDbObjectId c = (++line)->second;
  ColumnLineMap columns;
  if (!FindColumnLines(c, columns, used)) return CycleEnd::kNextCycle;
  // From the lowest up the lines are d, c, e. At y 0, 8 and 16 both spacings are 8 and the grid
  // starts on d; at 0, 12 and 20, x is 8 and y is 12, so it starts on c. With just two lines e is
  // d, the spacings agree and d is the base.
  const QyDbObjectId e = ++line != lines.end() ? line->second : d;
  double x = 0, y = 0;
  if (!LineDistance(e, c, x) || !LineDistance(d, c, y)) return CycleEnd::kNextCycle;
  // A lowest row of a height of its own is left out of the grid.
  const QyDbObjectId b = std::fabs(x - y) < 1e-5 ? d : c;
  double height = 0;
  {
    QyDbObjectPointer<QyDbLine> first(columns.begin()->second, QyDb::kForRead);
    if (first.openStatus() != Qycore::eOk || !LineLength(first.object(), height))
      return CycleEnd::kEndPass;
  }
  if (std::fabs(height) < 1e-5) return CycleEnd::kNextCycle;
  QyDbObjectPointer<QyDbLine> base(b, QyDb::kForRead);
  double baseLength = 0;
  QyGePoint3d p0, p1;
  if (base.openStatus() != Qycore::eOk || !LineLength(base.object(), baseLength) ||
      base->getStartPoint(p0) != Qycore::eOk || base->getEndPoint(p1) != Qycore::eOk)
    return CycleEnd::kEndPass;
  // Later tables of the pass have rules of this length.
  length = baseLength;
  QyArray<QyGePoint3d> points = ColumnPoints(base.object(), baseLength, p0, p1, columns);
  if (b == d) ExtendDownward(base.object(), columns, x, points);
  TableRows rows;
  TableTextIds ids;
  ReadRows(points, height, x, used, rows, ids);
  const double key = RoundTenth(points[points.length() - 1].x);
  if (tables.rows.count(key) == 0) {
    tables.rows.emplace(key, std::move(rows));
    tables.ids.emplace(key, std::move(ids));
  }
  return CycleEnd::kNextCycle;
}

}  // namespace

bool FindTables(const RowLineFinder& finder, TableRows& rows, TableTextIds& ids, double& familyKey,
                UsedEntitySet& used) {
  PassTables tables;
  // FindRowLines takes a length of 0 or less as no limit, so the first table may have any width.
  double length = -1.0;
  RowLineMap lines;
  bool found = finder(lines, used, length);
  while (found) {
    if (RunCycle(lines, used, length, tables) == CycleEnd::kEndPass) break;
    // FindRowLines reports whether the map holds lines, so entries left from the last cycle would
    // pass for a new table. Each set it finds is marked as used, which is what lets the loop run
    // out of lines.
    lines.clear();
    found = finder(lines, used, length);
  }
  familyKey = tables.rows.empty() ? 0.0 : tables.rows.rbegin()->first;
  for (auto it = tables.rows.rbegin(); it != tables.rows.rend(); ++it) {
    rows.insert(rows.end(), it->second.begin(), it->second.end());
    const TableTextIds& tableIds = tables.ids[it->first];
    ids.insert(ids.end(), tableIds.begin(), tableIds.end());
  }
  return !rows.empty();
}

bool ReadRows(const QyArray<QyGePoint3d>& columnPoints, double tableHeight, double rowHeight,
              UsedEntitySet& used, TableRows& rows, TableTextIds& ids) {
  // The half unit keeps the top band: with a height of 40 and rows of 8 the limit is 32.5, so
  // bands start at 0, 8, 16, 24 and 32. A limit of exactly 32 would leave out the last one.
  const double limit = tableHeight - rowHeight + 0.5;
  double level = 0;
  bool result = false;
  while (limit > level) {
    const double lower = level, upper = level + rowHeight;
    level = upper;
    std::vector<CString> texts;
    std::vector<QyDbObjectId> rowIds;
    bool any = false;
    for (int32_t i = 0; i + 1 < columnPoints.length(); ++i) {
      const QyGePoint3d a = columnPoints[i] + QyGeVector3d::kYAxis * lower;
      const QyGePoint3d b = columnPoints[i + 1] + QyGeVector3d::kYAxis * upper;
      std::vector<QyDbObjectId> cellIds;
      CString text;
      if (ReadCellText(a, b, cellIds, text, used)) any = true;
      // A cell without text is kept as an empty string, so a text's index in its row is also its
      // column's index.
      texts.push_back(text);
      rowIds.insert(rowIds.end(), cellIds.begin(), cellIds.end());
    }
    if (!any) continue;
    rows.push_back(std::move(texts));
    ids.push_back(std::move(rowIds));
    result = true;
  }
  return result;
}

bool ReadCellText(const QyGePoint3d& a, const QyGePoint3d& b, std::vector<QyDbObjectId>& cellIds,
                  CString& cellText, UsedEntitySet& used) {
  const QyGePoint3d first = KplDbgUtils::wcsToUcs(a, nullptr);
  const QyGePoint3d second = KplDbgUtils::wcsToUcs(b, nullptr);
  int32_t set[2] = {0, 0};
  if (Kv::qyedSSGet(_T("_C"), &first, &second, nullptr, set, nullptr, true, false) != 5100)
    return false;
  std::vector<QyDbObjectId> kept = TakeSelection(set);
  std::erase_if(kept, [&](const QyDbObjectId& id) { return used.count(id) != 0; });
  std::map<double, CString> byX;
  for (const QyDbObjectId& id : kept) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    const QyDbText* text = QyDbText::cast(entity.object());
    const bool multiLine = entity->isKindOf(QyDbMText::desc());
    if (text == nullptr && !multiLine) continue;
    QyDbExtents extents;
    if (entity->getGeomExtents(extents) != Qycore::eOk) continue;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    const double cx = low.x + (high.x - low.x) * 0.5, cy = low.y + (high.y - low.y) * 0.5;
    // The crossing selection also catches texts that merely reach into the cell, so the centre
    // decides. Both borders count as inside; a centre right on a shared border goes to the cell
    // read first, because used ids were dropped above.
    if (!(a.x <= cx && cx <= b.x && a.y <= cy && cy <= b.y)) continue;
    const CString string = text != nullptr
                               ? CString(text->textStringConst())
                               : static_cast<const QyDbMText*>(entity.object())->contents();
    cellIds.push_back(id);
    used.insert(id);
    byX.emplace(cx, string);
  }
  cellText.Empty();
  for (const auto& [x, string] : byX) cellText += string;
  return !cellIds.empty();
}

}  // namespace sampleapp
