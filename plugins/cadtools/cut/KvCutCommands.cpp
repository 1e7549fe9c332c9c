#include "plugins/cadtools/cut/KvCutCommands.h"

#include "cadapi/editor/QyApDocManager.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CadToolsResources.h"
#include "plugins/cadtools/cut/CDWGCutDialog.h"
#include "plugins/cadtools/cut/CDWGToBMPDialog.h"
#include "plugins/cadtools/cut/CDWGToPDFDialog.h"

namespace cadtools {
namespace {

// The resource handle is popped however the dialog ends.
class ResourceScope {
 public:
  ResourceScope() : m_manager(Kv::qyDocManager()) {
    if (m_manager != nullptr) m_manager->pushResourceHandle(CadToolsResources());
  }
  ~ResourceScope() {
    if (m_manager != nullptr) m_manager->popResourceHandle();
  }
  ResourceScope(const ResourceScope&) = delete;
  ResourceScope& operator=(const ResourceScope&) = delete;

 private:
  QyApDocManager* m_manager;
};

template <class Dialog>
void RunDialog() {
  Dialog dialog(KvDraw::GetKvDrawWnd(nullptr));
  const ResourceScope resources;
  (void)dialog.DoModal();
}

}  // namespace

void ShowDwgToPdfDialog() { RunDialog<CDWGToPDFDialog>(); }
void ShowDwgToBmpDialog() { RunDialog<CDWGToBMPDialog>(); }
void ShowDwgCutDialog() { RunDialog<CDWGCutDialog>(); }

}  // namespace cadtools
