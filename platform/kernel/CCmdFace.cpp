#include "platform/kernel/CCmdFace.h"

#include <algorithm>

namespace {

// The command line's window takes what is sent to it straight; typing reaches the face through
// the message cycle.
LRESULT CommandLineProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

}  // namespace

CCmdFace::CCmdFace()
    : m_window(CreateWindowRecord(CommandLineProcedure)),
      m_dynamicInput(new KvDynamicInputManager) {}

CCmdFace::~CCmdFace() {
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

CString CCmdFace::GetCmdTip() const {
  const int lineBreak = m_output.ReverseFind(_T('\n'));
  return m_output.Mid(lineBreak + 1);
}

void CCmdFace::ClearOutput() { m_output.Empty(); }

void CCmdFace::SetCmdText(const CString& text) {
  if (text == m_text) return;
  m_text = text;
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
