#pragma once
// The MDI main frame: a top-level window whose client area holds child frames, one of them
// active and shown over the whole area (the children are kept maximised). It routes commands to
// the active view, its document, the active child frame, itself and then the application, and
// turns accelerator keys into commands.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Accelerators.h"
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CWnd.h"

class CDocument;
class CMDIChildWnd;
class CView;

class CMDIFrameWnd : public CFrameWnd, public CCmdTarget {
  DECLARE_DYNAMIC(CMDIFrameWnd)

 public:
  CMDIFrameWnd();
  // Children first, then the frame's window.
  ~CMDIFrameWnd() override;

  // Makes the frame's top-level window.
  virtual BOOL LoadFrame(LPCTSTR title, const RECT& rect, DWORD style = WS_VISIBLE);

  CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
  // Makes the child active: it is shown over the client area and the others are hidden, and the
  // views hear of it. A child of another frame is ignored.
  void MDIActivate(CWnd* child);
  // Activates the child that was active before the current one (the next in activation order).
  void MDINext();
  CView* GetActiveView() const;
  CDocument* GetActiveDocument() const;

  // The children in the order they were made, and in activation order (the active one first).
  const std::vector<CMDIChildWnd*>& UiMDIChildren() const { return m_created; }
  const std::vector<CMDIChildWnd*>& UiActivationOrder() const { return m_order; }
  // The part of the client area the children fill: all of it, or what the frame's bars leave.
  void UiMDIClientRect(RECT* rect) const;
  void UiSetMDIClientRect(const RECT& area);

  // Takes a child made with new (LoadFrame does it) and destroys one.
  void UiAddChild(CMDIChildWnd* child);
  void UiDestroyChild(CMDIChildWnd* child);
  // Called whenever children come, go, are activated or retitled (the tab client listens).
  void UiSetChildrenListener(std::function<void()> listener) { m_listener = std::move(listener); }
  void UiChildrenChanged();

  // Runs the id's command through the route; FALSE when nobody has it.
  BOOL UiRouteCommand(UINT id) { return OnCmdMsg(id, nullptr); }
  // Answers the id's state through the route; an id nobody handles is disabled.
  void UiUpdateCmdUI(CCmdUI* ui);

  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // WM_CLOSE: every modified document may be saved first (cancel keeps the frame); then the
  // documents close and the window goes.
  virtual void OnClose();
  // Lays the client area out again: here the children fill all of it; a frame with bars gives
  // them their part first.
  virtual void RecalcLayout();

  HACCEL m_hAccelTable = nullptr;  // not owned

 private:
  void FitChildren();

  std::vector<std::unique_ptr<CMDIChildWnd>> m_children;
  std::vector<CMDIChildWnd*> m_created;
  std::vector<CMDIChildWnd*> m_order;
  std::function<void()> m_listener;
  RECT m_clientArea{};
  bool m_clientAreaSet = false;
};
