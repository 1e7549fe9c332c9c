#include "drawcore/control/KvControlHostedControls.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyGePoint2d.h"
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

KvControlHostedControls& KvControlHostedControls::Get() {
  static KvControlHostedControls service;
  return service;
}
