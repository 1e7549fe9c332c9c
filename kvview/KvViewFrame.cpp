#include "kvview/KvViewFrame.h"

#include <vector>

#include "drawcore/commands/CCmdChildDlg.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/desktop/KvAnalyzeString.h"

bool KvViewFrame::Create(const CString& title, const RECT& rect, const CString& toolbars) {
  if (!CreateEx(0, _T("KvViewFrame"), title.GetString(), WS_VISIBLE, rect, nullptr, 0))
    return false;
  RECT client;
  GetClientRect(&client);
  // The list filters the resource folder's files by their names; a path in it matches none
  // there, and its file is loaded by itself.
  m_control = static_cast<COcxDlg*>(KvDraw::DoInner2(&client, this, toolbars.GetString()));
  if (m_control == nullptr) return false;
  std::vector<CString> files;
  KvT::AnalyzeString(toolbars, L",", files);
  for (const CString& file : files)
    if (file.Find(L'/') >= 0 || file.Find(L'\\') >= 0) KvDraw::LoadToolBar(m_control, file, 1);
  // The command line is how a person gives the control its commands: it takes the bottom.
  m_control->ShowCommandWindow(true);
  // Typing goes to the command line's input, as in the desktop program.
  if (CCmdChildDlg* commandLine = m_control->CommandLine()) commandLine->Input().SetFocus();
  return true;
}

void KvViewFrame::Release() {
  if (m_control != nullptr) KvDraw::FreeKvDrawMem(m_control);
  m_control = nullptr;
  if (GetSafeHwnd() != nullptr) DestroyWindow();
}

LRESULT KvViewFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE && m_control != nullptr && m_control->GetSafeHwnd() != nullptr) {
    // The control fills the frame, so its command line stays at the frame's bottom.
    m_control->MoveWindow(0, 0, LOWORD(static_cast<uintptr_t>(lParam)),
                          HIWORD(static_cast<uintptr_t>(lParam)));
  }
  if (message == WM_CLOSE) {
    // The frame goes; the control is released with it at the end of the run.
    ShowWindow(SW_HIDE);
    return 0;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}
