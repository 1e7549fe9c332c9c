// The server's fast road for block references: each block's display data is built once per
// document, into a display handle of the document's display table, and every reference to the
// block becomes one instance unit that places that data. The display data comes from the
// block display service of the services object, which reaches the documents.
#include <algorithm>
#include <cstdint>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"

namespace {

uint64_t Handle64(const QyDbHandle& handle) {
  return (static_cast<uint64_t>(handle.high()) << 32) | handle.low();
}

// What the geometry already places its primitives by: the matrix of a coordinate-system sink,
// else none.
QyGeMatrix3d CurrentTransform(QyGiWorldGeometryImp* geometry) {
  if (const auto* ecs = QyGiWorldGeometryImpWithEcs::cast(geometry))
    return ecs->GetTransformMatrix();
  return QyGeMatrix3d::kIdentity;
}

}  // namespace

bool QyDbBlockReference::CreateBlockReferenceDisplayTable_worldDraw(QyGiWorldDrawImp* draw) {
  QyDbBlockReferenceImp& r = *referenceImp();
  if (r.m_blockId.isNull()) return true;
  bool fromExternalReference = false;
  uint64_t blockHandle = 0;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return false;
    fromExternalReference = block->isFromExternalReference();
    blockHandle = Handle64(r.m_blockId.handle());
  }
  if (blockHandle == 0 || draw == nullptr) return true;
  QyGiWorldGeometryImp* geometry = draw->GetGeometry();
  QyGiSubEntityTraitsImp* traits = draw->subEntityTraitsImp();
  if (geometry == nullptr || traits == nullptr) return true;
  const QyGeMatrix3d current = CurrentTransform(geometry);
  const QyGeMatrix3d placement = current * r.ComputeBlockTransform();
  const uint64_t own = objectId().isNull() ? 0 : Handle64(objectId().handle());

  if (fromExternalReference) {
    // Inside a block's display data an external reference would be drawn twice over.
    if (traits->SpaceId() != traits->OuterSpaceId()) return true;
    const QyGePoint3d at = r.m_position;
    geometry->BlockReference(placement, own, blockHandle, true, at.x, at.y, at.z, at.x, at.y, at.z,
                             nullptr);
    return true;
  }

  QyDbExtents extents;
  if (getGeomExtents(extents) != Qycore::eOk) return true;
  void* display = KvServices::BlockDisplay().BlockDisplay(draw->getQyApDocument(), blockHandle,
                                                          r.m_blockId, traits);
  if (display == nullptr) return false;
  const KvViewData* view = KvDisplay::ViewData(display);
  const QyGeMatrix3d toDisplay = view->GetMatDToL();

  QyGePoint3d low = extents.minPoint();
  QyGePoint3d high = extents.maxPoint();
  low.transformBy(current);
  high.transformBy(current);
  const QyGePoint3d boxLow(std::min(low.x, high.x), std::min(low.y, high.y),
                           std::min(low.z, high.z));
  const QyGePoint3d boxHigh(std::max(low.x, high.x), std::max(low.y, high.y),
                            std::max(low.z, high.z));

  // The clip boundary in the coordinates of the block's display data.
  QyArray<QyGePoint3d> clip;
  QyArray<QyGePoint2d> ring;
  const bool clipped = r.m_clipFilter != nullptr && r.m_clipFilter->GetClipPolygon(ring, false);
  if (clipped)
    for (int i = 0; i < ring.length(); ++i) {
      QyGePoint3d p(ring[i].x, ring[i].y, 0.0);
      clip.append(p.transformBy(toDisplay));
    }
  // One instance for each cell of the reference's grid.
  const QyGeMatrix3d block = r.ComputeBlockTransform();
  const bool inverted = clipped && r.m_clipFilter->isInverted();
  r.ForEachCell(block, [&](const QyGeVector3d& offset) {
    const QyGeMatrix3d cell = current * QyGeMatrix3d::translation(offset) * block;
    geometry->BlockReference(cell * view->GetMatLToD(), own, blockHandle, false, boxLow.x, boxLow.y,
                             boxLow.z, boxHigh.x, boxHigh.y, boxHigh.z, clipped ? &clip : nullptr,
                             inverted);
    return true;
  });
  return true;
}
