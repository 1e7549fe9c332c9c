/*
 * Marks entities on the dimension layer with extended data, and erases the tagged strokes there
 * that lack the mark. Both commands share one walk over the current space, which opens each entity
 * for read and lets the visitor upgrade it. What should stay has to be marked by SaveTouchCommand
 * before ClearTouchCommand runs.
 */
#include "plugins/extools/KvTouchCommands.h"

#include <functional>

#include "cadapi/editor/KplDbgSelSet.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyArray.h"
#include "plugins/common/KvStrokeTag.h"

namespace extools {
namespace {

// The kept mark: extended data of this application; its presence alone counts.
constexpr const TCHAR* kKeptApplication = _T("Touch");
constexpr short kKeptCode = 1070;

bool IsKept(const QyDbEntity* entity) {
  resbuf* data = entity->xData(kKeptApplication);
  const bool kept = data != nullptr;
  Kv::qyutRelRb(data);
  return kept;
}

// Every entity of the current space on the dimension layer, opened for read, in turn.
void ForEachOnDimensionLayer(const std::function<void(QyDbEntity*)>& visit) {
  KplDbgSelSet selection;
  selection.allSelect(nullptr);
  QyArray<QyDbObjectId> ids;
  selection.asArray(ids);
  // The selection has no filter, so the layer is compared entity by entity below.
  const QyDbObjectId layer = KvDraw::getKvDimLayerId(nullptr);
  for (int i = 0; i < ids.length(); ++i) {
    QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk || entity->layerId() != layer) continue;
    visit(entity.object());
  }
}

}  // namespace

void SaveTouchCommand() {
  ForEachOnDimensionLayer([](QyDbEntity* entity) {
    if (entity->upgradeOpen() != Qycore::eOk) return;
    (void)entity->SetxData(kKeptApplication, int16_t{0}, kKeptCode, 0);
  });
}

void ClearTouchCommand() {
  ForEachOnDimensionLayer([](QyDbEntity* entity) {
    // Both tests need only read access, so kept entities and untagged ones such as dimensions are
    // never opened for write.
    if (IsKept(entity) || !KvStrokeTag::IsTagged(entity)) return;
    if (entity->upgradeOpen() != Qycore::eOk) return;
    (void)entity->erase(true);
  });
}

}  // namespace extools
