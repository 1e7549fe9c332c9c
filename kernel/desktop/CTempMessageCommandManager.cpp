#include "kernel/desktop/CTempMessageCommandManager.h"

#include <utility>

// While a command's own notice or handler runs, a command that ends is kept until it returns.
struct CTempMessageCommandManager::CallScope {
  explicit CallScope(CTempMessageCommandManager* m) : manager(m) { ++manager->m_calling; }
  ~CallScope() {
    if (--manager->m_calling == 0) {
      std::vector<std::unique_ptr<CTempMessageCommand>> ended = std::move(manager->m_ended);
      manager->m_ended.clear();
    }
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
  CTempMessageCommandManager* manager;
};

CTempMessageCommandManager::~CTempMessageCommandManager() {
  m_waiting.reset();
  End(true);
}

bool CTempMessageCommandManager::RunCmd(CTempMessageCommand*& command) {
  if (command == nullptr) return false;
  std::unique_ptr<CTempMessageCommand> taken(command);
  command = nullptr;
  taken->SetDocument(m_document);
  taken->SetFinished(false);
  m_waiting.reset();
  End(false);
  if (m_commandDepth > 0)
    m_waiting = std::move(taken);
  else
    Start(std::move(taken));
  return true;
}

void CTempMessageCommandManager::EndCmd() {
  m_waiting.reset();
  End(true);
}

void CTempMessageCommandManager::LeaveCommand() {
  if (m_commandDepth > 0) --m_commandDepth;
  if (m_commandDepth == 0 && m_waiting) Start(std::move(m_waiting));
}

void CTempMessageCommandManager::Start(std::unique_ptr<CTempMessageCommand> command) {
  m_current = std::move(command);
  CTempMessageCommand* started = m_current.get();
  CallScope scope(this);
  started->OnBeginCommand();
  // The begin notice may have ended it, or handed over another command.
  if (m_current.get() == started) EndIfFinished();
}

void CTempMessageCommandManager::End(bool forced) {
  // Out of the slot first: the end notice may start another command.
  std::unique_ptr<CTempMessageCommand> ending = std::move(m_current);
  if (!ending) return;
  CallScope scope(this);
  ending->OnEndCommand(forced);
  m_ended.push_back(std::move(ending));
}

void CTempMessageCommandManager::EndIfFinished() {
  if (m_current && m_current->IsFinished()) End(false);
}

template <class Handler>
BOOL CTempMessageCommandManager::Route(const MSG& msg, Handler handler) {
  if (!m_current) return FALSE;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) {
    End(false);
    return TRUE;
  }
  CallScope scope(this);
  CTempMessageCommand* running = m_current.get();
  const BOOL result = handler(running);
  // A command that handed over another one has been ended already.
  if (m_current.get() == running) EndIfFinished();
  return result;
}

BOOL CTempMessageCommandManager::ViewMsg(const MSG& msg) {
  return Route(msg, [&](CTempMessageCommand* c) { return c->ViewMsg(msg); });
}

BOOL CTempMessageCommandManager::CmdEditMsg(const MSG& msg) {
  return Route(msg, [&](CTempMessageCommand* c) { return c->CmdEditMsg(msg); });
}
