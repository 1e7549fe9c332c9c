#pragma once
// A tool bar of the command bars: a docked row of buttons and custom controls.
#include "platform/ui/CXTPCommandBar.h"

class CXTPToolBar : public CXTPCommandBar {
 public:
  DECLARE_DYNCREATE(CXTPToolBar)

  CXTPToolBar() = default;
  // The expand button at the end of the bar; kept as a flag, nothing is shown for it.
  void ShowExpandButton(BOOL show) { m_expandButton = show; }
  BOOL IsExpandButtonShown() const { return m_expandButton; }

 private:
  BOOL m_expandButton = TRUE;
};
