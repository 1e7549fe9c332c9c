#pragma once
// Turns a selection into numbered categories of rows: each entity's provider gives its rows,
// the rows are placed by class level (the entity base first) as long as each level's rows come
// from one class, and the rows of one property of several entities are merged into one.
#include <map>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "platform/win/CString.h"

class QyRxClass;

namespace KvPropEdit {

class CObjectPropertyData;

class CObjectPropertyManager {
 public:
  CObjectPropertyManager() = default;
  CObjectPropertyManager(const CObjectPropertyManager&) = delete;
  CObjectPropertyManager& operator=(const CObjectPropertyManager&) = delete;
  virtual ~CObjectPropertyManager();

  // A null filter takes every entity, otherwise only those of exactly that class. True when at
  // least one category was made.
  bool BuildProperties(const QyArray<QyDbObjectId>& ids, QyRxClass* classFilter);
  void Clear();

  std::map<int, CString> categoryNames;
  std::map<int, std::vector<CObjectPropertyData*>> categoryRows;
  std::map<int, int> categoryOrder;
  std::map<QyRxClass*, int> classCounts;

 private:
  struct ProviderRows;
  struct Plan;
  // Counts the entities and notes each one's provider and the rows it would give.
  void Collect(const QyArray<QyDbObjectId>& ids, QyRxClass* classFilter, Plan& plan);
  // The levels whose rows are placed, ascending; enters their first categories in the order.
  std::vector<int> PlacedLevels(const Plan& plan);
  // Each category's rows by property id, several rows of one id merged into one.
  void Merge(Plan& plan);
};

// The number of parent steps from the class up to the entity class; -1 when it is none.
int ClassLevel(const QyRxClass* cls);

}  // namespace KvPropEdit
