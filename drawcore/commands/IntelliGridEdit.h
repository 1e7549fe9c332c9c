#pragma once
// The editing of a selection's grips while no command runs. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliGridEdit : public IIntelliCmd {
 public:
  explicit IntelliGridEdit(KvDocBase* document) : IIntelliCmd(document) {}
};
