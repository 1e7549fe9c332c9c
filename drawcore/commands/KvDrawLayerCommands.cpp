#include "drawcore/commands/KvDrawLayerCommands.h"

#include <cstdint>
#include <vector>

#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/editor/CEntSelJig.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/global/KvInitArx.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "kernel/desktop/KvLanguage.h"

namespace {

// A picked entity.
constexpr int kPicked = 5100;

// The text with its first "%s" replaced by the name. A translated text comes from the language
// file, so it is never taken as a format: any other '%' in it stays as it is.
CString WithName(const CString& text, const CString& name) {
  const int at = text.Find(L"%s");
  if (at < 0) return text;
  return text.Left(at) + name + text.Mid(at + 2);
}

// Turns the layer of the picked entity off and names it; false when the pick ended.
bool TurnOffPickedLayer(KvDocArx* document) {
  int32_t name[2] = {0, 0};
  QyGePoint3d point;
  const CString prompt = Kv::GetLanguageString("ID_ARX_OFFLAYER", L"\n 选择需要关闭图层的实体:");
  if (Kv::qyedEntSel(prompt.GetString(), name, point) != kPicked) return false;
  QyDbObjectId id;
  if (Kv::qydbGetObjectId(id, name) != Qycore::eOk) return true;
  QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return true;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(entity->layerId(), QyDb::kForWrite);
  if (layer.openStatus() != Qycore::eOk) return true;
  CString layerName;
  layer->getNameEx(layerName);
  document->GetCmdFace()->AcutPrintfNoFormat(
      WithName(Kv::GetLanguageString("ID_ARX_OFFLAYER2", L"\n 关闭图层: %s"), layerName));
  layer->setIsOff(true);
  return true;
}

// The layers of the database, erased ones left out.
std::vector<QyDbObjectId> Layers(QyDbDatabase* database) {
  std::vector<QyDbObjectId> ids;
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbSymbolTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk) != Qycore::eOk) return ids;
  for (; !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) == Qycore::eOk) ids.push_back(id);
  }
  delete walk;
  return ids;
}

}  // namespace

namespace KvDrawLayerCommands {

void SelOffLayer() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  while (TurnOffPickedLayer(document)) {
  }
}

void OpenAllLayer() {
  KvDocArx* document = Kv::ActiveArxDoc();
  if (document == nullptr) return;
  QyDbDatabase* database = KvServices::ActiveDocument().workingDatabase();
  if (database == nullptr) return;
  for (const QyDbObjectId& id : Layers(database)) {
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    if (layer.openStatus() != Qycore::eOk || !layer->isOff()) continue;
    layer->setIsOff(false);
    CString layerName;
    layer->getNameEx(layerName);
    CString notice;
    notice.Format(L"\n 已经打开图层:%s", layerName.GetString());
    document->GetCmdFace()->AcutPrintfNoFormat(notice);
  }
}

}  // namespace KvDrawLayerCommands
