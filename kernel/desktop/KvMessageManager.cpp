/*
 * Offers each message of a document's view or command line to a chain of handlers until one
 * consumes it, and keeps one manager per document. Messages come in through ViewMsg and CmdEditMsg
 * from the windows, or through OnMessageCycleGetMessage from a running cycle; all three meet in
 * Offer. The processors' handlers join only while no cycle runs. Handlers and processors are held
 * as plain pointers, so they must be unregistered or replaced before they are destroyed.
 */
#include "kernel/desktop/KvMessageManager.h"

#include <algorithm>
#include <map>

#include "kernel/desktop/CCmdFace.h"
#include "kernel/desktop/CTempMessageCommandManager.h"
#include "kernel/desktop/IIntelliCmd.h"
#include "kernel/desktop/IMessagePorc.h"

namespace {

// Never destroyed: handlers kept by libraries' own objects leave it as those go at exit.
std::map<KvDocBase*, std::unique_ptr<KvMessageManager>>& Managers() {
  static auto* managers = new std::map<KvDocBase*, std::unique_ptr<KvMessageManager>>;
  return *managers;
}

// Asks the handlers in order; one a handler before it took off the list is skipped.
BOOL AskHandlers(const std::vector<IIntelliCmd*>& list, const MSG& msg, bool view) {
  // The copy is walked while `list` still refers to the live vector. If the first of three
  // handlers unregisters the second, the search fails for it and the third is asked next.
  const std::vector<IIntelliCmd*> handlers = list;
  for (IIntelliCmd* h : handlers) {
    if (std::find(list.begin(), list.end(), h) == list.end()) continue;
    if (view ? h->ViewMsg(msg) : h->CmdEditMsg(msg)) return TRUE;
  }
  return FALSE;
}

}  // namespace

KvMessageManager::KvMessageManager(KvDocBase* document)
    : m_document(document), m_temp(std::make_unique<CTempMessageCommandManager>(document)) {
  // The cycle manager keeps this plain pointer, which is why the destructor has to take it out
  // again.
  Kv::MessageCycleManager()->AddListener(this);
}

KvMessageManager::~KvMessageManager() {
  Kv::MessageCycleManager()->RemoveListener(this);
  // The temporary command's end notice may still ask for the manager's parts.
  m_temp->EndCmd();
}

void KvMessageManager::RegistIntelliCmd(IIntelliCmd* handler) {
  if (handler && std::find(m_handlers.begin(), m_handlers.end(), handler) == m_handlers.end())
    m_handlers.push_back(handler);
}

void KvMessageManager::UnRegistIntelliCmd(IIntelliCmd* handler) {
  std::erase(m_handlers, handler);
  if (m_waiting) m_waiting->UnRegistIntelliCmd(handler);
  if (m_running) m_running->UnRegistIntelliCmd(handler);
}

void KvMessageManager::SetMsgProcStrategies(IMessagePorc* waiting, IMessagePorc* running) {
  m_waiting = waiting;
  m_running = running;
}

IMessagePorc* KvMessageManager::CurrentMsgProc() const {
  return isRuning() ? m_running : m_waiting;
}

void KvMessageManager::EnterCommand() {
  // Counted before the temporary manager is told, so isRuning() already holds there when no query
  // is set.
  ++m_commandDepth;
  m_temp->EnterCommand();
}

void KvMessageManager::LeaveCommand() {
  // The count drops first: when the outermost callback leaves, it goes from 1 to 0 and the
  // temporary manager is told after that. A leave without an enter keeps it at 0.
  if (m_commandDepth > 0) --m_commandDepth;
  m_temp->LeaveCommand();
}

BOOL KvMessageManager::Offer(const MSG& msg, bool view, bool withProcessorHandlers) {
  if (AskHandlers(m_handlers, msg, view)) return TRUE;
  if (view ? m_temp->ViewMsg(msg) : m_temp->CmdEditMsg(msg)) return TRUE;
  if (!withProcessorHandlers) return FALSE;
  // Chosen only now, since a handler asked above may have started or ended a command and so
  // changed which processor is current.
  IMessagePorc* processor = CurrentMsgProc();
  return processor != nullptr && AskHandlers(processor->IntelliCmds(), msg, view);
}

LRESULT KvMessageManager::ViewMsg(const MSG& msg) {
  const bool idle = Kv::MessageCycleManager()->GetCurrentMessageCycle() == nullptr;
  return Offer(msg, true, idle);
}

LRESULT KvMessageManager::CmdEditMsg(const MSG& msg) {
  const KvMessageCycle* cycle = Kv::MessageCycleManager()->GetCurrentMessageCycle();
  if (Offer(msg, false, cycle == nullptr)) return TRUE;
  // A cycle that edits the document's command line takes its messages itself.
  const CCmdFace* face = Kv::GetDocCmdFace(m_document);
  // FALSE leaves the message to the cycle; passing it to the processor as well would handle one
  // key twice.
  if (cycle != nullptr && face != nullptr && cycle->CommandWindow() == face->GetWindow())
    return FALSE;
  IMessagePorc* processor = CurrentMsgProc();
  return processor != nullptr ? processor->CmdEditMsg(msg) : FALSE;
}

bool KvMessageManager::OnMessageCycleGetMessage(const MSG& msg) {
  // A document without registered windows has a null view, which a thread message's null window
  // would otherwise match.
  if (msg.hwnd == nullptr) return false;
  // A cycle is running here, so the processors' handlers are left out.
  if (msg.hwnd == Kv::GetDocViewWindow(m_document)) return Offer(msg, true, false) != 0;
  const CCmdFace* face = Kv::GetDocCmdFace(m_document);
  if (face != nullptr && msg.hwnd == face->GetWindow()) return Offer(msg, false, false) != 0;
  return false;
}

namespace Kv {

KvMessageManager* GetDocMessageManager(KvDocBase* document) {
  if (document == nullptr) return nullptr;
  // Indexing adds an empty slot for a new document, filled on the next line; later calls find the
  // same manager.
  std::unique_ptr<KvMessageManager>& slot = Managers()[document];
  if (!slot) slot = std::make_unique<KvMessageManager>(document);
  return slot.get();
}

KvMessageManager* FindDocMessageManager(KvDocBase* document) {
  auto found = Managers().find(document);
  return found == Managers().end() ? nullptr : found->second.get();
}

CTempMessageCommandManager* GetDocTempMessageCommandManager(KvDocBase* document) {
  KvMessageManager* manager = GetDocMessageManager(document);
  return manager ? manager->TempMessageCommandManager() : nullptr;
}

void DropDocMessageManager(KvDocBase* document) {
  auto found = Managers().find(document);
  if (found == Managers().end()) return;
  // Out of the table first: the temporary command's end notice may look the document up.
  std::unique_ptr<KvMessageManager> dropped = std::move(found->second);
  // `dropped` is destroyed on return, after the entry has gone, so FindDocMessageManager gives
  // null during the destructor.
  Managers().erase(found);
}

}  // namespace Kv
