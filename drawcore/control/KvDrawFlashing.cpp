// The static face's flashing of entities: each document's flashing manager does the flashing,
// the period and colours are process-wide.
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/COcxDlg.h"
#include "drawcore/control/COcxDoc.h"
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"
#include "drawcore/output/CKvTwinkleManager.h"
#include "drawcore/output/CKvTwinkleManagerDataContainer.h"
#include "cadapi/editor/QyApDocManager.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/editor/KvDocArx.h"
#include "kernel/builder/GraphUnitDraw.h"

namespace {

KvDocBase* DocumentOf(const QyDbEntity& entity) {
  QyDbDatabase* database = entity.database();
  QyApDocument* document = database != nullptr ? Kv::qyDocManager()->document(database) : nullptr;
  return document != nullptr ? document->Doc() : nullptr;
}

CKvTwinkleManager* ManagerOf(COcxDlg* control) {
  if (control == nullptr) return nullptr;
  return CKvTwinkleManagerDataContainer::Get().Find(control->GetDocument());
}

}  // namespace

bool KvDraw::TwinkeEnt(const QyDbObjectId& id, long times) {
  KvDocBase* document = nullptr;
  {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.object() == nullptr) return false;
    document = DocumentOf(*entity.object());
  }
  // A document outside the CAD API's list has no manager: nothing flashes, yet the entity
  // could be opened.
  if (CKvTwinkleManager* manager = CKvTwinkleManagerDataContainer::Get().Of(document)) {
    const long bounded = times > INT32_MAX ? INT32_MAX : times < INT32_MIN ? INT32_MIN : times;
    manager->TwinkeEnt(id, static_cast<int>(bounded));
  }
  return true;
}

bool KvDraw::StopTwinkeEnt(const QyDbObjectId& id) {
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
  if (entity.object() == nullptr) return false;
  if (CKvTwinkleManager* manager =
          CKvTwinkleManagerDataContainer::Get().Find(DocumentOf(*entity.object())))
    manager->RemoveEntity(entity.object(), true, true);
  return true;
}

void KvDraw::SetTwinkeColor(const std::vector<unsigned long>& colours) {
  Kv::SetTwinkeColor(colours);
}

void KvDraw::SetTwinkeTime(long milliseconds) {
  if (milliseconds < 10) return;
  KvDrawData::Get().twinkleTime =
      milliseconds > INT32_MAX ? INT32_MAX : static_cast<int>(milliseconds);
}

const std::set<QyDbObjectId>& KvDraw::GetAllTwinkleEnt(COcxDlg* control) {
  static const std::set<QyDbObjectId> none;
  CKvTwinkleManager* manager = ManagerOf(control);
  return manager != nullptr ? manager->Entities() : none;
}

bool KvDraw::StopAllTwinkeEnt(COcxDlg* control) {
  if (CKvTwinkleManager* manager = ManagerOf(control)) manager->StopAll();
  return true;
}
