#pragma once
// Tells the filters of a document after each display update of its view: every filter object
// hears OnUpdateDisplay, the control's aerial view follows, and, for an update with the first flag
// while no pan runs, the host's custom event listener hears "Kv_UpdateDisplay" with the second flag
// as one long value. One object for the process, registered with the kernel's display call-ups.
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"

class IntelliFilterWinMsgForUpDispaly : public KvSystemEventCallUpDisplayReactor {
 public:
  static IntelliFilterWinMsgForUpDispaly& Get();
  // Registers the object with the kernel's display call-ups, once.
  static void Install();
  void CallUpDisplayFun(void* displayHandle, bool first, bool second) override;

 private:
  IntelliFilterWinMsgForUpDispaly() = default;
};
