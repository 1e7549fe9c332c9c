#pragma once
// The guard of what a command's nested message cycle fetches: while a command waits for input,
// a message that could close the host, start another command or act on a window the command
// does not expect (a click beside the view, a menu or tool bar command, a close, Alt+F4) is
// held back and posted again, in the order it came, once the command has ended, or once the
// cycle is left when no command runs. A window that wants its clicks during commands answers
// the query message kQueryTakesClicks with non-zero. The guard stands aside while the
// library's browser-host switch (disableExitProcess) is on.
#include <deque>

#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/desktop/KvMessageCycle.h"

class CKvDrawMessageCycleSafeProc : public KvSystemEventReactor, public IKvMessageCycleListener {
 public:
  // Sent with 0, 0 to a clicked window (or its parent) beside the view.
  static constexpr UINT kQueryTakesClicks = 1458;
  // More held-back messages than this and the oldest goes: a flood must not grow without end.
  static constexpr size_t kMaxDeferred = 32;

  static CKvDrawMessageCycleSafeProc& Get();
  // Registers the guard with the kernel's system events and message cycles, once; it stays
  // registered until the process ends.
  static void Install();

  // Decides for a message the nested cycle of the document fetched: 0 lets it go on (perhaps
  // with its window replaced by the command line's); 1 holds it back, with `dispatch` false and
  // `handled` true.
  int MessageCycleGetGetMessage(KvDocBase* document, MSG& msg, bool& dispatch, bool& handled);

  bool HasDeferred() const { return !m_deferred.empty(); }
  const std::deque<MSG>& Deferred() const { return m_deferred; }
  bool IsCommandRunning() const { return m_commandRunning; }

  void StartRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void EndRunCommand(KvDocBase* doc, const KvStringA& name, const QyEdCommand* command) override;
  void InMessageCycle() override;
  void OutMessageCycle() override;
  // The cycle's fetch: asks MessageCycleGetGetMessage for the cycle's document.
  bool OnMessageCycleGetMessage(const MSG& msg) override;

 private:
  CKvDrawMessageCycleSafeProc() = default;
  using KvSystemEventReactor::MessageCycleGetGetMessage;
  int HoldBack(const MSG& msg, bool& dispatch, bool& handled);
  void PostDeferred();

  std::deque<MSG> m_deferred;
  bool m_commandRunning = false;
};
