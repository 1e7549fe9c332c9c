#pragma once
// What a document hands the messages of its view and its command line to while no command's
// message cycle takes them: one processor for the time no command runs and one for the time a
// command runs. The defaults leave everything as it is: typed characters go onto the command
// line and nothing else is handled. Messages reach a processor from its window's own procedure,
// so no default sends a message back to a window.
#include <vector>

#include "kernel/desktop/KvMessageCycle.h"

class IIntelliCmd;

class IMessagePorc : public KvMessageCycle {
 public:
  explicit IMessagePorc(KvDocBase* document) : KvMessageCycle(1), m_document(document) {}
  ~IMessagePorc() override = default;
  IMessagePorc(const IMessagePorc&) = delete;
  IMessagePorc& operator=(const IMessagePorc&) = delete;

  // Every message of the command line goes to OnCmdEditMsg, Enter and Esc included.
  BOOL CmdEditMsg(const MSG& msg) override { return OnCmdEditMsg(msg); }
  BOOL OnViewMsg(const MSG& msg) override;
  // A character is typed onto the document's command line (TRUE); nothing else is handled.
  BOOL OnCmdEditMsg(const MSG& msg) override;

  KvDocBase* GetDocument() const { return m_document; }

  // Handlers the document's message manager asks, in the order registered, while this is the
  // document's current processor and no message cycle runs (for the idle processor: while no
  // command runs). Not owned; one registered twice is asked once.
  void RegistIntelliCmd(IIntelliCmd* handler);
  void UnRegistIntelliCmd(IIntelliCmd* handler);
  const std::vector<IIntelliCmd*>& IntelliCmds() const { return m_handlers; }

 private:
  KvDocBase* m_document;
  std::vector<IIntelliCmd*> m_handlers;
};
