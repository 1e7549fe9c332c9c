#pragma once
// The editing of a selection through its extended grip frame while no command runs. It takes
// no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliKvExGrip : public IIntelliCmd {
 public:
  explicit IntelliKvExGrip(KvDocBase* document) : IIntelliCmd(document) {}
};
