#include "drawcore/commands/KvDrawCommandHandlers.h"

#include "cadapi/database/QyDbHostApplicationServices.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbLayout.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/commands/CLayoutControl.h"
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

void KvLayoutTablSelChange() {
  KvDocArx* document = Kv::ActiveArxDoc();
  CLayoutControl* layouts = CLayoutControl::Of(document);
  if (layouts == nullptr) return;
  const CString name = layouts->TakePendingLayoutName();
  if (name.IsEmpty()) return;
  if (QyDbLayoutManager* manager = document->HostApplicationServices()->layoutManager())
    manager->setCurrentLayout(name.GetString());
  if (IKvArx* host = ArxData::Get().arxCallback) {
    resbuf* arguments = Kv::qyutBuildList(KvRb::kString, name.GetString(), 0);
    host->FireCustomEvent(document, _T("Kv_LayoutTablSelChange"), arguments, nullptr);
    Kv::qyutRelRb(arguments);
  }
}

void KvDeleteHotKey() {
  KplDbgSelSet picked;
  if (picked.impliedSelect() != KplDbgSelSet::kSelected) return;
  QyArray<QyDbObjectId> ids;
  picked.asArray(ids);
  for (int32_t i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForRead);
    // An entity whose layer cannot be read is kept: nothing says it may go.
    if (layer.openStatus() != Qycore::eOk || layer->isLocked() || layer->isFrozen()) continue;
    entity->erase();
  }
}

}  // namespace KvDrawCommandHandlers
