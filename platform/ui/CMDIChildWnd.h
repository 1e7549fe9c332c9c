#pragma once
// A child frame of the MDI frame: one window inside the frame's client area holding a view of a
// document. Its text is the document's title; closing the last frame of a modified document
// asks to save it first.
#include <memory>

#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CWnd.h"

class CDocument;
class CMDIFrameWnd;
class CMenu;
class CView;
struct CRuntimeClass;

class CMDIChildWnd : public CFrameWnd, public CCmdTarget {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  // Makes the child window in the frame's client area and, with a view class, its view of the
  // document filling it. FALSE when the frame has no window or the class makes no view.
  virtual BOOL LoadFrame(CMDIFrameWnd* frame, CDocument* document, CRuntimeClass* viewClass);
  CMDIFrameWnd* GetMDIFrame() const { return m_frame; }

  CView* GetActiveView() const { return m_activeView; }
  void SetActiveView(CView* view);
  CDocument* GetActiveDocument() const;

  void MDIActivate();
  // Destroys this frame (and its view); the frame forgets it. Nothing of it may be used after.
  void MDIDestroy();
  // The text becomes the document's title.
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  // The frame's menu for its activation: the frame tells the child that stops being active
  // (activate FALSE, the child that becomes active or null) and then the one that becomes
  // active (TRUE, itself). The base puts no menu in place.
  virtual void OnUpdateFrameMenu(BOOL activate, CWnd* activated, CMenu* alternateMenu) {
    (void)activate;
    (void)activated;
    (void)alternateMenu;
  }

  // The active view (and its document), then this frame's own entries.
  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // WM_CLOSE: the last frame of a document closes the document when it may be saved or let go.
  virtual void OnClose();
  // Fills the frame's client area again (the frame's client area changed).
  void UiFitClientArea();

 private:
  CMDIFrameWnd* m_frame = nullptr;
  std::unique_ptr<CView> m_view;
  CView* m_activeView = nullptr;
};
