#pragma once
// The viewer's one frame: a top-level window with the drawing's name as its title, whose whole
// client area is one drawing control. A new size lays the control out again; a close (the
// window manager's close box) destroys the frame, which ends the program's pump.
#include "platform/ui/CWnd.h"

class COcxDlg;

class KvViewFrame : public CFrameWnd {
 public:
  // Makes the frame at the rectangle (screen coordinates), shown, and the control in it with the
  // tool bar files of the comma-separated list (bare names of the resource folder, or paths);
  // false when either cannot be made.
  bool Create(const CString& title, const RECT& rect, const CString& toolbars = CString());
  COcxDlg* Control() const { return m_control; }
  // Releases the control (before the drawing system shuts down) and the frame.
  void Release();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COcxDlg* m_control = nullptr;
};
