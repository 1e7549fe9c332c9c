/*
 * Forwards the selection's requests to a temporary KvGripOpt for ordinary grips or KvExGripOpt for
 * the extended ones, built for the given document on each call. No grip state is held here, so one
 * shared instance serves all documents. The two families are cleared and tested separately:
 * RemoveAll makes no call for the extended grips.
 */
#include "drawcore/commands/KvSelectionGripSet.h"

#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvGripOpt.h"

KvSelectionGripSet& KvSelectionGripSet::Get() {
  // Constructed on the first call and reused from then on.
  static KvSelectionGripSet grips;
  return grips;
}

void KvSelectionGripSet::AddEntityGrips(KvDocBase* document, const QyDbObjectId& id,
                                        const std::set<QyDbObjectId>& shown) {
  // Passed by address, so the callee sees the caller's own set.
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
  // Returned by value, so changing the result does not alter the grips.
  std::set<QyDbObjectId> ids;
  KvGripOpt(document).GetGripEntityIds(ids);
  return ids;
}

void KvSelectionGripSet::AddEntityExGrips(KvDocBase* document, const QyDbObjectId& id) {
  KvExGripOpt(document).AddEntityExGrips(id);
}

void KvSelectionGripSet::RemoveEntityExGrips(KvDocBase* document, const QyDbObjectId& id) {
  KvExGripOpt(document).RemoveEntity(id);
}

void KvSelectionGripSet::RemoveAllExGrips(KvDocBase* document) {
  KvExGripOpt(document).RemoveAll();
}

bool KvSelectionGripSet::IsExEmpty(KvDocBase* document) const {
  return KvExGripOpt(document).IsEmpty();
}

void KvSelectionGripSet::UpdateExGripObject(KvDocBase* document) {
  KvExGripOpt(document).UpdateExGripObject();
}
