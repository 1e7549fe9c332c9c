#pragma once
// The hot keys of a document's view and command line. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliHotKey : public IIntelliCmd {
 public:
  explicit IntelliHotKey(KvDocBase* document) : IIntelliCmd(document) {}
};
