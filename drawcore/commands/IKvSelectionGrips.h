#pragma once
// What the selection asks of the grips of a document: the one seam between picking entities and
// showing their grips and extended grips. The grip set installs its implementation; with none
// installed a selection shows no grips and finds none shown.
#include <set>

#include "cadapi/runtime/QyDbObjectId.h"

class KvDocBase;

class IKvSelectionGrips {
 public:
  virtual ~IKvSelectionGrips() = default;
  // Adds the grips of `id`; `shown` holds the entities that showed grips before.
  virtual void AddEntityGrips(KvDocBase* document, const QyDbObjectId& id,
                              const std::set<QyDbObjectId>& shown) = 0;
  virtual void RemoveEntityGrips(KvDocBase* document, const QyDbObjectId& id) = 0;
  virtual void RemoveAll(KvDocBase* document) = 0;
  virtual bool IsEmpty(KvDocBase* document) const = 0;
  // The grip objects of the document, one per grip point.
  virtual int GripObjectCount(KvDocBase* document) const = 0;
  virtual std::set<QyDbObjectId> GetGripEntityIds(KvDocBase* document) const = 0;
  // Extended grips.
  virtual void AddEntityExGrips(KvDocBase* document, const QyDbObjectId& id) = 0;
  virtual void RemoveEntityExGrips(KvDocBase* document, const QyDbObjectId& id) = 0;
  virtual void RemoveAllExGrips(KvDocBase* document) = 0;
  virtual bool IsExEmpty(KvDocBase* document) const = 0;
  // Recomputes the extended grip frame after entities were added or removed.
  virtual void UpdateExGripObject(KvDocBase* document) = 0;

  // The installed grips, or null; not owned.
  static IKvSelectionGrips* Installed();
  static void Install(IKvSelectionGrips* grips);
};
