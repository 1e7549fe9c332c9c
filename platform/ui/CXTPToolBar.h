#pragma once
// A tool bar of the command bars: a docked row of buttons and custom controls.
#include "platform/ui/CXTPCommandBar.h"

class CXTPControl;

// Sent to the bars' site for each button a tool bar loads, lParam the record below: a site that
// answers non-zero may set the button's style or hand over a control of its own (new, the bar
// takes it over) for the id.
constexpr UINT XTPWM_CREATECONTROL = 10334;

struct XTP_COMMANDBARS_CREATECONTROL {
  UINT nID = 0;
  CXTPCommandBar* pCommandBar = nullptr;
  BOOL bToolBar = TRUE;
  XTPControlType controlType = xtpControlButton;
  XTPButtonStyle buttonStyle = xtpButtonAutomatic;
  CXTPControl* pControl = nullptr;
};

class CXTPToolBar : public CXTPCommandBar {
 public:
  DECLARE_DYNCREATE(CXTPToolBar)

  CXTPToolBar() = default;
  // The expand button at the end of the bar; kept as a flag, nothing is shown for it.
  void ShowExpandButton(BOOL show) { m_expandButton = show; }
  BOOL IsExpandButtonShown() const { return m_expandButton; }
  // Adds a button for each id in turn, a 0 starting a new group with the next button; the
  // site is asked about each (XTPWM_CREATECONTROL). FALSE for no ids.
  BOOL UiLoadButtons(const UINT* ids, int count);

 private:
  BOOL m_expandButton = TRUE;
};
