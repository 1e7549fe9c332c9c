#include "plugins/propedit/CObjectPropertyManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "plugins/propedit/CObjectPropertyDatas.h"
#include "plugins/propedit/CObjectPropertyQyDbEntity.h"
#include "plugins/propedit/MeterSteps.h"

namespace KvPropEdit {

int ClassLevel(const QyRxClass* cls) {
  const QyRxClass* entity = QyDbEntity::desc();
  int level = 0;
  for (const QyRxClass* at = cls; at != nullptr; at = at->myParent(), ++level)
    if (at == entity) return level;
  return -1;
}

// The entries a provider gives every entity it serves, worked out once per rebuild: the rows
// are only made for the levels that are placed, straight into their merge buckets.
struct CObjectPropertyManager::ProviderRows {
  struct Row {
    const PropertyEntry* entry;
    int category;
    // The bucket of the row's category and property id.
    int bucket;
  };
  struct Level {
    int level;
    // The rows of this level, in the order of the provider's maps.
    std::vector<Row> rows;
    // Null when the rows belong to more than one class.
    QyRxClass* owner;
  };
  // By ascending level.
  std::vector<Level> levels;
  size_t rowCount = 0;
};

struct CObjectPropertyManager::Plan {
  struct Collected {
    QyDbObjectId id;
    const CObjectPropertyQyDbEntity* provider;
    const ProviderRows* rows;
  };
  struct Bucket {
    int category;
    int propertyId;
    std::vector<CObjectPropertyData*> rows;
  };
  std::vector<Collected> collected;
  size_t rowCount = 0;
  std::map<CString, int> numbers;
  std::map<std::pair<int, int>, int> bucketOf;
  std::vector<Bucket> buckets;
  std::map<const CObjectPropertyQyDbEntity*, std::unique_ptr<ProviderRows>> providers;

