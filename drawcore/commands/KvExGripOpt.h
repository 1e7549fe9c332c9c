#pragma once
// The extended grip frame of a document: adds and removes the entities of the frame in its
// views, finds the handle under the cursor, and recomputes the frame after each command. Users
// build one on the stack with the document they work on; one instance without a document is
// registered with the system events.
#include "cadapi/runtime/QyDbObjectId.h"
#include "drawcore/commands/ExGripHandle.h"
#include "kernel/core/KvSystemEventReactor.h"

class KvDocBase;
class KvExGripObject;
class QyGePoint2d;

class KvExGripOpt : public KvSystemEventReactor {
 public:
  explicit KvExGripOpt(KvDocBase* document) : m_document(document) {}
  // The process-wide instance registered with the system events.
  static KvExGripOpt* Instance();

  // Adds the entity to the frame of the current view, making the frame when the view has none.
  // An entity that cannot be opened or lies on a locked layer is left out. The corners are not
  // recomputed: callers call UpdateExGripObject once they have added what they add.
  void AddEntityExGrips(const QyDbObjectId& entity);
  // Takes the entity out of the frames of every view of the document.
  void RemoveEntity(const QyDbObjectId& entity);
  // The same without touching the entity, for an entity that is being closed.
  void ForgetEntity(const QyDbObjectId& entity);
  // Empties the frame of the current view; the frame object stays.
  void RemoveAll();
  bool IsEmpty() const;
  // Recomputes the frame of the current view when it is dirty.
  void UpdateExGripObject();
  // The frame of the display handle (the current view's for null), or null.
  KvExGripObject* GetExGripObject(void* displayHandle = nullptr) const;
  // The handle of the current view's frame under the cursor (view coordinates).
  bool HitTest(const QyGePoint2d& cursor, ExGripHandle& hit) const;

  // The end of an extended grip edit keeps the corners it transformed; every other command
  // recomputes a frame whose entities changed.
  void EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

 private:
  void* CurrentView() const;
  // Takes the id out of the frame of the display handle.
  static void ForgetIn(void* displayHandle, const QyDbObjectId& entity);

  KvDocBase* m_document;
};
