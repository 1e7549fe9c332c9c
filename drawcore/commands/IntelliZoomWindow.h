#pragma once
// The zoom window a right click starts while no command runs (the switch is the process-wide
// one, read at every click). It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliZoomWindow : public IIntelliCmd {
 public:
  explicit IntelliZoomWindow(KvDocBase* document) : IIntelliCmd(document) {}
};
