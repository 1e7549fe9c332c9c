/*
 * Explodes an entity and has the resulting pieces draw one after another, ignoring explode's
 * status, so an empty result draws nothing.
 */
#include "plugins/common/KvExplodedDraw.h"

#include <memory>

#include "cadapi/runtime/QyDbEntity.h"

namespace KvExplodedDraw {

bool DrawPieces(const QyDbEntity& entity, QyGiWorldDraw* worldDraw) {
  QyArray<void*> pieces;
  (void)entity.explode(pieces);
  for (void* item : pieces) {
    std::unique_ptr<QyDbEntity> piece(static_cast<QyDbEntity*>(item));
    piece->worldDraw(worldDraw);
  }
  return true;
}

}  // namespace KvExplodedDraw
