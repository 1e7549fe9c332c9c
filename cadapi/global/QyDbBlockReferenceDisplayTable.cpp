// The server's fast road for block references: each block's display data is built once per
// document, into a display handle of the document's display table, and every reference to the
// block becomes one instance unit that places that data. It reaches the documents and the zoom,
// so it lives with them rather than with the reference.
#include <algorithm>
#include <cstdint>

#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/editor/KvDocArx.h"
#include "cadapi/editor/QyApDocument.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/global/KvViewZoom.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/KvBulidSpaceDataOpt.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometryImpWithEcs.h"
#include "kernel/display/KvDispalyTable.h"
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

// The display handle of the block, made, zoomed to the block and filled on first use; null
// when the document has no display table.
void* BlockDisplay(QyApDocument* document, uint64_t blockHandle, const QyDbObjectId& blockId,
                   QyGiSubEntityTraitsImp* traits) {
  KvDocArx* owner = document != nullptr ? document->Doc() : nullptr;
  KvDispalyTable* table = owner != nullptr ? owner->DispalyTable() : nullptr;
  if (table == nullptr) return nullptr;
  if (void* known = table->GetBlockRecordDisplayHandle(blockHandle)) return known;
  void* handle = table->CreateBlockRecordDisplayHandle(blockHandle);
  bool done = false;
  if (handle != nullptr && Kv::ZoomE(handle, blockId, done, nullptr)) {
    KvViewData* view = KvDisplay::ViewData(handle);
    view->ReCalcData(-1);
    view->SetArcDisplayDensityParam(0.25);
    QyDbObjectId block = blockId;
    KvBulidSpaceDataOpt::Do(handle, block, traits->OuterSpaceId(), false, traits->StoredColor(),
                            true, traits->GetParent(), document);
  }
  return handle;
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
  void* display = BlockDisplay(draw->getQyApDocument(), blockHandle, r.m_blockId, traits);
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
  geometry->BlockReference(placement * view->GetMatLToD(), own, blockHandle, false, boxLow.x,
                           boxLow.y, boxLow.z, boxHigh.x, boxHigh.y, boxHigh.z,
                           clipped ? &clip : nullptr);
  return true;
}
