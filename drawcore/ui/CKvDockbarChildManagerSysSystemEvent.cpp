/*
 * Passes a document's database re-init from the kernel's system events on to the dock bar panels
 * of that document's control, through one static reactor that registers itself when constructed.
 */
#include "drawcore/ui/CKvDockbarChildManagerSysSystemEvent.h"

#include "drawcore/commands/KvDocumentControl.h"
#include "drawcore/ui/CKvDockbarChildManager.h"
#include "drawcore/ui/CKvDockbarManager.h"
#include "drawcore/ui/KvDockbarBaseDialog.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {
// The one reactor of the process.
CKvDockbarChildManagerSysSystemEvent g_reactor;
}  // namespace

CKvDockbarChildManagerSysSystemEvent::CKvDockbarChildManagerSysSystemEvent() {
  Kv::SystemEventManager().RegisterReactor(this);
}

CKvDockbarChildManagerSysSystemEvent::~CKvDockbarChildManagerSysSystemEvent() {
  Kv::SystemEventManager().RemoveReactor(this);
}

void CKvDockbarChildManagerSysSystemEvent::DatabaseReInit(KvDocBase* doc) {
  CKvDockbarManager* manager = CKvDockbarManager::Of(KvDocumentControl::ControlOf(doc));
  // A null control, or one without a live dock bar, ends the event here.
  if (manager == nullptr) return;
  // Hidden panels are told too, since the map keeps each panel made.
  for (const auto& [panelClass, panel] : manager->ChildManager()->Panels())
    if (panel != nullptr) panel->databaseReInit();
}
