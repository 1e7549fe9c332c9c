#include "drawcore/output/CKvDwgBackGround.h"

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/global/KvCurrentSpace.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"

uint8_t CKvDwgBackGround::TintChannel(uint8_t channel, uint8_t tint) {
  const int shifted = (channel + tint + 1) % 256;
  return static_cast<uint8_t>(shifted == 0 ? 10 : shifted);
}

QyCmColor CKvDwgBackGround::Recolour(const QyCmColor& color, COLORREF tint, bool fixedColour) {
  if (!color.isByColor() && !color.isByACI()) return color;
  const uint8_t red = GetRValue(tint);
  const uint8_t green = GetGValue(tint);
  const uint8_t blue = GetBValue(tint);
  QyCmColor result;
  if (fixedColour)
    result.setRGB(red, green, blue);
  else
    result.setRGB(TintChannel(color.red(), red), TintChannel(color.green(), green),
                  TintChannel(color.blue(), blue));
  return result;
}

namespace {

void RecolourLayers(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  QyDbObjectPointer<QyDbLayerTable> table(database->layerTableId(), QyDb::kForRead);
  QyDbLayerTableIterator* walk = nullptr;
  if (table.openStatus() != Qycore::eOk || table->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getRecordId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbLayerTableRecord> layer(id, QyDb::kForWrite);
    if (layer.openStatus() != Qycore::eOk) continue;
    layer->setColor(CKvDwgBackGround::Recolour(layer->color(), tint, fixedColour));
  }
  delete walk;
}

void RecolourSpace(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  QyDbObjectPointer<QyDbBlockTableRecord> space(Kv::CurrentSpaceId(database), QyDb::kForRead);
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (space.openStatus() != Qycore::eOk || space->newIterator(walk) != Qycore::eOk) return;
  for (walk->start(); !walk->done(); walk->step()) {
    QyDbObjectId id;
    if (walk->getEntityId(id) != Qycore::eOk) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() != Qycore::eOk) continue;
    entity->setColor(CKvDwgBackGround::Recolour(entity->color(), tint, fixedColour), true);
  }
  delete walk;
}

}  // namespace

void CKvDwgBackGround::RecolourDatabase(QyDbDatabase* database, COLORREF tint, bool fixedColour) {
  if (database == nullptr) return;
  RecolourLayers(database, tint, fixedColour);
  RecolourSpace(database, tint, fixedColour);
}
