#include "server/drawcore/KvDrawServerRoads.h"

#include "cadapi/database/KvFileModules.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/global/KvRegenExtents.h"
#include "kernel/core/KvKernel.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/display/KvDisplay.h"
#include "server/base/KvFileType.h"
#include "server/drawcore/KvDrawData.h"
#include "server/drawcore/KvOcxObject.h"

namespace {

COcxDoc* DocumentOf(KvOcxObject* control) {
  if (control == nullptr) return Kv::ActiveOcxDoc();
  return control->GetDoc();
}

}  // namespace

namespace KvDrawRoads {

void ResetDrawing(KvOcxObject* control) {
  COcxDoc* doc = DocumentOf(control);
  QyDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database == nullptr) return;
  database->readDwgFile("", 64, false, nullptr, -1, nullptr);
  bool changed = false;
  Kv::ZoomE(database->imp()->GetDocument(), changed);
  Kv::Regen(doc, 4.0, 0, QyDbObjectId(), true, false);
  doc->UpKvDrawLogicMatrix();
  doc->UpKvDrawViewMatrix();
  Kv::SystemEventManager().FireOcxOpenDwgFile(doc);
}

void RegenDrawing(KvOcxObject* control, bool flag) {
  COcxDoc* doc = DocumentOf(control);
  if (doc == nullptr) return;
  const unsigned colour = KvDrawData::Get().viewColor & 0x00FFFFFFu;
  Kv::Regen(doc, -1.0, colour, QyDbObjectId(), flag, false);
  if (void* display = doc->DisplayHandle()) KvDisplay::InvalidateAllBufer(display);
}

bool WriteDrawing(const char* path, KvOcxObject* control, long number, bool displayData,
                  void* option) {
  COcxDoc* doc = DocumentOf(control);
  QyDbDatabase* database = doc != nullptr ? doc->DataBase() : nullptr;
  if (database == nullptr || path == nullptr) return false;
  switch (KvT::GetFileType(KvStringA(path))) {
    case Kv::kFileDwg:
      return database->saveAs(path, nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                              QyDb::kSaveDwg) == Qycore::eOk;
    case Kv::kFileDxf:
      return database->saveAs(path, nullptr, nullptr, static_cast<QyDb::QyDbDwgVersion>(23),
                              QyDb::kSaveDxf) == Qycore::eOk;
    case Kv::kFileKvbuf:
    case Kv::kFileKvb:
    case Kv::kFileKvs:
    case Kv::kFileM3d:
      return database->writeKvFile(path, 3, nullptr, 1, number, displayData, option) == Qycore::eOk;
    default:
      return false;
  }
}

}  // namespace KvDrawRoads
