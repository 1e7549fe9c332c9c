#pragma once
// What the command line asks of the window it sits in (the control window, which implements
// it); the command line finds it as its parent.

class ICmdChildDlgHost {
 public:
  virtual ~ICmdChildDlgHost() = default;
  // The command line was dragged to this height (at least 10 pixels): keep it, place the
  // children again, recompute the command bars and redraw the window with all its children.
  virtual void SetCommandLineHeightByDrag(int height) = 0;
  // F2 in the input box: toggles the window's own desk command window 10 ms later, when it has
  // one and the command line is shown; true when the toggle was started.
  virtual bool StartDeskCmdWindowTimer() = 0;
};
