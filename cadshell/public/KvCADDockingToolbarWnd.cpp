#include "cadshell/public/KvCADDockingToolbarWnd.h"

#include "cadshell/public/IKvCADDockingToolbar.h"
#include "cadshell/public/KvCAD.h"
#include "drawcore/control/KvDraw.h"

BOOL KvCADDockingToolbarWnd::Create(CWnd* pane) {
  if (pane == nullptr || m_toolbar == nullptr) return FALSE;
  CRect area;
  pane->GetClientRect(&area);
  if (!CreateEx(0, _T("KvCADDockingToolbar"), m_toolbar->paneName().GetString(),
                WS_CHILD | WS_VISIBLE, area, pane, 0))
    return FALSE;
  const std::vector<KvCADDockingButton>& entries = m_toolbar->GetButtons();
  for (size_t i = 0; i < entries.size(); ++i) {
    auto button = std::make_unique<CButton>();
    const UINT id = kFirstButtonId + static_cast<UINT>(i);
    if (!button->Create(entries[i].caption.GetString(), WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(0, 0, 1, kButtonHeight), this, id))
      continue;
    m_buttons.push_back(std::move(button));
  }
  PlaceButtons();
  return TRUE;
}

CButton* KvCADDockingToolbarWnd::GetButton(int index) const {
  if (index < 0 || index >= GetButtonCount()) return nullptr;
  return m_buttons[static_cast<size_t>(index)].get();
}

bool KvCADDockingToolbarWnd::RunButton(int index) const {
  const std::vector<KvCADDockingButton>& entries = m_toolbar->GetButtons();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return false;
  const CString& command = entries[static_cast<size_t>(index)].command;
  if (command.IsEmpty()) return false;
  // Without a drawing window in front (the browser pane, no drawing open) nothing runs.
  COcxDlg* control = KvCAD::getCurrentKvDraw();
  if (control == nullptr) return false;
  const CString text = command + _T(" ");
  return KvDraw::SendStringToExecute(control, text.GetString(), true, false, false, nullptr, false,
                                     false);
}

void KvCADDockingToolbarWnd::PlaceButtons() {
  if (GetSafeHwnd() == nullptr) return;
  CRect area;
  GetClientRect(&area);
  for (size_t i = 0; i < m_buttons.size(); ++i)
    m_buttons[i]->MoveWindow(2, 2 + static_cast<int>(i) * kButtonHeight, area.Width() - 4,
                             kButtonHeight - 2);
}

LRESULT KvCADDockingToolbarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const UINT id = LOWORD(wParam);
    if (id >= kFirstButtonId && id < kFirstButtonId + m_buttons.size()) {
      RunButton(static_cast<int>(id - kFirstButtonId));
      return 0;
    }
  }
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) PlaceButtons();
  return result;
}
