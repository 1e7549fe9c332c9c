#include "drawcore/control/KvRulerManagerlReactor.h"

#include "drawcore/commands/KvRulerManager.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"

namespace {
// The one reactor of the process.
KvRulerManagerlReactor g_reactor;
}  // namespace

KvRulerManagerlReactor::KvRulerManagerlReactor() { Kv::SystemEventManager().RegisterReactor(this); }

KvRulerManagerlReactor::~KvRulerManagerlReactor() { Kv::SystemEventManager().RemoveReactor(this); }

void KvRulerManagerlReactor::OcxDlgCreateComplete(KvDocBase* doc) {
  auto* document = dynamic_cast<COcxDoc*>(doc);
  COcxDlg* control = document != nullptr ? document->GetOcxDlg() : nullptr;
  if (control != nullptr && control->RulerManager() != nullptr) control->RulerManager()->Update();
}
