/*
 * Keeps the marks as one process-wide set of addresses, so several databases can be marked at
 * once, and marking twice or clearing an absent mark changes nothing.
 */
#include "cadapi/database/KvMainDatabase.h"

#include <unordered_set>

namespace {
std::unordered_set<const QyDbDatabase*>& MainDatabases() {
  static std::unordered_set<const QyDbDatabase*> databases;
  return databases;
}
}  // namespace

void Kv::SetMainDatabase(QyDbDatabase* database, bool isMain) {
  if (database == nullptr) return;
  if (isMain)
    MainDatabases().insert(database);
  else
    MainDatabases().erase(database);
}

bool Kv::IsMainDatabase(const QyDbDatabase* database) {
  return database != nullptr && MainDatabases().count(database) != 0;
}
