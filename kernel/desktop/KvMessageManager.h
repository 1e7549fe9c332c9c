#pragma once
// The messages of one document's view and command line, whether or not a command runs. Each
// message is offered, in this order, to the handlers registered with the manager (in the order
// of registration), to the running temporary view command, and, while no message cycle runs,
// to the handlers registered with the document's current message processor (the idle one while
// no command callback runs); the first that answers non-zero consumes it. A command-line
// message nobody consumed then goes to the current processor itself, unless a running cycle
// edits the command line.
//
// While no cycle runs, the view's window procedure and the command line's handler hand the
// messages in. While one runs, the manager hears every message the cycle takes, before the
// cycle does, and a consumed one goes no further; the windows then leave the messages the
// cycle passes on alone, so that nothing is offered twice.
#include <functional>
#include <memory>
#include <vector>

#include "kernel/desktop/KvMessageCycle.h"

class CTempMessageCommandManager;
class IIntelliCmd;
class IMessagePorc;

class KvMessageManager : public IKvMessageCycleListener {
 public:
  // Listens to the message cycles for its life.
  explicit KvMessageManager(KvDocBase* document);
  ~KvMessageManager() override;
  KvMessageManager(const KvMessageManager&) = delete;
  KvMessageManager& operator=(const KvMessageManager&) = delete;

  // Not owned; one registered twice is asked once. Unregistering also takes it off the
  // processors' lists.
  void RegistIntelliCmd(IIntelliCmd* handler);
  void UnRegistIntelliCmd(IIntelliCmd* handler);
  const std::vector<IIntelliCmd*>& IntelliCmds() const { return m_handlers; }

  // The document's processors for the idle and the running state; not owned.
  void SetMsgProcStrategies(IMessagePorc* waiting, IMessagePorc* running);
  IMessagePorc* GetWaitMsgProc() const { return m_waiting; }
  IMessagePorc* GetRuningMsgProc() const { return m_running; }
  IMessagePorc* CurrentMsgProc() const;

  // Around each command callback of the document (nesting is counted); a temporary command
  // handed over meanwhile starts after the outermost one.
  void EnterCommand();
  void LeaveCommand();
  // Whether a command of the document runs: as the document says when it told how to ask,
  // else while a callback runs.
  void SetRunningQuery(std::function<bool()> query) { m_runningQuery = std::move(query); }
  bool isRuning() const { return m_runningQuery ? m_runningQuery() : m_commandDepth > 0; }

  // A message of the view; non-zero when consumed.
  LRESULT ViewMsg(const MSG& msg);
  // A message of the command line (a key, a character); non-zero when consumed.
  LRESULT CmdEditMsg(const MSG& msg);

  CTempMessageCommandManager* TempMessageCommandManager() const { return m_temp.get(); }
  KvDocBase* GetDocument() const { return m_document; }

  bool OnMessageCycleGetMessage(const MSG& msg) override;

 private:
  BOOL Offer(const MSG& msg, bool view, bool withProcessorHandlers);

  KvDocBase* m_document;
  std::vector<IIntelliCmd*> m_handlers;
  IMessagePorc* m_waiting = nullptr;
  IMessagePorc* m_running = nullptr;
  int m_commandDepth = 0;
  std::function<bool()> m_runningQuery;
  std::unique_ptr<CTempMessageCommandManager> m_temp;
};

namespace Kv {
// The document's message manager, made on first use and dropped with the document's windows
// (Kv::UnregisterDocWindows). Null for a null document.
KvMessageManager* GetDocMessageManager(KvDocBase* document);
// The same without making one: null when the document has none.
KvMessageManager* FindDocMessageManager(KvDocBase* document);
}  // namespace Kv
