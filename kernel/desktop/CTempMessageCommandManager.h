#pragma once
// The temporary view command of one document (at most one runs at a time). A command handed
// over while a command callback of the document runs starts when the callback has returned,
// so that it never takes the messages of the command that started it; otherwise it starts at
// once.
#include <memory>
#include <vector>

#include "kernel/desktop/CTempMessageCommand.h"

class CTempMessageCommandManager {
 public:
  explicit CTempMessageCommandManager(KvDocBase* document) : m_document(document) {}
  // A command still running is ended as forced.
  ~CTempMessageCommandManager();
  CTempMessageCommandManager(const CTempMessageCommandManager&) = delete;
  CTempMessageCommandManager& operator=(const CTempMessageCommandManager&) = delete;

  // Takes the command (the pointer is null afterwards) and starts it, now or after the running
  // callback; a command running or waiting before is ended (one that never started is only
  // deleted). False for a null command.
  bool RunCmd(CTempMessageCommand*& command);
  // Ends the running command as forced and drops one still waiting to start.
  void EndCmd();
  // The running command; null when none runs.
  CTempMessageCommand* GetCurrentCmd() const { return m_current.get(); }
  bool IsWaitingToStart() const { return m_waiting != nullptr; }

  // A message of the document's view: an Esc key-down ends the running command (consumed);
  // the rest goes to it. Non-zero when consumed; 0 when no command runs.
  BOOL ViewMsg(const MSG& msg);
  // A message of the document's command line, the same way.
  BOOL CmdEditMsg(const MSG& msg);

  // Around a command callback of the document (nesting is counted): a command handed over
  // meanwhile waits for the outermost one to return.
  void EnterCommand() { ++m_commandDepth; }
  void LeaveCommand();

 private:
  void Start(std::unique_ptr<CTempMessageCommand> command);
  void End(bool forced);
  void EndIfFinished();
  template <class Handler>
  BOOL Route(const MSG& msg, Handler handler);
  struct CallScope;

  KvDocBase* m_document;
  std::unique_ptr<CTempMessageCommand> m_current;
  std::unique_ptr<CTempMessageCommand> m_waiting;
  // Commands ended while one of theirs was being called; deleted once the call has returned.
  std::vector<std::unique_ptr<CTempMessageCommand>> m_ended;
  int m_calling = 0;
  int m_commandDepth = 0;
};

namespace Kv {
// The temporary command manager of the document (its message manager's), made on first use and
// dropped (ending its command as forced) with the document's windows (Kv::UnregisterDocWindows).
// Null for a null document.
CTempMessageCommandManager* GetDocTempMessageCommandManager(KvDocBase* document);
}  // namespace Kv
