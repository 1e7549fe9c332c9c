#pragma once
// The grip set as the selection sees it: the grips of the entities it picks, made and removed
// through a document's grip set, and the extended grip frame around them through its frame set.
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
  void AddEntityExGrips(KvDocBase* document, const QyDbObjectId& id) override;
  void RemoveEntityExGrips(KvDocBase* document, const QyDbObjectId& id) override;
  void RemoveAllExGrips(KvDocBase* document) override;
  bool IsExEmpty(KvDocBase* document) const override;
  void UpdateExGripObject(KvDocBase* document) override;
};