  int Number(const CString& category) {
    auto found = numbers.find(category);
    if (found == numbers.end())
      found = numbers.emplace(category, static_cast<int>(numbers.size()) + 1).first;
    return found->second;
  }
  int BucketOf(int category, int propertyId) {
    auto found = bucketOf.try_emplace({category, propertyId}, static_cast<int>(buckets.size()));
    if (found.second) buckets.push_back({category, propertyId, {}});
    return found.first->second;
  }
  // Walks the provider's maps, the most derived class's first, as the collection meets them.
  const ProviderRows* RowsOf(const CObjectPropertyQyDbEntity* provider) {
    std::unique_ptr<ProviderRows>& known = providers[provider];
    if (known != nullptr) return known.get();
    known = std::make_unique<ProviderRows>();
    std::map<int, size_t> levelAt;
    std::vector<std::pair<int, ProviderRows::Row>> rows;
    std::map<const QyRxClass*, int> levelOf;
    for (const PropertyMap* map = provider->GetPropertyMap(); map != nullptr;
         map = map->baseGetter != nullptr ? map->baseGetter() : nullptr) {
      for (const PropertyEntry& entry : map->entries) {
        if (entry.ownerClass == nullptr) break;
        const int category = Number(entry.category);
        auto level = levelOf.try_emplace(entry.ownerClass, 0);
        if (level.second) level.first->second = ClassLevel(entry.ownerClass);
        rows.push_back(
            {level.first->second, {&entry, category, BucketOf(category, entry.propertyId)}});
      }
    }
    for (const auto& [level, row] : rows) levelAt.try_emplace(level, 0);
    for (auto& [level, at] : levelAt) {
      at = known->levels.size();
      known->levels.push_back({level, {}, nullptr});
    }
    for (const auto& [level, row] : rows) {
      ProviderRows::Level& into = known->levels[levelAt[level]];
      if (into.rows.empty()) into.owner = row.entry->ownerClass;
      if (into.owner != row.entry->ownerClass) into.owner = nullptr;
      into.rows.push_back(row);
    }
    known->rowCount = rows.size();
    return known.get();
  }
};

CObjectPropertyManager::~CObjectPropertyManager() { Clear(); }

void CObjectPropertyManager::Clear() {
  for (auto& [number, rows] : categoryRows)
    for (CObjectPropertyData* row : rows) delete row;
  categoryRows.clear();
  categoryNames.clear();
  categoryOrder.clear();
  classCounts.clear();
}

void CObjectPropertyManager::Collect(const QyArray<QyDbObjectId>& ids, QyRxClass* classFilter,
                                     Plan& plan) {
  const QyRxClass* key = CObjectPropertyQyDbEntity::desc();
  QyRxClass* lastClass = nullptr;
  const CObjectPropertyQyDbEntity* lastProvider = nullptr;
  const ProviderRows* lastRows = nullptr;
  plan.collected.reserve(static_cast<size_t>(std::max(ids.length(), 0)));
  MeterSteps meter(L"提取信息...", ids.length());
  for (int32_t i = 0; i < ids.length(); ++i) {
    meter.Step();
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyRxClass* cls = entity->isA();
    if (classFilter != nullptr && cls != classFilter) continue;
    ++classCounts[cls];
    if (cls != lastClass || lastClass == nullptr) {
      lastClass = cls;
      lastProvider = key != nullptr && cls != nullptr
                         ? dynamic_cast<CObjectPropertyQyDbEntity*>(cls->queryX(key))
                         : nullptr;
      lastRows = lastProvider != nullptr ? plan.RowsOf(lastProvider) : nullptr;
    }
    if (lastRows == nullptr) continue;
    plan.collected.push_back({ids[i], lastProvider, lastRows});
    plan.rowCount += lastRows->rowCount;
  }
  meter.Finish();
  Kv::qyedRestoreStatusBar();
  for (const auto& [text, number] : plan.numbers) categoryNames[number] = text;
}

std::vector<int> CObjectPropertyManager::PlacedLevels(const Plan& plan) {
  // Each level's class (null when several) and the category of its first row, in collection
  // order.
  struct Seen {
    QyRxClass* owner;
    int firstCategory;
    std::set<int> categories;
  };
  std::map<int, Seen> levels;
  std::set<const ProviderRows*> met;
  for (const Plan::Collected& entity : plan.collected) {
    // The same provider again adds nothing new: its first entity came before.
    if (!met.insert(entity.rows).second) continue;
    for (const ProviderRows::Level& level : entity.rows->levels) {
      auto seen =
          levels.try_emplace(level.level, Seen{level.owner, level.rows.front().category, {}});
      if (!seen.second && seen.first->second.owner != level.owner)
        seen.first->second.owner = nullptr;
      for (const ProviderRows::Row& row : level.rows)
        seen.first->second.categories.insert(row.category);
    }
  }
  std::vector<int> placed;
  std::set<int> made;
  for (const auto& [level, seen] : levels) {
    // A level whose rows come from several classes ends the placing, and so does a level
    // whose first category is placed already.
    if (seen.owner == nullptr || made.count(seen.firstCategory) != 0) break;
    placed.push_back(level);
    categoryOrder.try_emplace(level, seen.firstCategory);
    made.insert(seen.categories.begin(), seen.categories.end());
  }
  return placed;
}

bool CObjectPropertyManager::BuildProperties(const QyArray<QyDbObjectId>& ids,
                                             QyRxClass* classFilter) {
  Clear();
  Plan plan;
  Collect(ids, classFilter, plan);
  const std::vector<int> placed = PlacedLevels(plan);
  MeterSteps meter(L"提取属性...", static_cast<int>(plan.rowCount));
  // Level by level, each in collection order, every row into the bucket of its category and
  // property id: the order in which the merge keeps the rows of one property.
  for (int level : placed) {
    for (const Plan::Collected& entity : plan.collected) {
      for (const ProviderRows::Level& rows : entity.rows->levels) {
        if (rows.level != level) continue;
        for (const ProviderRows::Row& row : rows.rows) {
          meter.Step();
          const PropertyEntry& entry = *row.entry;
          plan.buckets[static_cast<size_t>(row.bucket)].rows.push_back(
              new CObjectPropertyData(entry.propertyId, entry.kind, row.category, entry.ownerClass,
                                      entity.id, entity.provider, entry.readOnly));
        }
      }
    }
  }
  meter.Finish();
  Merge(plan);
  Kv::qyedRestoreStatusBar();
  return !categoryRows.empty();
}

void CObjectPropertyManager::Merge(Plan& plan) {
  // Per category by property id; the rows of one id in their order.
  std::map<int, std::map<int, std::vector<CObjectPropertyData*>*>> byCategory;
  for (Plan::Bucket& bucket : plan.buckets)
    if (!bucket.rows.empty()) byCategory[bucket.category][bucket.propertyId] = &bucket.rows;
  for (auto& [category, byId] : byCategory) {
    std::vector<CObjectPropertyData*>& merged = categoryRows[category];
    merged.reserve(byId.size());
    for (auto& [id, same] : byId) {
      if (same->size() == 1)
        merged.push_back(same->front());
      else
        merged.push_back(new CObjectPropertyDatas(std::move(*same)));
    }
  }
}

}  // namespace KvPropEdit
