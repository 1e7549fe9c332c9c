#include "drawcore/commands/KvDrawGripReactors.h"

#include "drawcore/commands/KvExGripOpt.h"
#include "drawcore/commands/KvGripOpt.h"

KvDrawGripReactors& KvDrawGripReactors::Get() {
  static KvDrawGripReactors reactors;
  return reactors;
}

KvSystemEventReactor* KvDrawGripReactors::GripReactor() { return KvGripOpt::Instance(); }

KvSystemEventReactor* KvDrawGripReactors::ExGripReactor() { return KvExGripOpt::Instance(); }
