#pragma once
// The grip set of a document: creates, finds and removes the grips of its entities in its
// views. Users build one on the stack with the document they work on; one instance without a
// document is registered with the system events and rebuilds every grip after each command.
// Nothing here repaints the view; the callers do.
#include <set>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "kernel/core/KvSystemEventReactor.h"

class KvDocBase;
class KvGripObject;
class QyDbEntity;
class QyGePoint2d;

class KvGripOpt : public KvSystemEventReactor {
 public:
  explicit KvGripOpt(KvDocBase* document) : m_document(document) {}
  // The process-wide instance registered with the system events.
  static KvGripOpt* Instance();

  // Creates the grips of one entity in the current view, unless `shown` holds it. An entity
  // that cannot be opened, is locked (layer, or the editing lock when it is honoured) or has
  // no grip points gets none.
  void AddEntityGrips(const QyDbObjectId& entity, const std::set<QyDbObjectId>* shown = nullptr);
  // Whether the entity's grips may be edited: not on a locked layer, nor under the editing lock
  // while the lock is honoured. The grips that no selection shows obey the same locks.
  static bool IsGripEditable(const QyDbEntity& entity);
  // Removes every grip of the current view.
  void RemoveAll();
  // Removes the grips of one entity from every view of the document.
  void RemoveEntityGrips(const QyDbObjectId& entity);
  // Adds the entity of every grip of the current view; true when the view has a grip.
  bool GetGripEntityIds(std::set<QyDbObjectId>& ids) const;
  bool IsEmpty() const;
  // The grip objects of the current view, one per grip point.
  int Count() const;
  // The grips under the cursor (view coordinates): the nearest one in drawing units and every
  // other one as near; true when there is one. The list keeps owning them.
  bool GetGripsAtPoint(const QyGePoint2d& cursor, std::vector<KvGripObject*>& grips) const;

  // After every command the grips are rebuilt from what the command did to their entities.
  void EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

 private:
  void* CurrentView() const;

  KvDocBase* m_document;
};
