#include "drawcore/control/KvScrollManagerlReactor.h"

#include "drawcore/commands/KvScrollManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {
// The one reactor of the process.
KvScrollManagerlReactor g_reactor;
}  // namespace

KvScrollManagerlReactor::KvScrollManagerlReactor() {
  Kv::SystemEventManager().RegisterReactor(this);
}

KvScrollManagerlReactor::~KvScrollManagerlReactor() {
  Kv::SystemEventManager().RemoveReactor(this);
}

void KvScrollManagerlReactor::OcxDlgCreateComplete(KvDocBase* doc) {
  auto* document = dynamic_cast<COcxDoc*>(doc);
  COcxDlg* control = document != nullptr ? document->GetOcxDlg() : nullptr;
  if (control != nullptr && control->ScrollManager() != nullptr) control->ScrollManager()->Update();
}
