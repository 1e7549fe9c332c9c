/*
 * Runs nested message loops for commands that wait for input, and keeps the table from a document
 * to its view window and command line. DoMessageCycle pushes a cycle on the manager's stack,
 * offers each fetched message to the listeners, and then routes it by window to ViewMsg,
 * CmdEditMsg or ordinary dispatch. Handlers end a cycle by setting its end request, which the loop
 * reads before it fetches again. The exit flag is shared by the whole stack. A command cycle reads
 * its windows from the table once, in its constructor, so they must be registered before it is
 * made.
 */
#include "kernel/desktop/KvMessageCycle.h"

#include <algorithm>
#include <map>

#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/CCmdFace.h"

namespace {

struct DocWindows {
  HWND view;
  CCmdFace* face;
};

std::map<KvDocBase*, DocWindows>& DocTable() {
  static std::map<KvDocBase*, DocWindows> table;
  return table;
}

bool IsEnterOrEsc(const MSG& msg) {
  return msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE);
}

}  // namespace

HWND KvMessageCycle::CommandWindow() const { return m_face ? m_face->GetWindow() : nullptr; }

BOOL KvMessageCycle::ViewMsg(const MSG& msg) {
  if (msg.message == WM_TOUCH) {
    HTOUCHINPUT handle = reinterpret_cast<HTOUCHINPUT>(msg.lParam);
    if (!DispatchViewHandlers(msg)) OnViewMsg(msg);
    // The records live until the message has been handled.
    CloseTouchInputHandle(handle);
    return TRUE;
  }
  // Enter and Esc skip the view handlers; only when OnPrvMsg declines do they reach the window
  // procedure.
  if (IsEnterOrEsc(msg)) return OnPrvMsg(msg) ? TRUE : OnViewMsg(msg);
  return DispatchViewHandlers(msg) ? TRUE : OnViewMsg(msg);
}

BOOL KvMessageCycle::CmdEditMsg(const MSG& msg) {
  if (IsEnterOrEsc(msg)) return OnPrvMsg(msg);
  return OnCmdEditMsg(msg);
}

BOOL KvMessageCycle::OnViewMsg(const MSG& msg) { return DispatchMessage(&msg) != 0; }

BOOL KvMessageCycle::OnCmdEditMsg(const MSG& msg) {
  if (msg.message != WM_CHAR || !m_face) return DispatchMessage(&msg) != 0;
  m_face->TypeChar(static_cast<wchar_t>(msg.wParam));
  return TRUE;
}

BOOL KvMessageCycle::OnPrvMsg(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return FALSE;
  if (msg.wParam == VK_RETURN) return OnEnter(0);
  if (msg.wParam == VK_ESCAPE) {
    // TRUE counts as handled, so the Esc reaches neither OnCancel nor the window's procedure.
    if (!Kv::MessageCycleManager()->IsAllowEscExit()) return TRUE;  // swallowed
    return OnCancel();
  }
  return FALSE;
}

BOOL KvMessageCycle::OnCancel() {
  SetEndRequest();
  return TRUE;
}

BOOL KvMessageCycle::OnEnter(int) {
  SetEndRequest();
  return TRUE;
}

KvCmdMessageCycle::KvCmdMessageCycle(KvDocBase* document)
    : KvMessageCycle(1), m_document(document) {
  SetWindows(Kv::GetDocViewWindow(document), Kv::GetDocCmdFace(document));
}

