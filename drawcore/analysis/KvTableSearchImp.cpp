// The table search over the texts of one block record: the head rows holding the heads in their
// order, and for each the columns stacked above or below its heads, read row by row.
#include "drawcore/analysis/KvTableSearchImp.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbText.h"
#include "drawcore/analysis/KvTableSearchData.h"

namespace {

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

// The distance of the column's nearest cell in either chain; infinite without one.
double Nearest(const KvTableSearchColumn& column) {
  double nearest = std::numeric_limits<double>::infinity();
  if (!column.above.empty()) nearest = std::min(nearest, column.above.begin()->first);
  if (!column.below.empty()) nearest = std::min(nearest, column.below.begin()->first);
  return nearest;
}

// The column whose cell at its index lies nearest its own head; -1 when none has a cell left.
int NextReference(const std::vector<KvTableSearchColumn>& columns) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const KvTableSearchColumn& c = columns[i];
    if (c.index >= static_cast<int>(c.cells.size())) continue;
    if (best < 0 || c.distances[c.index] < columns[best].distances[columns[best].index]) best = i;
  }
  return best;
}

// The column's string on the reference text's row, its index moved past that cell and past
// the cells already behind the reference in the reading direction.
CString TakeRow(KvTableSearchColumn& column, const KvTableSearchText& reference, bool upward) {
  for (int i = column.index; i < static_cast<int>(column.cells.size()); ++i) {
    const KvTableSearchText& cell = *column.cells[i];
    if (cell.OnRowOf(reference)) {
      column.index = i + 1;
      return cell.text;
    }
    const bool behind =
        upward ? cell.centreY < reference.centreY : cell.centreY > reference.centreY;
    if (behind) column.index = i + 1;
  }
  return CString();
}

}  // namespace

KvTableSearchImp::KvTableSearchImp(KvTableSearchData* data, QyDbDatabase* database,
                                   const CString& blockName)
    : m_data(data), m_database(database), m_blockName(blockName) {}

bool KvTableSearchImp::ReadTexts() {
  QyDbDatabase* database = m_database != nullptr ? m_database : WorkingDatabase();
  if (database == nullptr) return false;
  QyDbObjectId blockId;
  {
    QyDbObjectPointer<QyDbBlockTable> table(database->blockTableId(), QyDb::kForRead);
    if (table.openStatus() != Qycore::eOk ||
        table->getAt(m_blockName.GetString(), blockId) != Qycore::eOk)
      return false;
  }
  QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForRead);
  if (block.openStatus() != Qycore::eOk) return false;
  QyDbBlockTableRecordIterator* it = nullptr;
  block->newIterator(it);
  const std::unique_ptr<QyDbBlockTableRecordIterator> walk(it);
  for (; it != nullptr && !it->done(); it->step()) {
    QyDbObjectId id;
    it->getEntityId(id);
    QyDbObjectPointer<QyDbText> text(id, QyDb::kForRead);
    if (text.openStatus() != Qycore::eOk) continue;
    QyDbExtents extents;
    if (text->getGeomExtents(extents) != Qycore::eOk) continue;
    const TCHAR* string = text->textStringConst();
    if (string == nullptr || string[0] == 0) continue;
    auto record = std::make_unique<KvTableSearchText>();
    record->text = string;
    const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    record->minX = low.x, record->minY = low.y, record->minZ = low.z;
    record->maxX = high.x, record->maxY = high.y, record->maxZ = high.z;
    record->centreX = (low.x + high.x) / 2;
    record->centreY = (low.y + high.y) / 2;
    record->centreZ = (low.z + high.z) / 2;
    record->id = id;
    m_data->AddText(std::move(record));
  }
  return !m_data->byId.empty();
}

bool KvTableSearchImp::HeadRowOf(KvTableSearchText* head, std::vector<KvTableHeadCell>& row) {
  const std::vector<KvTableHeadUnit>& units = m_data->units;
  row.clear();
  if (units.size() == 1) {
    row.push_back(KvTableHeadCell{units[0].name, units[0].widthFactor, head});
    head->used = 1;
    return true;
  }
  // The texts of the head's row right of it, by centre x (the first of one x stays), and the
  // head itself.
  std::map<double, KvTableSearchText*> byX;
  byX.emplace(head->centreX, head);
  for (auto& [id, record] : m_data->byId) {
    KvTableSearchText* text = record.get();
    if (text->used || text == head || !(text->centreX > head->centreX)) continue;
    if (text->OnRowOf(*head)) byX.emplace(text->centreX, text);
  }
  if (byX.size() < units.size()) return false;
  std::map<CString, int> numbers;
  std::vector<KvTableSearchText*> ordered;
  for (const auto& [x, text] : byX) {
    numbers.emplace(text->text, static_cast<int>(ordered.size()));
    ordered.push_back(text);
  }
  int previous = -1;
  for (const KvTableHeadUnit& unit : units) {
    const auto found = numbers.find(unit.name);
    if (found == numbers.end() || found->second < previous) return false;
    previous = found->second;
    row.push_back(KvTableHeadCell{unit.name, unit.widthFactor, ordered[found->second]});
  }
  for (const KvTableHeadCell& cell : row) cell.head->used = 1;
  return true;
}

std::vector<std::vector<KvTableHeadCell>> KvTableSearchImp::FindHeadRows() {
  std::vector<std::vector<KvTableHeadCell>> headRows;
  for (KvTableSearchText* candidate : m_data->FindTexts(m_data->units[0].name)) {
    if (candidate->used) continue;
    std::vector<KvTableHeadCell> row;
    if (HeadRowOf(candidate, row)) headRows.push_back(row);
  }
  return headRows;
}

bool KvTableSearchImp::BuildTable(const std::vector<KvTableHeadCell>& headRow) {
  std::vector<KvTableSearchColumn> columns(headRow.size());
  int aboveVotes = 0, belowVotes = 0, reference = -1;
  for (size_t i = 0; i < headRow.size(); ++i) {
    KvTableSearchColumn& column = columns[i];
    column.name = headRow[i].name;
    column.widthFactor = headRow[i].widthFactor;
    column.head = headRow[i].head;
    if (m_data->CollectColumn(column)) {
      const size_t up = column.above.size(), down = column.below.size();
      if (up > 0 && down > 0)
        (up > down ? aboveVotes : belowVotes)++;
      else if (up > 0)
        ++aboveVotes;
      else if (down > 0)
        ++belowVotes;
    }
    const double nearest = Nearest(column);
    if (nearest < std::numeric_limits<double>::infinity() &&
        (reference < 0 || nearest < Nearest(columns[reference])))
      reference = static_cast<int>(i);
  }
  if (reference < 0) return false;
  const bool upward = aboveVotes > belowVotes;
  for (KvTableSearchColumn& column : columns) {
    for (const auto& [distance, text] : upward ? column.above : column.below) {
      column.cells.push_back(text);
      column.distances.push_back(distance);
    }
  }
  while (reference >= 0) {
    KvTableSearchColumn& lead = columns[reference];
    if (lead.index >= static_cast<int>(lead.cells.size())) break;
    const KvTableSearchText& r = *lead.cells[lead.index];
    std::vector<CString> row;
    for (KvTableSearchColumn& column : columns) row.push_back(TakeRow(column, r, upward));
    m_data->rows.push_back(row);
    reference = NextReference(columns);
  }
  for (KvTableSearchColumn& column : columns)
    for (KvTableSearchText* cell : column.cells) cell->used = 1;
  return true;
}
