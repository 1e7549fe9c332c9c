#pragma once
// The guard of a control hosted in a web browser (run status 2, with "DisableExitProcess" set,
// where the message-cycle filter stands aside): from the outermost nested message cycle's start
// to its end the program's main window is subclassed, so that a close or a menu command ends
// every command of every control and is held back; what was held back reaches the window, in
// the order it came, once the outermost cycle has ended.
#include "kernel/core/KvSystemEventReactor.h"
#include "platform/ui/WinMessage.h"

class KvIeRuningMessageProc : public KvSystemEventReactor {
 public:
  // The browser host's run status.
  static constexpr int kBrowserHost = 2;

  static KvIeRuningMessageProc& Get();
  // Registers the guard with the kernel's system events, once; it stays until the process ends.
  static void Install();

  int CycleDepth() const { return m_cycleDepth; }
  void InMessageCycle() override;
  void OutMessageCycle() override;

 private:
  KvIeRuningMessageProc() = default;
  int m_cycleDepth = 0;
};