int KvMessageCycleManager::DoMessageCycle(KvMessageCycle* cycle) {
  if (!cycle) return 0;
  // The cycle leaves the stack however it ends, also when a handler throws.
  struct Entry {
    KvMessageCycleManager* manager;
    ~Entry() {
      // The flag outlives each inner cycle: with three nested, it stays set while the depth falls
      // from 3 to 1, so each outer loop sees it too, and is cleared at 0.
      manager->m_cycles.pop_back();
      if (manager->m_cycles.empty()) manager->m_exit = false;
    }
  };
  m_cycles.push_back(cycle);
  Entry entry{this};
  // The system's reactors hear of every nested cycle (the control's guards of what a cycle
  // fetches, say).
  KvSystemEventManager& events = Kv::SystemEventManager();
  events.FireInMessageCycle();
  // Clears what an earlier run of the same object left. It must come before BeginMsgCyc, which may
  // itself request the end; the loop then returns 1 without fetching a message.
  cycle->SetEndRequest(false);
  if (!cycle->BeginMsgCyc()) {
    // A refused start still gets its EndMsgCyc and the out event, so that both notices stay
    // paired.
    cycle->EndMsgCyc();
    events.FireOutMessageCycle();
    return 0;
  }
  int result = 0;
  for (;;) {
    // Tested before the exit flag: when both are set, the cycle still reports 1.
    if (cycle->IsEndRequested()) {
      result = 1;
      break;
    }
    if (m_exit) break;
    MSG msg{};
    // Blocks until a message comes. 0 means WM_QUIT and -1 a failure; both leave with result 0,
    // but only the quit is posted again.
    const BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // Let the cycles further out, and the thread's own loop, see the quit as well.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (FireMessageCycleGetGetMessage(msg)) continue;
    // Thread messages have a null window, and so has a cycle without a view. Without the null test
    // the two would match.
    if (msg.hwnd && msg.hwnd == cycle->ViewWindow())
      cycle->ViewMsg(msg);
    else if (msg.hwnd && msg.hwnd == cycle->CommandWindow())
      cycle->CmdEditMsg(msg);
    else if (UiPreTranslateMessage(&msg))
      continue;
    else if (!(IsEnterOrEsc(msg) && cycle->OnPrvMsg(msg)))
      // An Enter or Esc that the focused window (a field beside the cursor, say) left alone
      // is the cycle's, as one typed on the command line.
      DispatchMessage(&msg);
  }
  cycle->EndMsgCyc();
  events.FireOutMessageCycle();
  return result;
}

bool KvMessageCycleManager::IsCanInput() const {
  return m_cycles.empty() || m_cycles.back()->IsCanInput() != 0;
}

// Ignored while no cycle runs; otherwise the flag would stay set and end the next cycle before its
// first message.
void KvMessageCycleManager::SetExitMessageCycleFlag() {
  if (!m_cycles.empty()) m_exit = true;
}

void KvMessageCycleManager::AddListener(IKvMessageCycleListener* listener) {
  if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    m_listeners.push_back(listener);
}

void KvMessageCycleManager::RemoveListener(IKvMessageCycleListener* listener) {
  std::erase(m_listeners, listener);
}

bool KvMessageCycleManager::FireMessageCycleGetGetMessage(const MSG& msg) {
  // Listeners may add or remove others while they are asked. The copy keeps the iteration valid,
  // and the search in the live list skips one removed meanwhile; one added now first hears the
  // next message.
  const std::vector<IKvMessageCycleListener*> listeners = m_listeners;
  for (IKvMessageCycleListener* l : listeners)
    if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end() &&
        l->OnMessageCycleGetMessage(msg))
      return true;
  return false;
}

namespace Kv {

// The document's message manager goes with its windows (KvMessageManager.cpp).
void DropDocMessageManager(KvDocBase* document);

KvMessageCycleManager* MessageCycleManager() {
  static KvMessageCycleManager manager;
  return &manager;
}

void RegisterDocWindows(KvDocBase* document, HWND view, CCmdFace* face) {
  if (document) DocTable()[document] = DocWindows{view, face};
}

void UnregisterDocWindows(KvDocBase* document) {
  // The windows go first, so whatever runs while the manager is destroyed finds neither view nor
  // command line for this document.
  DocTable().erase(document);
  DropDocMessageManager(document);
}

HWND GetDocViewWindow(KvDocBase* document) {
  auto it = DocTable().find(document);
  return it == DocTable().end() ? nullptr : it->second.view;
}

CCmdFace* GetDocCmdFace(KvDocBase* document) {
  auto it = DocTable().find(document);
  return it == DocTable().end() ? nullptr : it->second.face;
}

void RestoreCmdStatus(KvDocBase* document) {
  if (CCmdFace* face = GetDocCmdFace(document)) face->SetCmdText(CString());
}

}  // namespace Kv
