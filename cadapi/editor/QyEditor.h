#pragma once
// The editor and its reactors, as the system registry files them ("AcEditor"). The editor
// events themselves belong to the command code that fires them.
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "cadapi/runtime/QyRxEvent.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "kernel/core/CReactorControl.h"

class QyDbDatabase;

class QyEditorReactor : public QyRxEventReactor {
  QYRX_DECLARE_MEMBERS(QyEditorReactor)
 public:
  // Every event does nothing unless a reactor overrides it.
  virtual void gripEditEnded(QyDbDatabase* database, QyDbObjectId entity, int data);
  virtual void gripEditCancelled(QyDbDatabase* database, QyDbObjectId entity, int data);
  virtual void selectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                              const QyArray<QyDbObjectId>& current, bool flag,
                              const QyGePoint3d* first, const QyGePoint3d* second);
  virtual void unknownCommand(const TCHAR* command, QyArray<void*>* list);
  virtual void commandWillStart(const TCHAR* command);
  virtual void commandEnded(const TCHAR* command);
  virtual void commandCancelled(const TCHAR* command);
  virtual void commandFailed(const TCHAR* command);
};

class QyEditor : public QyRxEvent {
  QYRX_DECLARE_MEMBERS(QyEditor)
 public:
  virtual void addReactor(QyEditorReactor* reactor) = 0;
  virtual void removeReactor(QyEditorReactor* reactor) = 0;
};

// The reactor list walks a copy, so reactors may come and go while they hear.
class QyEditorReactors : public CReactorControl<QyEditorReactor> {
 public:
  using CReactorControl<QyEditorReactor>::Walk;
};

class QyEditorImp : public QyEditor {
  QYRX_DECLARE_MEMBERS(QyEditorImp)
 public:
  // Registration order; a reactor is held once and never owned.
  void addReactor(QyEditorReactor* reactor) override { m_reactors.RegisterReactor(reactor); }
  void removeReactor(QyEditorReactor* reactor) override { m_reactors.RemoveReactor(reactor); }
  bool hasReactor(QyEditorReactor* reactor) const { return m_reactors.IsRegister(reactor); }

  // Each event goes to every reactor in registration order.
  bool FireGripEditEnded(QyDbDatabase* database, QyDbObjectId entity, int data);
  bool FireGripEditCancelled(QyDbDatabase* database, QyDbObjectId entity, int data);
  // A reactor that changes the selection while it hears of a change starts no second round:
  // the nested call returns at once.
  bool FireSelectModified(QyDbDatabase* database, const QyArray<QyDbObjectId>& previous,
                          const QyArray<QyDbObjectId>& current, bool flag, const QyGePoint3d* first,
                          const QyGePoint3d* second);
  void FireUnknownCommand(const TCHAR* command, QyArray<void*>* list);
  void FireCommandWillStart(const TCHAR* command);
  void FireCommandEnded(const TCHAR* command);
  void FireCommandCancelled(const TCHAR* command);
  void FireCommandFailed(const TCHAR* command);

 private:
  QyEditorReactors m_reactors;
};

namespace Kv {
// The registry's "QYCORE_REGISTERED_COMMANDS" and "AcEditor" entries when present and of the
// expected class, else null.
QyEdCommandStack* qyedRegCmds();
QyEditor* qyedEditor();
}  // namespace Kv
