// Transforming and mirroring a block reference, and its extents: through the block record's
// own box, entity by entity, or with every entity transformed first (best fit). Blocks that
// hold each other's references are measured once each, as drawing does.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbLayerTable.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/KvIdList.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyRxClass.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
constexpr double kDblEpsilon = 2.220446049250313e-16;
constexpr ErrorStatus kNothingMeasured = Qycore::eNotApplicable;
// A limited walk gives up on larger blocks.
constexpr size_t kLimitedEntities = 300;
// Deeper nesting than this counts as nothing.
constexpr size_t kMaxNesting = 64;

// The blocks being measured further out on this thread: a block among them is not entered
// again, so that blocks holding each other's references end.
thread_local std::vector<QyDbObjectId> t_blocksBeingMeasured;

class BlockBeingMeasured {
 public:
  explicit BlockBeingMeasured(const QyDbObjectId& block)
      : m_entered(t_blocksBeingMeasured.size() < kMaxNesting &&
                  std::find(t_blocksBeingMeasured.begin(), t_blocksBeingMeasured.end(), block) ==
                      t_blocksBeingMeasured.end()) {
    if (m_entered) t_blocksBeingMeasured.push_back(block);
  }
  ~BlockBeingMeasured() {
    if (m_entered) t_blocksBeingMeasured.pop_back();
  }
  BlockBeingMeasured(const BlockBeingMeasured&) = delete;
  BlockBeingMeasured& operator=(const BlockBeingMeasured&) = delete;
  bool entered() const { return m_entered; }

 private:
  bool m_entered;
};

bool IsExactly(const QyDbObject* object, const TCHAR* name) {
  const QyRxClass* cls = object->isA();
  return cls != nullptr && CString(cls->name()) == name;
}

// The counter-clockwise angle of the matrix's image of the X axis, and that image's length.
double ProbeAngle(const QyGeMatrix3d& m, double& length) {
  QyGePoint3d origin(0, 0, 0), probe(10, 0, 0);
  origin.transformBy(m);
  probe.transformBy(m);
  const QyGeVector3d v = probe - origin;
  length = v.length();
  return v.angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
}

// Whether the entity's layer hides it from the extents: a valid layer other than 0 that is
// frozen or off.
bool LayerHides(const QyDbEntity* entity, const QyDbObjectId& zeroLayer) {
  const QyDbObjectId layer = entity->layerId();
  if (layer.isNull() || !layer.isValid() || layer == zeroLayer) return false;
  QyDbObjectPointer<QyDbLayerTableRecord> record(layer, QyDb::kForRead);
  if (record.openStatus() != Qycore::eOk) return false;
  return record->isFrozen() || record->isOff();
}

// The box of the four corners (the base's two, and the other two at Z 0) through the matrix;
// Z as the box had it.
void ToWorld(QyDbExtents& extents, const QyGeMatrix3d& m) {
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  QyGePoint3d corners[4] = {low, high, QyGePoint3d(low.x, high.y, 0),
                            QyGePoint3d(high.x, low.y, 0)};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    corners[i].transformBy(m);
    if (i == 0 || corners[i].x < minX) minX = corners[i].x;
    if (i == 0 || corners[i].y < minY) minY = corners[i].y;
    if (i == 0 || corners[i].x > maxX) maxX = corners[i].x;
    if (i == 0 || corners[i].y > maxY) maxY = corners[i].y;
  }
  extents.set(QyGePoint3d(minX, minY, low.z), QyGePoint3d(maxX, maxY, high.z));
}

