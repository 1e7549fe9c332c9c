#pragma once
// The click selection of a document while no command runs; it keeps the switch that enables
// it. It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliSelect : public IIntelliCmd {
 public:
  IntelliSelect(KvDocBase* document, bool enabled) : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

 private:
  bool m_enabled;
};
