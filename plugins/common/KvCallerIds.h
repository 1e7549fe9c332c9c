#pragma once
// Turns the integers a caller hands to a plug-in function into object ids. An id is the
// address of its record, so a number taken as it comes would let any caller have the plug-in
// read and write wherever it points. Only the old id of a live (not erased) object of the
// database is taken: the number is compared with the database's own records, never followed.
#include <cstdint>
#include <unordered_set>

#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDatabase;

class KvCallerIds {
 public:
  // The ids of `database`; null: the working database of the host application services.
  explicit KvCallerIds(QyDbDatabase* database = nullptr);

  // True and the id when `oldId` names a live object of the database; false and the null id
  // otherwise (zero, a number no record of the database has, an erased object, no database).
  bool ToId(int64_t oldId, QyDbObjectId& id);
  // The same for one number in the working database.
  static bool FromCaller(int64_t oldId, QyDbObjectId& id);

  QyDbDatabase* database() const { return m_database; }

 private:
  void Collect();

  QyDbDatabase* m_database = nullptr;
  bool m_collected = false;
  std::unordered_set<int64_t> m_live;
};
