#pragma once
// The pan of a document's view with the middle button, asked for every message of the document,
// so that it pans while commands run too. It keeps the switch that enables it (shared in value
// with the real-time zoom). A press while no pan runs pans until the button is released, as one
// step of the previous views; with no command running and view undo on, the pan is also an undo
// step "IntelliPanTool". The press goes on to the other handlers.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliPanTool : public IIntelliCmd {
 public:
  IntelliPanTool(KvDocBase* document, bool enabled) : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }

  BOOL OnViewMButtonDown(UINT flags, POINT point) override;

 private:
  bool m_enabled;
};
