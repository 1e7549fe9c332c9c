#pragma once
// What the command line asks of the window it sits in, and of the kernel's message handling.
//
// The window (the control window) implements ICmdChildDlgHost; the command line finds it as its
// parent. The kernel's routes are functions the drawing system points at the document's message
// manager and the message cycles when it starts; unset, a key is not taken and input is allowed.
#include <functional>

#include "platform/ui/WinMessage.h"

class KvDocArx;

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

struct CCmdLineRoutes {
  // The document's message manager taking a key of the command line (non-zero: taken).
  std::function<BOOL(KvDocArx* document, const MSG& msg)> cmdEditMsg;
  // Whether the message cycles take typed input now.
  std::function<bool()> isCanInput;

  static CCmdLineRoutes& Get();
  BOOL CmdEditMsg(KvDocArx* document, const MSG& msg) const {
    return cmdEditMsg ? cmdEditMsg(document, msg) : FALSE;
  }
  bool IsCanInput() const { return isCanInput ? isCanInput() : true; }
};
