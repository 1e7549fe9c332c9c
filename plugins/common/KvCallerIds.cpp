#include "plugins/common/KvCallerIds.h"

#include "cadapi/database/KvBlockRecordIds.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/runtime/KvIdList.h"

namespace {

QyDbDatabase* WorkingDatabase() {
  QyDbHostApplicationServices* services = Kv::qydbHostApplicationServices();
  return services != nullptr ? services->workingDatabase() : nullptr;
}

}  // namespace

KvCallerIds::KvCallerIds(QyDbDatabase* database)
    : m_database(database != nullptr ? database : WorkingDatabase()) {}

// The records are gathered once, on the first number, from the database's own lists: its
// objects, then the entities of every block record.
void KvCallerIds::Collect() {
  m_collected = true;
  if (m_database == nullptr) return;
  if (KvIdList* store = m_database->imp() != nullptr ? m_database->imp()->idStore() : nullptr) {
    KvIdList::Cursor cursor(*store, true);
    for (cursor.toFirst(); !cursor.done(); cursor.stepForward())
      m_live.insert(reinterpret_cast<int64_t>(cursor.current()));
  }
  for (const QyDbObjectId& block : Kv::BlockRecordIds(m_database))
    for (const QyDbObjectId& entity : Kv::EntityIdsOf(block)) m_live.insert(entity.asOldId());
}

bool KvCallerIds::ToId(int64_t oldId, QyDbObjectId& id) {
  id.setNull();
  if (oldId == 0 || m_database == nullptr) return false;
  if (!m_collected) Collect();
  if (m_live.count(oldId) == 0) return false;
  // Known to be one of the database's records, so it may be read now.
  QyDbObjectId found;
  found.setFromOldId(oldId);
  if (!found.isValid() || found.isErased() || found.database() != m_database) return false;
  id = found;
  return true;
}

bool KvCallerIds::FromCaller(int64_t oldId, QyDbObjectId& id) {
  KvCallerIds ids;
  return ids.ToId(oldId, id);
}
