#pragma once
// A control that holds a window of the caller's (a combo box on a tool bar): the bar's layout
// moves the window into the control's rectangle and shows or hides it with the control. The
// window stays the caller's.
#include "platform/ui/CXTPControl.h"

class CWnd;

class CXTPControlCustom : public CXTPControl {
 public:
  CXTPControlCustom() : CXTPControl(xtpControlCustom) {}

  // A new custom control over the window (the bar takes the control over when it is added).
  static CXTPControlCustom* CreateControlCustom(CWnd* window);
  CWnd* GetControl() const { return m_window; }
  void SetControl(CWnd* window) { m_window = window; }
  // The window's own size, at least a button's height.
  CSize GetSize() const override;

 private:
  CWnd* m_window = nullptr;
};
