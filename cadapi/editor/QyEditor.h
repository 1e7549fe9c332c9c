#pragma once
// The editor and its reactors, as the system registry files them ("AcEditor"). The editor
// events themselves belong to the command code that fires them.
#include "cadapi/editor/QyEdCommandStack.h"
#include "cadapi/runtime/QyRxEvent.h"
#include "kernel/core/CReactorControl.h"

class QyEditorReactor : public QyRxEventReactor {
  QYRX_DECLARE_MEMBERS(QyEditorReactor)
};

class QyEditor : public QyRxEvent {
  QYRX_DECLARE_MEMBERS(QyEditor)
 public:
  virtual void addReactor(QyEditorReactor* reactor) = 0;
  virtual void removeReactor(QyEditorReactor* reactor) = 0;
};

class QyEditorImp : public QyEditor {
  QYRX_DECLARE_MEMBERS(QyEditorImp)
 public:
  // Registration order; a reactor is held once and never owned.
  void addReactor(QyEditorReactor* reactor) override { m_reactors.RegisterReactor(reactor); }
  void removeReactor(QyEditorReactor* reactor) override { m_reactors.RemoveReactor(reactor); }
  bool hasReactor(QyEditorReactor* reactor) const { return m_reactors.IsRegister(reactor); }

 private:
  CReactorControl<QyEditorReactor> m_reactors;
};

namespace Kv {
// The registry's "QYCORE_REGISTERED_COMMANDS" and "AcEditor" entries when present and of the
// expected class, else null.
QyEdCommandStack* qyedRegCmds();
QyEditor* qyedEditor();
}  // namespace Kv
