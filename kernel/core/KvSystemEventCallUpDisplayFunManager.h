#pragma once
// A list of display call-up reactors. The kernel holds none; a host that wants display
// call-ups makes one.
#include "kernel/core/CReactorControl.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"

class KvSystemEventCallUpDisplayFunManager
    : public CReactorControl<KvSystemEventCallUpDisplayReactor> {
 public:
  KvSystemEventCallUpDisplayFunManager() = default;
  ~KvSystemEventCallUpDisplayFunManager() override = default;

  // Notifies every reactor in registration order; a call-up fired from inside a
  // notification calls nobody and returns.
  void FireCallUpDisplayFun(void* displayHandle, bool first, bool second);
};
