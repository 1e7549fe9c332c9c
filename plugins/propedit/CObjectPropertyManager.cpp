#include "plugins/propedit/CObjectPropertyManager.h"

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
  // The category numbers of each table's entries, taken when the table is first met: the
  // same numbers as entry by entry, without comparing texts for every row.
  std::map<const PropertyMap*, std::vector<int>> numbersOfMap;
  const QyRxClass* key = CObjectPropertyQyDbEntity::desc();
  Kv::qyedSetStatusBarProgressMeter(L"提取信息...", ids.length());
  for (int32_t i = 0; i < ids.length(); ++i) {
    Kv::qyedSetStatusBarProgressStep();
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyRxClass* cls = entity->isA();
    if (classFilter != nullptr && cls != classFilter) continue;
    ++classCounts[cls];
    const auto* provider = key != nullptr && cls != nullptr
                               ? dynamic_cast<CObjectPropertyQyDbEntity*>(cls->queryX(key))
                               : nullptr;
    if (provider == nullptr) continue;
    for (const PropertyMap* map = provider->GetPropertyMap(); map != nullptr;
         map = map->baseGetter != nullptr ? map->baseGetter() : nullptr) {
      auto known = numbersOfMap.find(map);
      if (known == numbersOfMap.end()) {
        std::vector<int> numbered;
        for (const PropertyEntry& entry : map->entries) {
          if (entry.ownerClass == nullptr) break;
          auto found = numbers.find(entry.category);
          if (found == numbers.end())
            found = numbers.emplace(entry.category, static_cast<int>(numbers.size()) + 1).first;
          numbered.push_back(found->second);
        }
        known = numbersOfMap.emplace(map, std::move(numbered)).first;
      }
      for (size_t e = 0; e < known->second.size(); ++e) {
        const PropertyEntry& entry = map->entries[e];
        rows.push_back(new CObjectPropertyData(entry.propertyId, entry.kind, known->second[e],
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
  // The rows by class level, each level in collection order.
  std::map<int, std::vector<CObjectPropertyData*>> byLevel;
  std::map<const QyRxClass*, int> levelOf;
  for (CObjectPropertyData* row : collected) {
    auto level = levelOf.find(row->ownerClass);
    if (level == levelOf.end())
      level = levelOf.emplace(row->ownerClass, ClassLevel(row->ownerClass)).first;
    byLevel[level->second].push_back(row);
  }
  Kv::qyedSetStatusBarProgressMeter(L"提取属性...", static_cast<int>(collected.size()));
  auto level = byLevel.begin();
  for (; level != byLevel.end(); ++level) {
    std::vector<CObjectPropertyData*>& rows = level->second;
    // A level whose rows come from several classes ends the placing, and so does a level
    // whose first category is placed already.
    QyRxClass* owner = rows.front()->ownerClass;
    bool oneClass = true;
    for (const CObjectPropertyData* row : rows) oneClass = oneClass && row->ownerClass == owner;
    if (!oneClass || categoryRows.count(rows.front()->category) != 0) break;
    std::vector<CObjectPropertyData*>* into = nullptr;
    int intoCategory = 0;
    for (CObjectPropertyData* row : rows) {
      Kv::qyedSetStatusBarProgressStep();
      if (into == nullptr || intoCategory != row->category) {
        auto inserted = categoryRows.try_emplace(row->category);
        if (inserted.second) categoryOrder.try_emplace(level->first, row->category);
        into = &inserted.first->second;
        intoCategory = row->category;
      }
      into->push_back(row);
    }
  }
  for (auto& [number, rows] : categoryRows) Merge(rows);
  Kv::qyedRestoreStatusBar();
  // The levels left out, whole, lose their rows.
  for (; level != byLevel.end(); ++level)
    for (CObjectPropertyData* row : level->second) delete row;
  return !categoryRows.empty();
}

void CObjectPropertyManager::Merge(std::vector<CObjectPropertyData*>& rows) {
  // By property id, rows of one id in their order.
  std::map<int, std::vector<CObjectPropertyData*>> byId;
  for (CObjectPropertyData* row : rows) byId[row->propertyId].push_back(row);
  std::vector<CObjectPropertyData*> merged;
  merged.reserve(byId.size());
  for (auto& [id, same] : byId) {
    if (same.size() == 1)
      merged.push_back(same.front());
    else
      merged.push_back(new CObjectPropertyDatas(std::move(same)));
  }
  rows = std::move(merged);
}

}  // namespace KvPropEdit
