#pragma once
// The grip set as the selection sees it: the grips of the entities it picks, made and removed
// through a document's grip set. Extended grips have no frame to show yet, so there are none.
#include "drawcore/commands/IKvSelectionGrips.h"

class KvSelectionGripSet : public IKvSelectionGrips {
 public:
  static KvSelectionGripSet& Get();

  void AddEntityGrips(KvDocBase* document, const QyDbObjectId& id,
                      const std::set<QyDbObjectId>& shown) override;
  void RemoveEntityGrips(KvDocBase* document, const QyDbObjectId& id) override;
  void RemoveAll(KvDocBase* document) override;
  bool IsEmpty(KvDocBase* document) const override;
  int GripObjectCount(KvDocBase* document) const override;
  std::set<QyDbObjectId> GetGripEntityIds(KvDocBase* document) const override;
  void AddEntityExGrips(KvDocBase*, const QyDbObjectId&) override {}
  void RemoveEntityExGrips(KvDocBase*, const QyDbObjectId&) override {}
  void RemoveAllExGrips(KvDocBase*) override {}
  bool IsExEmpty(KvDocBase*) const override { return true; }
  void UpdateExGripObject(KvDocBase*) override {}
};
