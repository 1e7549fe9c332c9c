#include "drawcore/commands/KvSelectionGripSet.h"

#include "drawcore/commands/KvGripOpt.h"

KvSelectionGripSet& KvSelectionGripSet::Get() {
  static KvSelectionGripSet grips;
  return grips;
}

void KvSelectionGripSet::AddEntityGrips(KvDocBase* document, const QyDbObjectId& id,
                                        const std::set<QyDbObjectId>& shown) {
  KvGripOpt(document).AddEntityGrips(id, &shown);
}

void KvSelectionGripSet::RemoveEntityGrips(KvDocBase* document, const QyDbObjectId& id) {
  KvGripOpt(document).RemoveEntityGrips(id);
}

void KvSelectionGripSet::RemoveAll(KvDocBase* document) { KvGripOpt(document).RemoveAll(); }

bool KvSelectionGripSet::IsEmpty(KvDocBase* document) const {
  return KvGripOpt(document).IsEmpty();
}

int KvSelectionGripSet::GripObjectCount(KvDocBase* document) const {
  return KvGripOpt(document).Count();
}

std::set<QyDbObjectId> KvSelectionGripSet::GetGripEntityIds(KvDocBase* document) const {
  std::set<QyDbObjectId> ids;
  KvGripOpt(document).GetGripEntityIds(ids);
  return ids;
}
