#include "drawcore/commands/CKvDrawDynamicDrawObject.h"

#include "drawcore/commands/CKvDrawDynamicDrawObjectImp.h"
#include "drawcore/commands/KvDocumentControl.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"

namespace {
void* DisplayOf(COcxDlg* control) {
  KvDocBase* document = KvDocumentControl::DocumentOf(control);
  return document != nullptr ? document->DisplayHandle() : nullptr;
}
}  // namespace

CKvDrawDynamicDrawObject::CKvDrawDynamicDrawObject(COcxDlg* control)
    : m_imp(new CKvDrawDynamicDrawObjectImp(this, control, DisplayOf(control))) {}

// The implementation object leaves the display's list as it goes, so a view never draws an
// object whose owner is gone even when the owner forgot to unregister.
CKvDrawDynamicDrawObject::~CKvDrawDynamicDrawObject() { delete m_imp; }

void CKvDrawDynamicDrawObject::UpDisplay() {
  if (KvSystemEventManager::IsSuddenExitApping() || KvSystemEventManager::IsSystemDestroying())
    return;
  KvDocBase* document = KvDocumentControl::DocumentOf(m_imp->Control());
  if (document == nullptr || document->IsFastExit()) return;
  void* display = document->DisplayHandle();
  if (display == nullptr) return;
  KvDisplay::InvalidateTempObjectBufer(display);
  KvDisplay::UpdateDisplay(document, display, nullptr, 0, 0, nullptr, 0, true, false);
}

CKvDrawDynamicDrawObjectImp* CKvDrawDynamicDrawObject::ImpForCurrentDisplay() {
  void* display = DisplayOf(m_imp->Control());
  if (display != m_imp->GetDisplayHandle()) {
    // The old one leaves the old display's list as it goes.
    auto* fresh = new CKvDrawDynamicDrawObjectImp(this, m_imp->Control(), display);
    delete m_imp;
    m_imp = fresh;
  }
  return m_imp;
}

COcxDlg* CKvDrawDynamicDrawObject::GetOcxHandle() const { return m_imp->Control(); }