// The box of all eight corners of the box through the matrix.
void BoxThrough(QyDbExtents& extents, const QyGeMatrix3d& m) {
  const QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  QyGePoint3d boxLow, boxHigh;
  for (int i = 0; i < 8; ++i) {
    QyGePoint3d corner((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y,
                       (i & 4) ? high.z : low.z);
    corner.transformBy(m);
    if (i == 0) {
      boxLow = boxHigh = corner;
      continue;
    }
    boxLow.set(std::min(boxLow.x, corner.x), std::min(boxLow.y, corner.y),
               std::min(boxLow.z, corner.z));
    boxHigh.set(std::max(boxHigh.x, corner.x), std::max(boxHigh.y, corner.y),
                std::max(boxHigh.z, corner.z));
  }
  extents.set(boxLow, boxHigh);
}

void Merge(QyDbExtents& result, bool& any, const QyDbExtents& part) {
  if (!any) {
    result.set(part.minPoint(), part.maxPoint());
    any = true;
  } else if (part.IsValid()) {
    result.addPoint(part.minPoint());
    result.addPoint(part.maxPoint());
  }
}

std::vector<QyDbObjectId> EntityIds(QyDbBlockTableRecord* block) {
  std::vector<QyDbObjectId> ids;
  QyDbBlockTableRecordIterator* walk = nullptr;
  if (block->blockImp()->hasFlag(QyDbBlockTableRecordImp::kFromExternalReference))
    block->blockImp()->NewExternalReferenceIterator(walk, true, true);
  else
    block->newIterator(walk, true, true);
  std::unique_ptr<QyDbBlockTableRecordIterator> owned(walk);
  for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
    QyDbObjectId id;
    if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
  }
  return ids;
}

// The entity-wise walk; limited: nested inserts limited too, and no more than 300 entities.
ErrorStatus ComputeExtents(const QyDbBlockReference* reference, QyDbExtents& extents,
                           bool limited) {
  const QyDbBlockReferenceImp& r = *reference->referenceImp();
  BlockBeingMeasured scope(r.m_blockId);
  if (!scope.entered()) return kNothingMeasured;
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return kNothingMeasured;
    ids = EntityIds(block.object());
  }
  if (limited && ids.size() > kLimitedEntities) return kNothingMeasured;
  QyDbDatabase* db = reference->database();
  const QyDbObjectId zeroLayer = db != nullptr ? db->zeroLayerId() : QyDbObjectId();
  QyDbExtents result;
  bool any = false;
  for (const QyDbObjectId& id : ids) {
    if (id == reference->objectId()) break;
    if (!ArxData::Get().noClipExtents && r.m_clippedEntities.count(id) != 0) continue;
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (IsExactly(entity.object(), _T("QyDbAttributeDefinition")) || entity->visibility() != 0)
      continue;
    QyDbExtents part;
    ErrorStatus status;
    const QyDbBlockReference* nested = QyDbBlockReference::cast(entity.object());
    if (limited && nested != nullptr) {
      status = nested->getGeomExtentsLimited(part);
    } else {
      if (LayerHides(entity.object(), zeroLayer)) continue;
      status = entity->getGeomExtents(part);
    }
    if (status == Qycore::eOk) Merge(result, any, part);
  }
  if (!any) return kNothingMeasured;
  ToWorld(result, r.ComputeBlockTransform());
  extents = result;
  return Qycore::eOk;
}

ErrorStatus BestFit(const QyDbBlockReference* reference, QyDbExtents& extents,
                    const QyGeMatrix3d& transform) {
  const QyDbBlockReferenceImp& r = *reference->referenceImp();
  BlockBeingMeasured scope(r.m_blockId);
  if (!scope.entered()) return kNothingMeasured;
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return kNothingMeasured;
    ids = EntityIds(block.object());
  }
  const QyGeMatrix3d combined = transform * r.ComputeBlockTransform();
  QyDbDatabase* db = reference->database();
  const QyDbObjectId zeroLayer = db != nullptr ? db->zeroLayerId() : QyDbObjectId();
  QyDbExtents result;
  bool any = false;
  for (const QyDbObjectId& id : ids) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    if (IsExactly(entity.object(), _T("QyDbAttributeDefinition")) || entity->visibility() != 0)
      continue;
    QyDbExtents part;
    if (const QyDbBlockReference* nested = QyDbBlockReference::cast(entity.object())) {
      if (BestFit(nested, part, combined) == Qycore::eOk) Merge(result, any, part);
      continue;
    }
    if (IsExactly(entity.object(), _T("QyDbProxyEntity")) || LayerHides(entity.object(), zeroLayer))
      continue;
    std::unique_ptr<QyDbEntity> copy(QyDbEntity::cast(entity->clone()));
    if (copy == nullptr || copy->transformBy(combined) != Qycore::eOk) continue;
    if (copy->getGeomExtents(part) == Qycore::eOk) Merge(result, any, part);
  }
  if (!any) return kNothingMeasured;
  extents = result;
  return Qycore::eOk;
}

