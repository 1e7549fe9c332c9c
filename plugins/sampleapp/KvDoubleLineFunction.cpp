/*
 * Builds a double line entity round a copy of an existing polyline, adds it to the current space
 * and returns its id. The source polyline is read and left as it is.
 */
#include "plugins/sampleapp/KvDoubleLineFunction.h"

#include <memory>

#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/runtime/KplDbgUtils.h"
#include "cadapi/runtime/KvResbuf.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "plugins/common/KvCallerIds.h"
#include "plugins/sampleapp/CMyDoubleLine.h"

namespace sampleapp {

bool MakeDoubleLineFunction(const KvResbuf* input, KvResbuf* output) {
  if (input == nullptr || output == nullptr) return false;
  int64_t value = 0;
  int32_t small = 0;
  if (input->AtLong(0, small)) {
    value = small;
  } else if (!input->AtObjectId(0, value)) {
    return false;
  }
  QyDbObjectId id;
  if (!KvCallerIds::FromCaller(value, id)) return false;
  double distance = 1.0;
  (void)input->AtDouble(1, distance);

  // The inner scope closes the source before the new entity is added.
  auto entity = std::make_unique<CMyDoubleLine>();
  {
    QyDbObjectPointer<QyDbPolyline> source(id, QyDb::kForRead);
    if (source.openStatus() != Qycore::eOk) return false;
    std::unique_ptr<QyRxObject> copy(source->clone());
    auto* polyline = QyDbPolyline::cast(copy.get());
    if (polyline == nullptr) return false;
    // The cast pointer refers to the same object as the copy, so the holder lets go before the
    // entity receives it.
    copy.release();
    entity->SetBasePolyline(polyline);
  }
  entity->offsetDistance = distance;
  if (KplDbgUtils::addToCurrentSpace(entity.get()) != Qycore::eOk) return false;
  CMyDoubleLine* added = entity.release();  // the drawing owns it now
  output->AddObjectId(added->objectId().asOldId());
  // The entity is still open after the add, so it is closed here, once its id has been read.
  added->close();
  return true;
}

}  // namespace sampleapp
