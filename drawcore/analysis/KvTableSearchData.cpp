#include "drawcore/analysis/KvTableSearchData.h"

#include <cmath>

namespace {

// The chain of a set: the nearest text when it lies within the reach, then each further one
// while the gap to the one before stays within it.
void Chain(const std::map<double, KvTableSearchText*>& set, double reach,
           std::map<double, KvTableSearchText*>& chain) {
  chain.clear();
  double previous = 0;
  for (const auto& [distance, text] : set) {
    if (distance - previous >= reach) break;
    chain.emplace(distance, text);
    previous = distance;
  }
}

}  // namespace

KvTableSearchData::KvTableSearchData(const std::vector<KvTableHeadUnit>& given) {
  for (const KvTableHeadUnit& unit : given) {
    bool repeated = false;
    for (const KvTableHeadUnit& kept : units) repeated = repeated || kept.name == unit.name;
    if (!repeated) units.push_back(unit);
  }
}

void KvTableSearchData::AddText(std::unique_ptr<KvTableSearchText> text) {
  byString.emplace(text->text, text->id);
  const QyDbObjectId id = text->id;
  byId.emplace(id, std::move(text));
}

std::vector<KvTableSearchText*> KvTableSearchData::FindTexts(const CString& text) const {
  std::vector<KvTableSearchText*> found;
  const auto [from, to] = byString.equal_range(text);
  for (auto it = from; it != to; ++it) {
    const auto record = byId.find(it->second);
    if (record != byId.end()) found.push_back(record->second.get());
  }
  return found;
}

bool KvTableSearchData::CollectColumn(KvTableSearchColumn& column) {
  const KvTableSearchText& head = *column.head;
  const double width = head.maxX - head.minX;
  const double widen = width * (column.widthFactor - 1);
  std::map<double, KvTableSearchText*> above, below;
  for (auto& [id, record] : byId) {
    KvTableSearchText* text = record.get();
    if (text->used || text->claimed || text == column.head) continue;
    if (head.minX - widen > text->maxX || text->minX > head.maxX + widen) continue;
    text->claimed = 1;
    const double distance = std::fabs(text->centreY - head.centreY);
    (text->centreY < head.centreY ? below : above).emplace(distance, text);
  }
  const double reach = 5 * head.Height();
  Chain(below, reach, column.below);
  Chain(above, reach, column.above);
  return !above.empty() || !below.empty();
}
