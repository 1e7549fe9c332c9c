#include "drawcore/commands/CKvDrawMessageCycleSafeProc.h"

#include "drawcore/core/KvDrawData.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/desktop/CCmdFace.h"

namespace {

constexpr UINT kClose = 0x0010;
constexpr UINT kNcLButtonUp = 0x00A2;
constexpr UINT kNcRButtonUp = 0x00A5;
// The close item of a window's system menu, when it comes as a message number of its own.
constexpr UINT kSystemClose = 0xF060;
constexpr WPARAM kF4 = 0x73;

bool IsClick(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case kNcLButtonUp:
    case WM_NCRBUTTONDOWN:
    case kNcRButtonUp:
      return true;
    default:
      return false;
  }
}

bool IsViewOrInside(HWND window, HWND view) {
  for (HWND w = window; w != nullptr; w = GetParent(w))
    if (w == view) return true;
  return false;
}

bool TakesClicks(HWND window) {
  if (SendMessage(window, CKvDrawMessageCycleSafeProc::kQueryTakesClicks, 0, 0) != 0) return true;
  HWND parent = GetParent(window);
  return parent != nullptr &&
         SendMessage(parent, CKvDrawMessageCycleSafeProc::kQueryTakesClicks, 0, 0) != 0;
}

// A value is being typed into a dynamic input field, which keeps its keys.
bool DynamicInputEditing(CCmdFace* face) {
  if (face == nullptr || face->GetDynamicInput() == nullptr) return false;
  for (IKvDynamicInput* input : face->GetDynamicInput()->Inputs())
    if (input != nullptr && input->IsEnableEdit()) return true;
  return false;
}

}  // namespace

CKvDrawMessageCycleSafeProc& CKvDrawMessageCycleSafeProc::Get() {
  // Registered for the process's life: never destroyed.
  static CKvDrawMessageCycleSafeProc* guard = new CKvDrawMessageCycleSafeProc();
  return *guard;
}

void CKvDrawMessageCycleSafeProc::Install() {
  static const bool installed = [] {
    Kv::SystemEventManager().RegisterReactor(&Get());
    Kv::MessageCycleManager()->AddListener(&Get());
    return true;
  }();
  static_cast<void>(installed);
}

void CKvDrawMessageCycleSafeProc::StartRunCommand(KvDocBase*, const KvStringA&,
                                                  const QyEdCommand*) {
  m_commandRunning = true;
}

void CKvDrawMessageCycleSafeProc::EndRunCommand(KvDocBase*, const KvStringA&, const QyEdCommand*) {
  PostDeferred();
  m_commandRunning = false;
}

void CKvDrawMessageCycleSafeProc::InMessageCycle() { m_deferred.clear(); }

void CKvDrawMessageCycleSafeProc::OutMessageCycle() {
  if (!m_commandRunning) PostDeferred();
}

void CKvDrawMessageCycleSafeProc::PostDeferred() {
  // Taken first: a posted message may start a cycle of its own only later, but the list must
  // be empty before anything is posted.
  std::deque<MSG> deferred;
  deferred.swap(m_deferred);
  for (const MSG& m : deferred) PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
}

int CKvDrawMessageCycleSafeProc::HoldBack(const MSG& msg, bool& dispatch, bool& handled) {
  dispatch = false;
  handled = true;
  if (m_deferred.size() >= kMaxDeferred) m_deferred.pop_front();
  m_deferred.push_back(msg);
  return 1;
}

int CKvDrawMessageCycleSafeProc::MessageCycleGetGetMessage(KvDocBase* document, MSG& msg,
                                                           bool& dispatch, bool& handled) {
  if (KvDrawData::Get().disableExitProcess || msg.hwnd == nullptr) return 0;
  HWND view = document != nullptr ? Kv::GetDocViewWindow(document) : nullptr;
  if (view == nullptr || !IsWindow(view)) return HoldBack(msg, dispatch, handled);
  if (IsClick(msg.message)) {
    if (IsViewOrInside(msg.hwnd, view) || TakesClicks(msg.hwnd)) return 0;
    return HoldBack(msg, dispatch, handled);
  }
  if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) {
    if (IsViewOrInside(msg.hwnd, view)) return 0;
    if (msg.wParam == kF4 && GetKeyState(VK_MENU) < 0) return HoldBack(msg, dispatch, handled);
    CCmdFace* face = Kv::GetDocCmdFace(document);
    if (!DynamicInputEditing(face) && face != nullptr && face->GetWindow() != nullptr)
      msg.hwnd = face->GetWindow();
    return 0;
  }
  if (msg.message == WM_COMMAND || msg.message == WM_SYSCOMMAND || msg.message == kClose ||
      msg.message == kSystemClose)
    return HoldBack(msg, dispatch, handled);
  return 0;
}

bool CKvDrawMessageCycleSafeProc::OnMessageCycleGetMessage(const MSG& fetched) {
  KvMessageCycle* cycle = Kv::MessageCycleManager()->GetCurrentMessageCycle();
  auto* commandCycle = dynamic_cast<KvCmdMessageCycle*>(cycle);
  KvDocBase* document = commandCycle != nullptr ? commandCycle->GetDocument() : Kv::ActiveDoc();
  MSG msg = fetched;
  bool dispatch = true, handled = false;
  if (MessageCycleGetGetMessage(document, msg, dispatch, handled) != 0) return true;
  if (msg.hwnd == fetched.hwnd) return false;
  // A key sent on to the command line goes the way of one typed there: the cycle's other
  // listeners (the document's handlers) first, then the cycle. Offered again, it is the command
  // line's already and is not sent on once more.
  if (Kv::MessageCycleManager()->FireMessageCycleGetGetMessage(msg)) return true;
  if (cycle != nullptr && msg.hwnd == cycle->CommandWindow())
    cycle->CmdEditMsg(msg);
  else
    DispatchMessage(&msg);
  return true;
}
