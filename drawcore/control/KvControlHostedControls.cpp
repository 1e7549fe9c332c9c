#include "drawcore/control/KvControlHostedControls.h"

#include <initializer_list>

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/ui/CCustomStatusBarDlg.h"
#include "drawcore/ui/CKvDrawStatusBar.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawStart.h"
#include "geometry/api/QyGePoint2d.h"
#include "kernel/desktop/KvKernelOptions.h"
#include "kernel/display/KvDisplay.h"

namespace {

// A dialog may keep its control past a shut-down of the drawing system: only a live one is asked.
COcxDoc* DocumentOf(COcxDlg* control) {
  return COcxDlgObjectAlloc::Get().Contains(control) ? control->GetDocument() : nullptr;
}

}  // namespace

COcxDlg* KvControlHostedControls::CreateControl(CWnd* parent, const RECT& rect,
                                                const CString& toolbarFiles) {
  return static_cast<COcxDlg*>(KvDraw::DoInner2(&rect, parent, toolbarFiles.GetString()));
}

void KvControlHostedControls::FreeControl(COcxDlg* control) {
  if (COcxDlgObjectAlloc::Get().Contains(control)) KvDraw::FreeKvDrawMem(control);
}

int KvControlHostedControls::OpenDrawing(COcxDlg* control, const CString& path, int mode) {
  if (DocumentOf(control) == nullptr) return 0;
  return KvDraw::OpenWebDwg(control, path, mode, nullptr, false);
}

QyDbDatabase* KvControlHostedControls::Database(COcxDlg* control) {
  COcxDoc* document = DocumentOf(control);
  return document != nullptr ? document->GetDatabase() : nullptr;
}

QyDbObjectId KvControlHostedControls::CurrentViewportId(COcxDlg* control) {
  COcxDoc* document = DocumentOf(control);
  return document != nullptr ? document->GetAcitveViewportId() : QyDbObjectId();
}

bool KvControlHostedControls::DrawWindowToDC(COcxDlg* control, CDC* dc, int width, int height,
                                             const QyGePoint2d& corner1,
                                             const QyGePoint2d& corner2) {
  COcxDoc* document = DocumentOf(control);
  if (document == nullptr || dc == nullptr) return false;
  return KvDisplay::CoustomViewParamForDisplay(document->DisplayHandle(), width, height, corner1.x,
                                               corner1.y, corner2.x, corner2.y, dc, nullptr, true,
                                               true, nullptr, nullptr);
}

COcxDlg* KvControlHostedControls::CreateHiddenControl(CWnd* parent, const RECT& rect) {
  if (!KvDrawStart::IsStarted()) return nullptr;
  CKvDrawLocalResource resources;
  auto* control = new COcxDlg();
  control->SetActivateOnCreate(false);
  COcxDlgObjectAlloc::Get().Append(control);
  if (!control->CreateInParent(parent, 0, rect)) {
    COcxDlgObjectAlloc::Get().Remove(control);
    return nullptr;
  }
  control->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  // Its reads leave it as hidden as its host.
  Kv::SetIsHideKvDraw(control, true);
  control->ShowCommandWindow(false);
  for (CWnd* bar : std::initializer_list<CWnd*>{control->StatusBar(), control->TabControl(),
                                                control->CustomStatusBar()})
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr) bar->ShowWindow(SW_HIDE);
  control->LayoutChildWindows();
  KvDraw::SetDrawCoord(control, false);
  KvDraw::SetDrawScaleBar(control, false);
  // The view starts on the background the kernel gives new views.
  int mode = 0;
  const COLORREF gradient = Kv::GetBkGradientColor(mode);
  KvDraw::SetViewColor(control, Kv::GetDefBkColor(), false);
  KvDraw::SetViewGradientColor(control, gradient, mode, false);
  return control;
}

CWnd* KvControlHostedControls::ControlWindow(COcxDlg* control) {
  return DocumentOf(control) != nullptr ? control : nullptr;
}

CWnd* KvControlHostedControls::ViewWindow(COcxDlg* control) {
  return DocumentOf(control) != nullptr ? control->GetViewWnd() : nullptr;
}

KvDocArx* KvControlHostedControls::Document(COcxDlg* control) { return DocumentOf(control); }

void KvControlHostedControls::StopTimers(COcxDlg* control) {
  if (DocumentOf(control) == nullptr || control->GetSafeHwnd() == nullptr) return;
  for (UINT_PTR id :
       {COcxDlg::kDefaultCommandTimer, COcxDlg::kCreateCompleteTimer, COcxDlg::kPendingCommandTimer,
        COcxDlg::kDeskCommandTimer, COcxDlg::kTzLoadTimer, COcxDlg::kUserTimer})
    control->KillTimer(id);
  for (UINT_PTR id = COcxDlg::kUserTimerExBase; id <= COcxDlg::kUserTimerExLast; ++id)
    control->KillTimer(id);
}

KvControlHostedControls& KvControlHostedControls::Get() {
  static KvControlHostedControls service;
  return service;
}
