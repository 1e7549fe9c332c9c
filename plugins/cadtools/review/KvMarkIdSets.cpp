/*
 * Keeps one set of mark ids per document and reaches it through the drawing's database, so callers
 * need only an id or a database.
 */
#include "plugins/cadtools/review/KvMarkIdSets.h"

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/QyApDocManager.h"

namespace CKvReviewcomments {

KvMarkIdSets& KvMarkIdSets::Instance() {
  // Never destroyed: the document manager may still announce documents while statics go.
  static auto* sets = new KvMarkIdSets();
  return *sets;
}

MarkIdSet* KvMarkIdSets::SetOf(const QyDbDatabase* database) {
  QyApDocManager* manager = Kv::qyDocManager();
  QyApDocument* document =
      manager != nullptr && database != nullptr ? manager->document(database) : nullptr;
  return document != nullptr ? docData(document) : nullptr;
}

void AddMarkId(const QyDbObjectId& id) {
  // A null id belongs to no database, so there is no set to look for.
  if (id.isNull()) return;
  if (MarkIdSet* set = KvMarkIdSets::Instance().SetOf(id.database())) set->insert(id);
}

MarkIdSet MarkIdsOf(const QyDbDatabase* database) {
  const MarkIdSet* set = KvMarkIdSets::Instance().SetOf(database);
  // Returning a copy lets the caller add marks while it walks the ids.
  return set != nullptr ? *set : MarkIdSet();
}

}  // namespace CKvReviewcomments