// The server family walks every entity, read in place, and boxes the eight corners of their
// box through the block transform: a turned block's box is not spanned by two of them.
// Limited: a block of more than 300 entities is not measured.
ErrorStatus WalkExtents(const QyDbBlockReference* reference, QyDbExtents& extents, bool limited) {
  const QyDbBlockReferenceImp& r = *reference->referenceImp();
  BlockBeingMeasured scope(r.m_blockId);
  if (!scope.entered()) return kNothingMeasured;
  std::vector<QyDbObjectId> ids;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return kNothingMeasured;
    if (block->blockImp()->hasFlag(QyDbBlockTableRecordImp::kFromExternalReference))
      return Qycore::eInvalidInput;
    ids = EntityIds(block.object());
  }
  if (limited && ids.size() > kLimitedEntities) return kNothingMeasured;
  bool any = false;
  QyGePoint3d low, high;
  for (const QyDbObjectId& id : ids) {
    KvIdListDirectReadObject direct(id);
    const QyDbEntity* entity = QyDbEntity::cast(direct.GetObjectW());
    if (entity == nullptr || IsExactly(entity, _T("QyDbAttributeDefinition")) ||
        entity->visibility() != 0)
      continue;
    QyDbExtents part;
    if (entity->getGeomExtents(part) != Qycore::eOk) continue;
    const QyGePoint3d a = part.minPoint(), b = part.maxPoint();
    if (!any) {
      low = a;
      high = b;
      any = true;
      continue;
    }
    low.set(std::min(low.x, a.x), std::min(low.y, a.y), std::min(low.z, a.z));
    high.set(std::max(high.x, b.x), std::max(high.y, b.y), std::max(high.z, b.z));
  }
  if (!any) return kNothingMeasured;
  extents.set(low, high);
  BoxThrough(extents, r.ComputeBlockTransform());
  return Qycore::eOk;
}

// The attributes follow the reference.
void TransformAttributes(const QyDbBlockReference* reference, const QyGeMatrix3d& m) {
  for (const QyDbObjectId& id : reference->referenceImp()->m_attributeIds) {
    QyDbObjectPointer<QyDbEntity> attribute(id, QyDb::kForWrite);
    if (attribute.openStatus() != Qycore::eOk) continue;
    attribute->transformBy(m);
    if constexpr (!kv::kServerFamily) {
      if (attribute->ownerId().isNull()) attribute->setOwnerId(reference->objectId());
    }
  }
}
}  // namespace

ErrorStatus QyDbBlockReference::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  QyDbBlockReferenceImp& r = *m_referenceImp;
  r.m_position.transformBy(transform);
  double length = 0.0;
  const double angle = ProbeAngle(transform, length);
  if (std::fabs(normal().z + 1) <= kDblEpsilon)
    r.m_rotation -= angle;
  else
    r.m_rotation += angle;
  if constexpr (!kv::kServerFamily) {
    if (r.m_rotation > KvBase::k2PI) r.m_rotation = std::fmod(r.m_rotation, KvBase::k2PI);
    if (r.m_rotation < 0) r.m_rotation = std::fmod(r.m_rotation, KvBase::k2PI) + KvBase::k2PI;
  }
  // A mirroring or shearing matrix changes only the position, rotation and uniform scale.
  const double factor = length / 10.0;
  r.m_scale.sx *= factor;
  r.m_scale.sy *= factor;
  r.m_scale.sz *= factor;
  // The grid's spacings are drawing units: they scale with the placement.
  r.m_columnSpacing *= factor;
  r.m_rowSpacing *= factor;
  TransformAttributes(this, transform);
  return Qycore::eOk;
}

