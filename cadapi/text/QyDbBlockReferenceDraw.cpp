// Drawing a block reference: the block's entities through a sink that applies the block
// transform, then the attributes in world coordinates. It draws attributes, so it lives with
// the attribute classes rather than with the reference.
#include <algorithm>
#include <cmath>
#include <vector>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/entities/QyDbBlockReference.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/draw/QyGiSubEntityTraits.h"
#include "cadapi/runtime/draw/QyGiWorldDraw.h"
#include "cadapi/runtime/draw/QyGiWorldGeometryImpWithEcs.h"
#include "cadapi/text/QyDbAttribute.h"
#include "cadapi/text/QyDbAttributeDefinition.h"

namespace {
constexpr double kDblEpsilon = 2.220446049250313e-16;
// Deeper nesting than this is drawn as empty blocks.
constexpr size_t kMaxNesting = 64;

// The blocks being drawn further out on this thread, innermost last: a block that is already
// among them is not entered again, so blocks that hold each other's references end.
thread_local std::vector<QyDbObjectId> t_blocksBeingDrawn;

class BlockBeingDrawn {
 public:
  explicit BlockBeingDrawn(const QyDbObjectId& block) { t_blocksBeingDrawn.push_back(block); }
  ~BlockBeingDrawn() { t_blocksBeingDrawn.pop_back(); }
  BlockBeingDrawn(const BlockBeingDrawn&) = delete;
  BlockBeingDrawn& operator=(const BlockBeingDrawn&) = delete;
};

// Whether an entity on the layer is left out: frozen, or off.
bool LayerHides(const QyDbObjectId& layer, const QyDbObjectId& zeroLayer) {
  if (layer.isNull() || layer == zeroLayer) return false;
  QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  return record->isFrozen() || record->isOff();
}
}  // namespace

bool QyDbBlockReference::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  QyDbBlockReferenceImp& r = *m_referenceImp;
  if (r.m_blockId.isNull()) return true;
  auto* draw = QyGiWorldDrawImp::cast(worldDraw);
  if (draw == nullptr || draw->GetGeometry() == nullptr) return true;
  QyGiWorldGeometryImp* outer = draw->GetGeometry();
  QyGiSubEntityTraitsImp* traits = draw->subEntityTraitsImp();

  const bool uniform = std::fabs(r.m_scale.sx - r.m_scale.sy) <= kDblEpsilon;
  const double largest = std::max(std::fabs(r.m_scale.sx), std::fabs(r.m_scale.sy));
  const QyGeMatrix3d transform = r.ComputeBlockTransform();
  QyDbDatabase* db = database();
  const QyDbObjectId zeroLayer = db != nullptr ? db->zeroLayerId() : QyDbObjectId();

  const bool entered = t_blocksBeingDrawn.size() < kMaxNesting &&
                       std::find(t_blocksBeingDrawn.begin(), t_blocksBeingDrawn.end(),
                                 r.m_blockId) == t_blocksBeingDrawn.end();
  if (entered) {
    BlockBeingDrawn scope(r.m_blockId);
    QyGiWorldGeometryImpWithEcs inner(outer, transform, uniform, largest);
    draw->SetGeometry(&inner);
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    QyDbBlockTableRecordIterator* iterator = nullptr;
    if (block.openStatus() == Qycore::eOk) block->newIterator(iterator, true, true);
    if (iterator != nullptr) {
      std::vector<QyDbObjectId> ids;
      for (; !iterator->done(); iterator->step()) {
        QyDbObjectId id;
        if (iterator->getEntityId(id) == Qycore::eOk) ids.push_back(id);
      }
      delete iterator;
      // A block that holds this very reference draws none of its entities.
      const bool holdsItself =
          !objectId().isNull() && std::find(ids.begin(), ids.end(), objectId()) != ids.end();
      for (size_t i = 0; !holdsItself && i < ids.size(); ++i) {
        QyDbObjectPointer<QyDbEntity> entity(ids[i], QyDb::kForRead);
        if (entity.openStatus() != Qycore::eOk) continue;
        if (QyDbAttributeDefinition::cast(entity.object()) != nullptr) continue;
        if (entity->visibility() != 0) continue;
        if (LayerHides(entity->layerId(), zeroLayer)) continue;
        // With colour by block the entity keeps the reference's traits but its own order.
        if (traits != nullptr && r.m_colorByBlock)
          traits->setDrawOrder(entity->drawOrder());
        else if (traits != nullptr)
          traits->setEntityTraits(entity.object(), true);
        entity->worldDraw(draw);
      }
    }
    draw->SetGeometry(outer);
  }

  // The attributes, in world coordinates.
  for (const QyDbObjectId& id : r.m_attributeIds) {
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForRead);
    if (attribute.openStatus() != Qycore::eOk) continue;
    if (attribute->isInvisible() || attribute->visibility() != 0) continue;
    if (traits != nullptr && r.m_colorByBlock)
      traits->setDrawOrder(attribute->drawOrder());
    else if (traits != nullptr)
      traits->setEntityTraits(attribute.object(), true);
    attribute->worldDraw(draw);
  }
  return true;
}
