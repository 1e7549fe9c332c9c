#pragma once
// The pan of a document's view with the left button while no command runs; it keeps the switch
// that enables it. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliPanToolForLB : public IIntelliCmd {
 public:
  IntelliPanToolForLB(KvDocBase* document, bool enabled)
      : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

 private:
  bool m_enabled;
};
