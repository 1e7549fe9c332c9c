#pragma once
// The one process-wide reactor that clears grips and selection around commands: a command's
// start tells the host the selection is gone and removes the grips, while the database's current
// selection stays as the command's pick-first set; its end empties the selection but for marked
// entries. The selection's own commands, the grip edits and the property window keep both, as
// does a command flagged to keep the pick-first set.
#include "kernel/core/KvSystemEventReactor.h"

class IntelliSelectSysSystemEvent : public KvSystemEventReactor {
 public:
  // Registers the reactor with the kernel unless it is; every selection handler made asks, and
  // Release takes it out again.
  static void Attach();
  static void Release();

  void StartRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void DatabaseReInit(KvDocBase* doc) override;

  // Whether the command leaves grips and selection alone.
  static bool Keeps(const KvStringA& name, const QyEdCommand* command);
};
