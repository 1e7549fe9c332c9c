#pragma once
// The control's grip handlers on the kernel's system events: the grip set rebuilds every grip
// after each command and drops them when a database is read again, and so does the extended grip
// frame.
#include "drawcore/core/KvDrawServices.h"

class KvDrawGripReactors : public KvGripReactors {
 public:
  static KvDrawGripReactors& Get();
  KvSystemEventReactor* GripReactor() override;
  KvSystemEventReactor* ExGripReactor() override;
};
