#include "platform/ui/CMDIFrameWnd.h"

#include <algorithm>

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIChildWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/WinMessage.h"

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
  m_listener = nullptr;
  m_order.clear();
  m_created.clear();
  m_children.clear();
}

BOOL CMDIFrameWnd::LoadFrame(LPCTSTR title, const RECT& rect, DWORD style) {
  return CreateEx(0, _T("MDIFrame"), title, style & ~static_cast<DWORD>(WS_CHILD), rect,
                  static_cast<CWnd*>(nullptr), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
  if (maximized != nullptr) *maximized = m_order.empty() ? FALSE : TRUE;
  return m_order.empty() ? nullptr : m_order.front();
}

void CMDIFrameWnd::MDIActivate(CWnd* window) {
  auto* child = dynamic_cast<CMDIChildWnd*>(window);
  auto place = std::find(m_order.begin(), m_order.end(), child);
  if (child == nullptr || place == m_order.end()) return;
  CMDIChildWnd* before = m_order.front();
  if (before == child && child->IsWindowVisible()) return;
  m_order.erase(place);
  m_order.insert(m_order.begin(), child);
  for (CMDIChildWnd* other : m_order) {
    if (other != child) other->ShowWindow(SW_HIDE);
  }
  child->ShowWindow(SW_SHOW);
  // A child shown again paints again, as on a screen.
  child->Invalidate();
  if (child->GetActiveView() != nullptr) child->GetActiveView()->Invalidate();
  CView* oldView = before != child ? before->GetActiveView() : nullptr;
  CView* newView = child->GetActiveView();
  if (oldView != nullptr) oldView->OnActivateView(FALSE, newView, oldView);
  if (newView != nullptr) newView->OnActivateView(TRUE, newView, oldView);
  if (before != child) before->OnUpdateFrameMenu(FALSE, child, nullptr);
  child->OnUpdateFrameMenu(TRUE, child, nullptr);
  UiChildrenChanged();
}

void CMDIFrameWnd::MDINext() {
  if (m_order.size() > 1) MDIActivate(m_order[1]);
}

CView* CMDIFrameWnd::GetActiveView() const {
  CMDIChildWnd* child = MDIGetActive();
  return child != nullptr ? child->GetActiveView() : nullptr;
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
  CMDIChildWnd* child = MDIGetActive();
  return child != nullptr ? child->GetActiveDocument() : nullptr;
}

void CMDIFrameWnd::UiMDIClientRect(RECT* rect) const {
  if (rect == nullptr) return;
  if (m_clientAreaSet) {
    *rect = m_clientArea;
  } else {
    GetClientRect(rect);
  }
}

void CMDIFrameWnd::UiSetMDIClientRect(const RECT& area) {
  m_clientArea = area;
  m_clientArea.right = std::max(area.left, area.right);
  m_clientArea.bottom = std::max(area.top, area.bottom);
  m_clientAreaSet = true;
  FitChildren();
}

void CMDIFrameWnd::UiAddChild(CMDIChildWnd* child) {
  if (child == nullptr || std::find(m_created.begin(), m_created.end(), child) != m_created.end()) {
    return;
  }
  m_children.emplace_back(child);
  m_created.push_back(child);
  // A new child waits behind the others until it is activated.
  m_order.push_back(child);
  UiChildrenChanged();
}

void CMDIFrameWnd::UiDestroyChild(CMDIChildWnd* child) {
  auto owned = std::find_if(m_children.begin(), m_children.end(),
                            [child](const auto& held) { return held.get() == child; });
  if (owned == m_children.end()) return;
  bool wasActive = !m_order.empty() && m_order.front() == child;
  std::erase(m_order, child);
  std::erase(m_created, child);
  std::unique_ptr<CMDIChildWnd> gone = std::move(*owned);
  m_children.erase(owned);
  if (wasActive && !m_order.empty()) {
    CMDIChildWnd* next = m_order.front();
    m_order.erase(m_order.begin());
    m_order.insert(m_order.begin(), next);
    next->ShowWindow(SW_SHOW);
    if (CView* view = next->GetActiveView()) view->OnActivateView(TRUE, view, nullptr);
    next->OnUpdateFrameMenu(TRUE, next, nullptr);
  } else if (wasActive) {
    // The last child goes: nothing is active any more.
    child->OnUpdateFrameMenu(FALSE, nullptr, nullptr);
  }
  gone.reset();
  UiChildrenChanged();
}

void CMDIFrameWnd::UiChildrenChanged() {
  if (m_listener) {
    std::function<void()> listener = m_listener;
    listener();
  }
}

void CMDIFrameWnd::UiUpdateCmdUI(CCmdUI* ui) {
  if (ui != nullptr && !OnCmdMsg(ui->m_nID, ui)) ui->Enable(FALSE);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (CMDIChildWnd* child = MDIGetActive()) {
    if (child->OnCmdMsg(id, ui)) return TRUE;
  }
  if (OnOwnCmdMsg(id, ui)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, ui);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && m_hAccelTable != nullptr &&
      TranslateAccelerator(GetSafeHwnd(), m_hAccelTable, msg) != 0) {
    return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && lParam == 0) {
    return OnCmdMsg(LOWORD(wParam), nullptr) ? 0 : 1;
  }
  if (message == WM_CLOSE) {
    OnClose();
    return 0;
  }
  LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) RecalcLayout();
  return result;
}

void CMDIFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr) {
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
  }
  DestroyWindow();
}

void CMDIFrameWnd::RecalcLayout() {
  m_clientAreaSet = false;
  FitChildren();
}

void CMDIFrameWnd::FitChildren() {
  for (CMDIChildWnd* child : m_created) child->UiFitClientArea();
}
