#include "drawcore/commands/KvDrawLoadDwg.h"

#include <memory>
#include <mutex>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvRegenExtents.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObject.h"
#include "cadapi/runtime/QyRxClass.h"
#include "drawcore/commands/CLayoutControl.h"
#include "drawcore/commands/KvDrawLoadDwgStatusDialog.h"
#include "drawcore/core/CKvDrawLocalResource.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "platform/ui/WinMessage.h"

KvDrawLoadDwg::KvDrawLoadDwg(KvDocBase* document) : KvArxLoadDwg(document) {}

KvDrawLoadDwg::~KvDrawLoadDwg() {
  // The thread bodies are this class's: they end before it does.
  waitStopReead();
  for (KvArxLoadDwgEntity* entry : afterReadEntities) delete entry;
  for (KvArxLoadDwgEntity* entry : atCompleteEntities) delete entry;
}

void KvDrawLoadDwg::stop() { KvArxLoadDwg::stop(); }

void KvDrawLoadDwg::resetDrawing() {
  auto* arx = dynamic_cast<KvDocArx*>(document());
  QyDbDatabase* database = arx != nullptr ? arx->DataBase() : nullptr;
  if (database == nullptr) return;
  // An empty name reads nothing: the database is emptied to the default drawing.
  database->readDwgFile(L"", 0x40, false, nullptr, Qycore::kReadAll);
  // The old drawing's display went with it.
  graphData()->setDisplayHandle(arx->DisplayHandle());
}

void KvDrawLoadDwg::refreshTabs() {
  if (CLayoutControl* tabs = CLayoutControl::Of(document())) tabs->UpdateLayoutTabs();
}

void KvDrawLoadDwg::beginLoad() {
  auto* arx = dynamic_cast<KvDocArx*>(document());
  if (arx == nullptr) {
    fireLoadComplete();
    return;
  }
  if (!getFileName().IsEmpty()) {
    resetDrawing();
    bool changed = false;
    Kv::ZoomE(arx->QyApDoc(), changed);
    Kv::Regen(arx->QyApDoc(), QyDbObjectId());
    start();
    return;
  }
  setReadViewDataComplete();
  resetDrawing();
  arx->SetFileName(_T(""));
  if (QyDbDatabase* database = arx->DataBase()) database->imp()->SetModifyed(true);
  bool changed = false;
  Kv::ZoomE(arx->QyApDoc(), changed);
  if (!changed) Kv::Regen(arx->QyApDoc(), QyDbObjectId());
  refreshTabs();
  Kv::SystemEventManager().FireOcxOpenDwgFile(arx);
  fireLoadComplete();
}

void KvDrawLoadDwg::onStart() {
  auto dialog = std::make_unique<KvDrawLoadDwgStatusDialog>(this, statusParent);
  statusDialog = dialog.get();
  KvArxLoadDwg::onStart();
  {
    CKvDrawLocalResource resources;
    dialog->DoModal();
  }
  statusDialog = nullptr;
}

void KvDrawLoadDwg::onReadThread() {
  KvThreadLocal::setReadThread(true);
  auto* arx = dynamic_cast<KvDocArx*>(document());
  QyDbDatabase* database = arx != nullptr ? arx->DataBase() : nullptr;
  const Qycore::ErrorStatus status =
      database != nullptr ? database->imp()->FastReadDwgFile(this) : Qycore::eInvalidInput;
  synchronizeData()->setReadReturn(static_cast<int>(status));
  KvThreadLocal::setReadThread(false);
}

int KvDrawLoadDwg::regenKindOf(const KvArxLoadDwgEntity* entry) {
  // Opening touches the object's open state, which the reader's opens touch as well.
  std::lock_guard<std::mutex> objects(objectMutex());
  KvIdListDirectReadObject read(entry->getId());
  QyDbObject* object = read.GetObjectW();
  QyRxClass* cls = object != nullptr ? object->isA() : nullptr;
  return cls != nullptr ? cls->getDynmainRegenType() : 0;
}

void KvDrawLoadDwg::onRegenThread() {
  for (;;) {
    waitNewEntity();
    KvArxLoadDwgEntity* entry = takeNewEntity();
    if (entry != nullptr) {
      if (isStop()) {
        delete entry;
      } else {
        const int kind = regenKindOf(entry);
        if (kind == kRegenAfterRead) {
          afterReadEntities.push_back(entry);
        } else if (kind == kRegenAtComplete) {
          atCompleteEntities.push_back(entry);
        } else {
          regenEntity(entry);
          delete entry;
        }
      }
      entityDone();
      continue;
    }
    if (isReadFileComplete()) {
      regenAndFree(afterReadEntities);
      synchronizeData()->setRegenComplete(true);
      return;
    }
  }
}

void KvDrawLoadDwg::regenAndFree(std::vector<KvArxLoadDwgEntity*>& entries) {
  for (KvArxLoadDwgEntity* entry : entries) {
    if (!isStop()) regenEntity(entry);
    delete entry;
  }
  entries.clear();
}

void KvDrawLoadDwg::onLoadComplete() {
  regenAndFree(atCompleteEntities);
  KvArxLoadDwg::onLoadComplete();
  // The drawing read has layouts of its own.
  refreshTabs();
  if (statusDialog != nullptr && statusDialog->GetSafeHwnd() != nullptr)
    statusDialog->PostMessage(WM_CLOSE, 0, 0);
}

int KvDrawLoadDwg::loadResult() const {
  if (isStop()) return 1;
  return synchronizeData()->getRetadReturn();
}
