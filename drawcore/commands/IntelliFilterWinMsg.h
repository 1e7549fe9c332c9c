#pragma once
// The host's filters of a document's window messages, asked before the control's own
// handlers. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliFilterWinMsg : public IIntelliCmd {
 public:
  explicit IntelliFilterWinMsg(KvDocBase* document) : IIntelliCmd(document) {}
};
