#include "plugins/propedit/CObjectPropertyManager.h"

#include <algorithm>
#include <set>

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"

namespace KvPropEdit {

int ClassLevel(const QyRxClass* cls) {
  const QyRxClass* entity = QyDbEntity::desc();
  int level = 0;
  for (const QyRxClass* at = cls; at != nullptr; at = at->myParent(), ++level)
    if (at == entity) return level;
  return -1;
}

CObjectPropertyManager::~CObjectPropertyManager() { Clear(); }

void CObjectPropertyManager::Clear() {
  for (auto& [number, rows] : categoryRows)
    for (CObjectPropertyData* row : rows) delete row;
  categoryRows.clear();
  categoryNames.clear();
  categoryOrder.clear();
  classCounts.clear();
}

std::vector<CObjectPropertyData*> CObjectPropertyManager::Collect(const QyArray<QyDbObjectId>& ids,
                                                                  QyRxClass* classFilter) {
  std::vector<CObjectPropertyData*> rows;
  std::map<CString, int> numbers;
  Kv::qyedSetStatusBarProgressMeter(L"提取信息...", ids.length());
  for (int32_t i = 0; i < ids.length(); ++i) {
    Kv::qyedSetStatusBarProgressStep();
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyRxClass* cls = entity->isA();
    if (classFilter != nullptr && cls != classFilter) continue;
    ++classCounts[cls];
    const QyRxClass* key = CObjectPropertyQyDbEntity::desc();
    const auto* provider = key != nullptr && cls != nullptr
                               ? dynamic_cast<CObjectPropertyQyDbEntity*>(cls->queryX(key))
                               : nullptr;
    if (provider == nullptr) continue;
    for (const PropertyMap* map = provider->GetPropertyMap(); map != nullptr;
         map = map->baseGetter != nullptr ? map->baseGetter() : nullptr) {
      for (const PropertyEntry& entry : map->entries) {
        if (entry.ownerClass == nullptr) break;
        auto found = numbers.find(entry.category);
        if (found == numbers.end())
          found = numbers.emplace(entry.category, static_cast<int>(numbers.size()) + 1).first;
        rows.push_back(new CObjectPropertyData(entry.propertyId, entry.kind, found->second,
                                               entry.ownerClass, ids[i], provider, entry.readOnly));
      }
    }
  }
  Kv::qyedRestoreStatusBar();
  for (const auto& [text, number] : numbers) categoryNames[number] = text;
  return rows;
}

bool CObjectPropertyManager::BuildProperties(const QyArray<QyDbObjectId>& ids,
                                             QyRxClass* classFilter) {
  Clear();
  std::vector<CObjectPropertyData*> collected = Collect(ids, classFilter);
  std::multimap<int, CObjectPropertyData*> byLevel;
  std::set<int> levels;
  for (CObjectPropertyData* row : collected) {
    const int level = ClassLevel(row->ownerClass);
    byLevel.emplace(level, row);
    levels.insert(level);
  }
  std::set<CObjectPropertyData*> placed;
  Kv::qyedSetStatusBarProgressMeter(L"提取属性...", static_cast<int>(collected.size()));
  for (int level : levels) {
    auto [from, to] = byLevel.equal_range(level);
    std::set<QyRxClass*> owners;
    for (auto at = from; at != to; ++at) owners.insert(at->second->ownerClass);
    // A level whose rows come from several classes ends the placing, and so does a level
    // whose first category is placed already.
    if (owners.size() > 1 || categoryRows.count(from->second->category) != 0) break;
    for (auto at = from; at != to; ++at) {
      Kv::qyedSetStatusBarProgressStep();
      CObjectPropertyData* row = at->second;
      auto inserted = categoryRows.try_emplace(row->category);
      if (inserted.second) categoryOrder.try_emplace(level, row->category);
      inserted.first->second.push_back(row);
      placed.insert(row);
    }
  }
  for (auto& [number, rows] : categoryRows) Merge(rows);
  Kv::qyedRestoreStatusBar();
  for (CObjectPropertyData* row : collected)
    if (placed.count(row) == 0) delete row;
  return !categoryRows.empty();
}

void CObjectPropertyManager::Merge(std::vector<CObjectPropertyData*>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CObjectPropertyData* a, const CObjectPropertyData* b) {
                     return a->propertyId < b->propertyId;
                   });
  std::vector<CObjectPropertyData*> merged;
  for (size_t i = 0; i < rows.size();) {
    size_t end = i + 1;
    while (end < rows.size() && rows[end]->propertyId == rows[i]->propertyId) ++end;
    if (end - i == 1)
      merged.push_back(rows[i]);
    else
      merged.push_back(new CObjectPropertyDatas(std::vector<CObjectPropertyData*>(
          rows.begin() + static_cast<ptrdiff_t>(i), rows.begin() + static_cast<ptrdiff_t>(end))));
    i = end;
  }
  rows = std::move(merged);
}

}  // namespace KvPropEdit