namespace {

ErrorStatus MeasureExtents(const QyDbBlockReference* reference, QyDbExtents& extents) {
  const QyDbBlockReferenceImp& r = *reference->referenceImp();
  // A clip that left entities out at the last draw measures what it kept.
  if (!ArxData::Get().noClipExtents && !r.m_clippedEntities.empty())
    return ComputeExtents(reference, extents, false);
  BlockBeingMeasured scope(r.m_blockId);
  if (!scope.entered()) return kNothingMeasured;
  QyDbExtents box;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(r.m_blockId, QyDb::kForRead);
    if (block.openStatus() != Qycore::eOk) return kNothingMeasured;
    const ErrorStatus status = block->blockImp()->getGeomExtents(box);
    if (status != Qycore::eOk) return status;
  }
  ToWorld(box, r.ComputeBlockTransform());
  extents = box;
  return Qycore::eOk;
}

}  // namespace

// The cache keeps the block's box in the first cell; the other cells and the attributes,
// which change without the reference being written, are added at every asking.
ErrorStatus QyDbBlockReference::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  ErrorStatus status = Qycore::eOk;
  if constexpr (kv::kServerFamily) {
    if (!m_referenceImp->ReadCachedExtents(extents)) {
      status = WalkExtents(this, extents, false);
      if (status == Qycore::eOk) m_referenceImp->StoreCachedExtents(extents);
    }
  } else {
    // Whole-block measuring neither takes nor leaves the clipped extents of the cache.
    const bool whole = ArxData::Get().noClipExtents;
    if (whole || !m_referenceImp->ReadCachedExtents(extents)) {
      status = MeasureExtents(this, extents);
      if (status == Qycore::eOk && !whole) m_referenceImp->StoreCachedExtents(extents);
    }
  }
  if (m_referenceImp->AddCellsAndAttributes(extents, status == Qycore::eOk)) return Qycore::eOk;
  return status;
}

ErrorStatus QyDbBlockReference::getGeomExtentsNoFilter(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbBlockReferenceImpNo whole;
  return MeasureExtents(this, extents);
}

ErrorStatus QyDbBlockReference::getGeomExtentsLimited(QyDbExtents& extents) const {
  assertReadEnabled();
  if constexpr (kv::kServerFamily) return WalkExtents(this, extents, true);
  return ComputeExtents(this, extents, true);
}

ErrorStatus QyDbBlockReference::geomExtentsBestFit(QyDbExtents& extents,
                                                   const QyGeMatrix3d& transform) const {
  if constexpr (kv::kServerFamily) {
    const ErrorStatus status = WalkExtents(this, extents, false);
    if (status != Qycore::eOk || transform == QyGeMatrix3d::kIdentity) return status;
    BoxThrough(extents, transform);
    return Qycore::eOk;
  } else {
    return BestFit(this, extents, transform);
  }
}

bool QyDbBlockReferenceImp::ReadCachedExtents(QyDbExtents& extents) const {
  const QyDbIdRecord* record = m_reference->objectId().record();
  if (record == nullptr || !record->has(KvIdFlag::kExtentsValid)) return false;
  if (m_cachedGeneration != QyDbBlockTableRecordImp::ContentsGeneration()) return false;
  QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  low.x = m_cachedExtents[0];
  low.y = m_cachedExtents[1];
  high.x = m_cachedExtents[2];
  high.y = m_cachedExtents[3];
  extents.set(low, high);
  return true;
}

bool QyDbBlockReferenceImp::StoreCachedExtents(const QyDbExtents& extents) {
  QyDbIdRecord* record = m_reference->objectId().record();
  if (record == nullptr) return false;
  m_cachedExtents[0] = extents.minPoint().x;
  m_cachedExtents[1] = extents.minPoint().y;
  m_cachedExtents[2] = extents.maxPoint().x;
  m_cachedExtents[3] = extents.maxPoint().y;
  m_cachedGeneration = QyDbBlockTableRecordImp::ContentsGeneration();
  record->flags |= KvIdFlag::kExtentsValid;
  return true;
}

void QyDbBlockReferenceImp::DropCachedExtents() {
  QyDbIdRecord* record = m_reference->objectId().record();
  if (record != nullptr) record->flags &= ~KvIdFlag::kExtentsValid;
}
