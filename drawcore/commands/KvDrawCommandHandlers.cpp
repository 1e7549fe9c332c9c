#include "drawcore/commands/KvDrawCommandHandlers.h"

#include "cadapi/global/KvInitArx.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "drawcore/commands/KvDrawCommandConventions.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "drawcore/core/KvDrawServices.h"
#include "platform/ui/CWnd.h"
#include "platform/win/Module.h"

namespace {

// The control library's resources are current while it lives, whatever the host had current.
class LibraryResources {
 public:
  LibraryResources() : m_manager(Kv::qyDocManager()) {
    if (m_manager != nullptr)
      m_manager->pushResourceHandle(CKvDrawLocalResource::ControlResources());
  }
  ~LibraryResources() {
    if (m_manager != nullptr) m_manager->popResourceHandle();
  }
  LibraryResources(const LibraryResources&) = delete;
  LibraryResources& operator=(const LibraryResources&) = delete;

 private:
  QyApDocManager* m_manager;
};

}  // namespace

namespace KvDrawCommandHandlers {

void KvLayerManager() {
  if (Kv::ActiveArxDoc() == nullptr) return;
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  CWnd* parent = CWnd::FromHandlePermanent(KvDrawCommand::ActiveControlWindow());
  LibraryResources resources;
  KvDrawServices::LayerManager().DoModal(database, parent);
}

}  // namespace KvDrawCommandHandlers
