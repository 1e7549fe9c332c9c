#pragma once
// A view: a child window of a child frame showing one document. Commands reach it first and go
// on to its document.
#include "platform/ui/CCmdTarget.h"
#include "platform/ui/CWnd.h"

class CDocument;
class CMDIChildWnd;

class CView : public CWnd, public CCmdTarget {
  DECLARE_DYNCREATE(CView)

 public:
  CView() = default;
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // The child frame that holds it, or null.
  CMDIChildWnd* GetParentFrame() const;

  // After the frame and the document are made, before the frame is shown.
  virtual void OnInitialUpdate() { OnUpdate(nullptr); }
  virtual void OnUpdate(CView* sender) { (void)sender; }
  // The view's frame became the active child (or stopped being it).
  virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

  BOOL OnCmdMsg(UINT id, CCmdUI* ui) override;

  CDocument* m_pDocument = nullptr;
  // How often OnActivateView told it it became active (tests and programs read it).
  int m_activations = 0;
};
