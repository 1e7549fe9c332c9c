// A paper-space viewport in a write block.
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbIdMapping.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/layout/QyDbViewport.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReference.h"

namespace {

// The outline is drawn for a visible viewport on a layer that is on (or cannot be opened).
bool DrawsOutline(const QyDbViewport& viewport) {
  if (viewport.visibility() != QyDb::kVisible) return false;
  QyDbObjectPointer<QyDbLayerTableRecord> layer(viewport.layerId(), QyDb::kForRead);
  // The open status is tested first, so the record is reached only when the layer did open.
  return layer.openStatus() != Qycore::eOk || !layer->isOff();
}

// The clip of a block reference goes with its copy.
void CopySpatialFilter(const QyDbBlockReference& source, QyDbBlockReference& copy) {
  // A reference without a filter that opens, or with an empty boundary, leaves the copy unclipped.
  QyDbObjectPointer<QyDbSpatialFilter> filter(source.referenceImp()->GetSpatialFilterId(),
                                              QyDb::kForRead);
  if (filter.openStatus() != Qycore::eOk) return;
  QyArray<QyGePoint2d> boundary;
  filter->boundary(boundary);
  if (boundary.length() > 0) copy.setSpatialFilterBoundary(boundary);
}

}  // namespace

// Reads from the viewport's own database and builds everything in the target, in this order: the
// block, its contents, the reference that shows it, then the mapping entry. Every failure ends the
// work quietly, since there is no status to answer.
void Kv::WblockViewport(QyDbEntity* entity, QyDbDatabase* target, QyDbBlockTableRecord* modelSpace,
                        QyDbIdMapping& mapping, QyDbIdMapping* callerMapping) {
  QyDbViewport* viewport = QyDbViewport::cast(entity);
  if (viewport == nullptr || target == nullptr || modelSpace == nullptr) return;
  if (!viewport->IsUsable() || viewport->database() == nullptr) return;
  const bool outline = DrawsOutline(*viewport);
  QyArray<QyDbObjectId> shown;
  // The answer is not looked at because the array's length tells the same further down. Crossing
  // is asked for, so entities only partly in the window come along and the reference's clip cuts
  // them.
  viewport->getEntitys(shown, true);
  const QyGeMatrix3d toModel = viewport->getLayoutToModelCoordMatrix();
  const QyGePoint3d centre = viewport->centerPoint();
  const double hw = viewport->width() / 2, hh = viewport->height() / 2;
  // Opposite corners of the sheet rectangle, carried into model space: a centre of (100, 50) with
  // size 200 x 100 gives the sheet points (0, 0) and (200, 100).
  const QyGePoint3d a = toModel * QyGePoint3d(centre.x - hw, centre.y - hh, 0);
  const QyGePoint3d b = toModel * QyGePoint3d(centre.x + hw, centre.y + hh, 0);
  if (shown.length() == 0) return;

  QyDbObjectId blockId;
  {
    QyDbSymbolTable* blocks = nullptr;
    if (target->getBlockTable(blocks, QyDb::kForWrite) != Qycore::eOk || blocks == nullptr) return;
    auto* record = new QyDbBlockTableRecord();
    if (blocks->add(blockId, record) != Qycore::eOk) {
      // The table did not take the record, so it is still owned here and must be deleted; after a
      // successful add it is only closed.
      delete record;
      blocks->close();
      return;
    }
    record->close();
    blocks->close();
  }
  const QyGePoint2d corners[4] = {QyGePoint2d(a.x, a.y), QyGePoint2d(a.x, b.y),
                                  QyGePoint2d(b.x, b.y), QyGePoint2d(b.x, a.y)};
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(blockId, QyDb::kForWrite);
    if (block.openStatus() != Qycore::eOk) return;
    if (outline) {
      auto* frame = new QyDbPolyline();
      // Bulge 0 keeps the sides straight; closing the polyline adds the fourth side without a
      // fifth vertex.
      for (unsigned int i = 0; i < 4; ++i) frame->addVertexAt(i, corners[i], 0, -1, -1);
      frame->setClosed(true);
      if (block->appendAcDbEntity(frame) == Qycore::eOk)
        frame->close();
      else
        delete frame;
    }
    for (int i = 0; i < shown.length(); ++i) {
      QyDbObjectPointer<QyDbEntity> source(shown[i], QyDb::kForRead);
      if (source.openStatus() != Qycore::eOk) continue;
      // Copied before, for another viewport or as a requested entity: that copy keeps its
      // references translated at the end, and this viewport gets a copy of its own.
      QyDbIdPair earlier(shown[i], QyDbObjectId(), false);
      if (mapping.compute(earlier) && !earlier.value().isNull() &&
          earlier.value().database() != nullptr) {
        mapping.del(shown[i]);
        mapping.addNeedLastReplaceId(earlier.value());
      }
      // Stays null when nothing was cloned, and the entity is then passed over.
      QyDbObject* clone = nullptr;
      source->deepClone(block.object(), clone, mapping, true);
      if (clone == nullptr) continue;
      if (QyDbEntity* made = QyDbEntity::cast(clone)) {
        Kv::SetEnityDrawOrder(made, Kv::GetEnityDrawOrder(source.object()));
        const QyDbBlockReference* reference = QyDbBlockReference::cast(source.object());
        auto* copy = QyDbBlockReference::cast(made);
        // The cast also accepts derived classes, so the exact class is compared too: only plain
        // block references get the filter copied here.
        if (reference != nullptr && copy != nullptr && source->isA() == QyDbBlockReference::desc())
          CopySpatialFilter(*reference, *copy);
      }
      // The pair is filed under the viewport's id, not the source entity's.
      if (callerMapping != nullptr)
        callerMapping->assign(
            QyDbIdPair(viewport->objectId(), clone->objectId(), false, false, true));
      clone->close();
    }
  }
  auto* reference = new QyDbBlockReference(QyGePoint3d::kOrigin, blockId);
  // The block's contents keep their model coordinates, so the inverse mapping brings them back
  // onto the sheet: if one sheet unit shows 50 model units, the reference scales by 1/50.
  reference->setBlockTransform(toModel.inverse());
  QyDbObjectId referenceId;
  if (modelSpace->appendAcDbEntity(referenceId, reference) != Qycore::eOk) {
    delete reference;
    return;
  }
  QyArray<QyGePoint2d> boundary;
  for (const QyGePoint2d& corner : corners) boundary.append(corner);
  // The boundary uses the same model-space corners as the outline, because the clip is given in
  // the block's coordinates and not the sheet's.
  reference->setSpatialFilterBoundary(boundary);
  reference->close();
  QyDbIdPair existing(viewport->objectId(), QyDbObjectId(), false);
  // A pair already there for the viewport is kept; otherwise the viewport now translates to the
  // reference that stands for it.
  if (!mapping.compute(existing))
    mapping.assign(QyDbIdPair(viewport->objectId(), referenceId, true, true, false));
}
