#include "kernel/desktop/CCmdFace.h"

#include <algorithm>
#include <map>

#include "kernel/desktop/KvMessageCycle.h"

namespace {

std::map<HWND, CCmdFace*>& Faces() {
  static std::map<HWND, CCmdFace*> faces;
  return faces;
}

// While a command's cycle runs, typing reaches the face through the cycle; otherwise the
// face's handler decides.
LRESULT CommandLineProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto found = Faces().find(window);
  if (found == Faces().end()) return 0;
  return found->second->HandleMessage(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
}

}  // namespace

CCmdFace::CCmdFace()
    : m_window(CreateWindowRecord(CommandLineProcedure)),
      m_dynamicInput(new KvDynamicInputManager) {
  Faces()[m_window] = this;
}

CCmdFace::~CCmdFace() {
  Faces().erase(m_window);
  DestroyWindow(m_window);
  delete m_dynamicInput;
}

void CCmdFace::AcutPrintfNoFormat(const CString& text) {
  m_output += text;
  // Observers may remove themselves while they hear.
  const std::vector<ICmdFaceObserver*> observers = m_observers;
  for (ICmdFaceObserver* o : observers)
    if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
      o->OnCmdFacePrint(text);
}

LRESULT CCmdFace::HandleMessage(const MSG& msg) {
  if (!m_handler) return 0;
  // A cycle that owns this window passes on what it does not take; that stays unhandled.
  const KvMessageCycle* cycle = Kv::MessageCycleManager()->GetCurrentMessageCycle();
  if (cycle != nullptr && cycle->CommandWindow() == m_window) return 0;
  // The handler may replace itself or end the face's document.
  const MessageHandler handler = m_handler;
  return handler(msg);
}

CString CCmdFace::GetCmdTip() const {
  const int lineBreak = m_output.ReverseFind(_T('\n'));
  return m_output.Mid(lineBreak + 1);
}

void CCmdFace::ClearOutput() { m_output.Empty(); }

void CCmdFace::SetCmdText(const CString& text) {
  if (text == m_text) return;
  m_text = text;
  NotifyTextChanged();
}

void CCmdFace::NotifyTextChanged() {
  const std::vector<ICmdFaceObserver*> observers = m_observers;
  for (ICmdFaceObserver* o : observers)
    if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
      o->OnCmdFaceTextChanged(m_text);
}

void CCmdFace::TypeChar(wchar_t c) {
  if (c == L'\b') {
    if (!m_text.IsEmpty()) SetCmdText(m_text.Left(m_text.GetLength() - 1));
    return;
  }
  if (static_cast<uint32_t>(c) < 0x20 || c == 0x7F) return;
  CString text = m_text;
  text += static_cast<TCHAR>(c);
  SetCmdText(text);
}

BOOL CCmdFace::IsValidCmdWindow() const {
  for (ICmdFaceObserver* o : m_observers)
    if (o->IsValidWindow()) return TRUE;
  return FALSE;
}

BOOL CCmdFace::SendKeyboardMsgToCmdWindow(const MSG& msg) {
  const std::vector<ICmdFaceObserver*> observers = m_observers;
  for (ICmdFaceObserver* o : observers)
    if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end() &&
        o->SendKeyboardMsg(msg))
      return TRUE;
  return FALSE;
}

void CCmdFace::AddObserver(ICmdFaceObserver* observer) {
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void CCmdFace::RemoveObserver(ICmdFaceObserver* observer) { std::erase(m_observers, observer); }

void KvDynamicInputManager::RegInput(IKvDynamicInput* input) {
  if (input && std::find(m_inputs.begin(), m_inputs.end(), input) == m_inputs.end())
    m_inputs.push_back(input);
}

void KvDynamicInputManager::UnRegInput(IKvDynamicInput* input) { std::erase(m_inputs, input); }

void KvDynamicInputManager::UpDynInputShow(bool on) {
  // Switching off redraws the drag, which may end it and unregister its input: walk a copy and
  // skip inputs that left meanwhile.
  const std::vector<IKvDynamicInput*> inputs = m_inputs;
  for (IKvDynamicInput* input : inputs)
    if (std::find(m_inputs.begin(), m_inputs.end(), input) != m_inputs.end()) input->setEnable(on);
}
