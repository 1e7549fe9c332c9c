#pragma once
// The pan of a document's view with the middle button; it keeps the switch that enables it
// (shared in value with the real-time zoom). It takes no message yet.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliPanTool : public IIntelliCmd {
 public:
  IntelliPanTool(KvDocBase* document, bool enabled) : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

 private:
  bool m_enabled;
};
