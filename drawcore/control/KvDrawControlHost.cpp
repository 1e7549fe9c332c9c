#include "drawcore/control/KvDrawControlHost.h"

#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDlgObjectAlloc.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

KvDrawControlHost& KvDrawControlHost::Get() {
  static KvDrawControlHost host;
  return host;
}

void KvDrawControlHost::MakeControlList() {
  COcxDlgObjectAlloc::Get().Clear();
  COcxDlg::RegisterTemplate();
}

void KvDrawControlHost::ReleaseAllControls() { COcxDlgObjectAlloc::Get().DeleteAll(); }

int KvDrawControlHost::ReleaseControlOf(KvDocBase* document) {
  if (document == nullptr) return 0;
  for (COcxDlg* control : COcxDlgObjectAlloc::Get().Controls()) {
    if (control->GetDocument() != document) continue;
    HandOverCurrent(control);
    Release(control);
    return 1;
  }
  return 0;
}

COcxDlg* KvDrawControlHost::SetCurrentControl(COcxDlg* control) {
  return KvDraw::SetCurOcxHandle(control);
}

double KvDrawControlHost::PixelsToDrawing(COcxDlg* control, int32_t pixels) {
  return KvDraw::ViewLongToDocCoord(control, pixels);
}

void KvDrawControlHost::HandOverCurrent(COcxDlg* control) {
  if (Kv::ActiveDoc() != control->GetDocument()) return;
  if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
    return;
  COcxDlg* next = nullptr;
  for (COcxDlg* other : COcxDlgObjectAlloc::Get().Controls())
    if (other != control) {
      next = other;
      break;
    }
  Kv::SetActiveDoc(next != nullptr ? next->GetDocument() : nullptr);
}

void KvDrawControlHost::Release(COcxDlg* control) {
  if (control->GetSafeHwnd() != nullptr) control->DestroyWindow();
  COcxDlgObjectAlloc::Get().Remove(control);
}
