#pragma once
// The command line of a document while no command runs: Enter or Space sends the typed line
// (the previous command when nothing was typed) to the document manager, Up and Down browse the
// runner's history, Esc prints the cancel text. Desktop family only.
#include "kernel/desktop/IMessagePorc.h"

class KvDocArx;

class QyWaitMsgProcStrategy : public IMessagePorc {
 public:
  explicit QyWaitMsgProcStrategy(KvDocArx* document);

  // Non-zero when the message was handled.
  BOOL OnCmdEditMsg(const MSG& msg) override;

 private:
  BOOL SendLine();
  BOOL ShowHistoryEntry();

  KvDocArx* m_document;
  // The character of a key this strategy handled; it is not typed afterwards.
  WPARAM m_swallowChar = 0;
};
