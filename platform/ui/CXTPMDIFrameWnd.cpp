#include "platform/ui/CXTPMDIFrameWnd.h"

#include "platform/ui/CXTPDockingPaneManager.h"
#include "platform/ui/CXTPTabClientWnd.h"

IMPLEMENT_DYNAMIC(CXTPMDIFrameWnd, CMDIFrameWnd)

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;

CXTPMDIFrameWnd::~CXTPMDIFrameWnd() {
  if (m_tabs != nullptr) m_tabs->Detach();
}

BOOL CXTPMDIFrameWnd::InitCommandBars() {
  if (m_commandBars != nullptr) return FALSE;
  m_commandBars = std::make_unique<CXTPCommandBars>();
  m_commandBars->SetSite(this);
  return TRUE;
}

void CXTPMDIFrameWnd::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  CRect area = m_commandBars != nullptr ? m_commandBars->RecalcLayout(client) : client;
  if (m_panes != nullptr) area = m_panes->RecalcLayout(area);
  if (m_tabs != nullptr && m_tabs->GetSafeHwnd() != nullptr) {
    int height = std::min(CXTPTabClientWnd::kTabHeight, area.Height());
    m_tabs->MoveWindow(area.left, area.top, area.Width(), height);
    area.top += height;
  }
  UiSetMDIClientRect(area);
}
