#pragma once
// The pan of a document's view with the left button, asked only while no command runs, when its
// switch is on (the settings' "IsUseLeftButtonMoveView", KvDraw::SetFirstRunPan). A press first
// clears the document's selection and grips, then pans until the button is released, as one step
// of the active document's previous views and an undo step "IntelliPanTool". It takes the press.
#include "kernel/desktop/IIntelliCmd.h"

class IntelliSelect;

class IntelliPanToolForLB : public IIntelliCmd {
 public:
  IntelliPanToolForLB(KvDocBase* document, bool enabled)
      : IIntelliCmd(document), m_enabled(enabled) {}
  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  // The document's selection handler, not owned; null for none.
  void SetSelection(IntelliSelect* selection) { m_selection = selection; }

  BOOL OnViewLButtonDown(UINT flags, POINT point) override;

 private:
  bool m_enabled;
  IntelliSelect* m_selection = nullptr;
};
