#include "platform/ui/CMDIChildWnd.h"

#include "platform/ui/CDocument.h"
#include "platform/ui/CMDIFrameWnd.h"
#include "platform/ui/CView.h"
#include "platform/ui/WinMessage.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

// The view goes before the child's window: children are destroyed before their parents.
CMDIChildWnd::~CMDIChildWnd() { m_view.reset(); }

BOOL CMDIChildWnd::LoadFrame(CMDIFrameWnd* frame, CDocument* document, CRuntimeClass* viewClass) {
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr || GetSafeHwnd() != nullptr) return FALSE;
  RECT area{};
  frame->UiMDIClientRect(&area);
  if (!CreateEx(0, _T("MDIChild"), document != nullptr ? document->GetTitle().GetString() : _T(""),
                WS_CHILD, area, frame, 0)) {
    return FALSE;
  }
  m_frame = frame;
  if (viewClass != nullptr) {
    CObject* made = viewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(made);
    if (view == nullptr) {
      delete made;
      return FALSE;
    }
    m_view.reset(view);
    RECT client{};
    GetClientRect(&client);
    if (!view->CreateEx(0, _T("View"), nullptr, WS_CHILD | WS_VISIBLE, client, this, 0xE900)) {
      return FALSE;
    }
    if (document != nullptr) document->AddView(view);
    m_activeView = view;
  }
  frame->UiAddChild(this);
  return TRUE;
}

void CMDIChildWnd::SetActiveView(CView* view) { m_activeView = view; }

CDocument* CMDIChildWnd::GetActiveDocument() const {
  return m_activeView != nullptr ? m_activeView->GetDocument() : nullptr;
}

void CMDIChildWnd::MDIActivate() {
  if (m_frame != nullptr) m_frame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy() {
  if (m_frame != nullptr) m_frame->UiDestroyChild(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  (void)addToTitle;
  CDocument* document = GetActiveDocument();
  SetWindowText(document != nullptr ? document->GetTitle().GetString() : _T(""));
  if (m_frame != nullptr) m_frame->UiChildrenChanged();
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, CCmdUI* ui) {
  if (m_activeView != nullptr && m_activeView->OnCmdMsg(id, ui)) return TRUE;
  return OnOwnCmdMsg(id, ui);
}

LRESULT CMDIChildWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    OnClose();
    return 0;
  }
  if (message == WM_COMMAND && lParam == 0) {
    if (m_frame != nullptr) return m_frame->SendMessage(message, wParam, lParam);
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

void CMDIChildWnd::OnClose() {
  CDocument* document = GetActiveDocument();
  if (document == nullptr) {
    MDIDestroy();
    return;
  }
  int framesOfDocument = 0;
  for (CView* view : document->UiViews()) {
    if (view->GetParentFrame() != nullptr) ++framesOfDocument;
  }
  if (framesOfDocument > 1) {
    MDIDestroy();
    return;
  }
  if (!document->SaveModified()) return;
  document->OnCloseDocument();
}

void CMDIChildWnd::UiFitClientArea() {
  if (m_frame == nullptr || GetSafeHwnd() == nullptr) return;
  RECT area{};
  m_frame->UiMDIClientRect(&area);
  MoveWindow(area.left, area.top, area.right - area.left, area.bottom - area.top);
  if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr) {
    m_view->MoveWindow(0, 0, area.right - area.left, area.bottom - area.top);
  }
}
