// The block reference's members that only the desktop family declares and that go through its
// explode: the copy of another reference's spatial filter, the explode into the owner block and
// the intersection through the exploded pieces.
#include "cadapi/text/QyDbBlockReference.h"

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/text/QyDbBlockReferenceExplode.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/ui/WinMessage.h"

using KvBlockReferenceExplode::SourceMap;
using Qycore::ErrorStatus;

namespace {
// Stores a copy of the source filter as the reference's own spatial filter: false when the
// reference has a live filter already, the source does not open as a filter, a dictionary
// cannot be made or opened, or "SPATIAL" is taken. With a matrix the copy is transformed by it.
bool CopySpatialFilter(QyDbBlockReference* reference, const QyDbObjectId& source,
                       const QyGeMatrix3d* transform = nullptr) {
  const QyDbObjectId own = reference->referenceImp()->GetSpatialFilterId();
  if (!own.isNull()) {
    QyDbObjectPointer<QyDbSpatialFilter> live(own, QyDb::kForRead);
    if (live.openStatus() == Qycore::eOk) return false;
  }
  if (source.isNull()) return false;
  QyDbObjectPointer<QyDbSpatialFilter> from(source, QyDb::kForRead);
  if (from.openStatus() != Qycore::eOk) return false;
  QyDbSpatialFilter* copy = QyDbSpatialFilter::cast(from->clone());
  if (copy == nullptr) return false;
  if (transform != nullptr) copy->transformBy(*transform);
  if (reference->referenceImp()->FileSpatialFilter(copy).isNull()) {
    delete copy;
    return false;
  }
  copy->close();
  reference->referenceImp()->m_clipFilterDirty = true;
  return true;
}
}  // namespace

bool QyDbBlockReference::copySpatialFilter(const QyDbBlockReference* other) {
  if (other == nullptr) return false;
  return CopySpatialFilter(this, other->referenceImp()->GetSpatialFilterId());
}

ErrorStatus QyDbBlockReference::addExplode(QyDbObjectIdArray& ids) const {
  assertReadEnabled();
  QyArray<void*> made;
  SourceMap nested, sources;
  KvBlockReferenceExplode::Explode(this, made, &nested, &sources);
  if (made.isEmpty()) return Qycore::eOk;
  QyDbObjectPointer<QyDbBlockTableRecord> owner(ownerId(), QyDb::kForWrite);
  if (owner.openStatus() != Qycore::eOk) {
    for (void* item : made) delete static_cast<QyDbEntity*>(item);
    return Qycore::eInvalidInput;
  }
  // A nested insert that reaches out of this reference's clip keeps being cut by it, through
  // its own copy of the clip taken into its block's coordinates.
  const QyDbObjectId ownFilterId = m_referenceImp->GetSpatialFilterId();
  QyDbObjectPointer<QyDbSpatialFilter> ownFilter(ownFilterId, QyDb::kForRead);
  const KvFilter* clip =
      ownFilter.openStatus() == Qycore::eOk ? m_referenceImp->m_clipFilter.get() : nullptr;
  const QyGeMatrix3d outer = m_referenceImp->ComputeBlockTransform();
  if (ids.physicalLength() < ids.length() + made.length())
    ids.setPhysicalLength(ids.length() + made.length());
  for (void* item : made) {
    auto* entity = static_cast<QyDbEntity*>(item);
    QyDbObjectId id;
    if (owner->appendAcDbEntity(id, entity) != Qycore::eOk) {
      delete entity;
      continue;
    }
    ids.append(id);
    // A nested insert keeps the clip its source had.
    const auto source = nested.find(entity);
    if (source != nested.end() && entity->isA() == QyDbBlockReference::desc()) {
      QyDbObjectPointer<QyDbBlockReference> original(source->second, QyDb::kForRead);
      if (original.openStatus() == Qycore::eOk)
        CopySpatialFilter(static_cast<QyDbBlockReference*>(entity),
                          original->referenceImp()->GetSpatialFilterId());
    }
    // Every copy keeps the extension data its source had.
    const auto origin = sources.find(entity);
    if (origin != sources.end()) {
      QyDbObjectPointer<QyDbObject> original(origin->second, QyDb::kForRead);
      if (original.openStatus() == Qycore::eOk)
        KvServices::ExtensionCopy().CopyExtensionDictionary(original.object(), entity);
    }
    if (clip != nullptr && entity->isA() == QyDbBlockReference::desc()) {
      auto* inner = static_cast<QyDbBlockReference*>(entity);
      bool inside = false;
      {
        QyDbBlockReferenceImpNo whole;
        inside = clip->IsEntityInClip(entity, QyGeMatrix3d::kIdentity, true);
      }
      if (!inside && inner->referenceImp()->GetSpatialFilterId().isNull()) {
        const QyGeMatrix3d toInner =
            inner->referenceImp()->ComputeBlockTransform().inverse() * outer;
        CopySpatialFilter(inner, ownFilterId, &toInner);
      }
    }
    entity->close();
  }
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::intersectWith(const QyDbEntity* other, QyDb::Intersect mode,
                                              QyArray<QyGePoint3d>& points, int thisGsMarker,
                                              int otherGsMarker, int) const {
  assertReadEnabled();
  if (!ArxData::Get().blockIntersectBlock && QyDbBlockReference::cast(other) != nullptr)
    return Qycore::eInvalidInput;
  points.setLogicalLength(0);
  QyArray<void*> pieces;
  KvBlockReferenceExplode::Explode(this, pieces, nullptr, nullptr);
  // The pieces are never extended.
  const QyDb::Intersect passed =
      mode == static_cast<QyDb::Intersect>(1)   ? static_cast<QyDb::Intersect>(0)
      : mode == static_cast<QyDb::Intersect>(3) ? static_cast<QyDb::Intersect>(2)
                                                : mode;
  // A quick walk gives up when the user moves the mouse, so that the next cursor position is
  // served at once; the pieces are freed all the same.
  const bool quick = ArxData::Get().fastIntersectWith;
  bool stopped = false;
  for (void* item : pieces) {
    auto* piece = static_cast<QyDbEntity*>(item);
    MSG message;
    if (!stopped && quick &&
        PeekMessageW(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEHWHEEL, PM_NOREMOVE) != FALSE)
      stopped = true;
    if (stopped) {
      delete piece;
      continue;
    }
    QyArray<QyGePoint3d> found;
    if (piece->intersectWith(other, passed, found, thisGsMarker, otherGsMarker, 0) == Qycore::eOk)
      for (int i = 0; i < found.length(); ++i) points.append(found[i]);
    delete piece;
  }
  return points.isEmpty() ? Qycore::eInvalidInput : Qycore::eOk;
}
