#include "cadapi/text/QyDbBlockReference.h"

#include <cmath>
#include <optional>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/KvUndo.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDictionary.h"
#include "cadapi/database/QyDbSpatialFilter.h"
#include "cadapi/draw/KvOcs.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/runtime/QyDbRoadFilers.h"
#include "cadapi/text/QyDbAttribute.h"
#include "geometry/api/QyGePlane.h"
#include "platform/win/KvFamily.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewBlockReference() { return new QyDbBlockReference(); }

constexpr double kDblEpsilon = 2.220446049250313e-16;

// The server family's attributes follow a moved insertion point in the plane.
void MoveAttributesInPlane(const QyDbBlockReferenceImp& r, const QyGeVector3d& offset) {
  // A reference of no database is being dragged: its attributes' changes are no edits of the
  // drawing, so they are neither closed into it nor recorded for undo.
  const bool temporary = r.m_reference->database() == nullptr;
  std::optional<CDisableCloseOption> noClose;
  if (temporary) noClose.emplace();
  const QyGeVector3d inPlane(offset.x, offset.y, 0);
  for (const QyDbObjectId& id : r.m_attributeIds) {
    std::optional<CNoRecordUndoManager> noUndo;
    QyDbDatabase* owner = id.database();
    if (temporary && owner != nullptr) noUndo.emplace(owner->imp()->UndoController(), false);
    QyDbObjectPointer<QyDbAttribute> attribute(id, QyDb::kForWrite);
    if (attribute.openStatus() != Qycore::eOk) continue;
    attribute->setPosition(attribute->position() + inPlane);
    attribute->setAlignmentPoint(attribute->alignmentPoint() + inPlane);
  }
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbBlockReference, QyDbEntity, &NewBlockReference)

QyDbBlockReferenceImp::QyDbBlockReferenceImp(QyDbBlockReference* reference)
    : m_reference(reference) {}

QyDbBlockReferenceImp::~QyDbBlockReferenceImp() = default;

QyDbObjectId QyDbBlockReferenceImp::GetSpatialFilterId() const {
  // Read from the object directly: the reference may be open in any mode.
  const QyDbObjectId extension = m_reference->extensionDictionary();
  if (extension.isNull()) return QyDbObjectId();
  QyDbObjectId filters;
  {
    QyDbObjectPointer<QyDbDictionary> dictionary(extension, QyDb::kForRead);
    if (dictionary.openStatus() != Qycore::eOk ||
        dictionary->getAt(_T("ACAD_FILTER"), filters) != Qycore::eOk)
      return QyDbObjectId();
  }
  QyDbObjectPointer<QyDbDictionary> dictionary(filters, QyDb::kForRead);
  QyDbObjectId spatial;
  if (dictionary.openStatus() != Qycore::eOk ||
      dictionary->getAt(_T("SPATIAL"), spatial) != Qycore::eOk)
    return QyDbObjectId();
  return spatial;
}

void QyDbBlockReferenceImp::LoadClipFilter(QyGeMatrix3d blockTransform) {
  if (m_clipFilter != nullptr) {
    // A clip never outlives the filter it came from: the filter is found again by its id, and
    // one that is gone, switched off or no longer the stored one drops the clip and is looked
    // for afresh.
    QyDbObjectPointer<QyDbSpatialFilter> filter(m_clipFilterId, QyDb::kForRead);
    if (filter.openStatus() == Qycore::eOk && GetSpatialFilterId() == m_clipFilterId &&
        filter->isEnabled()) {
      blockTransform.invert();
      if (filter->filterImp()->MakeClipFilter(blockTransform, m_clipFilter.get()) == nullptr) {
        m_clipFilter.reset();
        m_clipFilterId = QyDbObjectId();
      }
      return;
    }
    m_clipFilter.reset();
    m_clipFilterId = QyDbObjectId();
    m_clipFilterDirty = true;
  }
  if (!m_clipFilterDirty) return;
  m_clipFilterDirty = false;
  const QyDbObjectId id = GetSpatialFilterId();
  if (id.isNull()) return;
  QyDbObjectPointer<QyDbSpatialFilter> filter(id, QyDb::kForRead);
  if (filter.openStatus() != Qycore::eOk) return;
  // A clip that is switched off leaves the reference whole; it is looked at again at every
  // draw, so that switching it on takes effect.
  if (!filter->isEnabled()) {
    m_clipFilterDirty = true;
    return;
  }
  blockTransform.invert();
  m_clipFilter.reset(filter->filterImp()->MakeClipFilter(blockTransform, nullptr));
  if (m_clipFilter != nullptr) m_clipFilterId = id;
}

QyGeMatrix3d QyDbBlockReferenceImp::ComputeBlockTransform() const {
  QyGePoint3d base;
  {
    QyDbObjectPointer<QyDbBlockTableRecord> block(m_blockId, QyDb::kForRead);
    if (block.openStatus() == Qycore::eOk) {
      base = block->origin();
    } else if (block.openStatus() == Qycore::eWasOpenForWrite) {
      // A block being filled (a read converting its entities) still has its base point.
      QyDbDirectRead direct(m_blockId);
      auto* record = QyDbBlockTableRecord::cast(direct.GetObjectW());
      if (record == nullptr) return QyGeMatrix3d::kIdentity;
      base = record->origin();
    } else {
      return QyGeMatrix3d::kIdentity;
    }
  }
  const QyGeVector3d normal = m_reference->normal();
  QyGeMatrix3d scale;
  scale.setCoordSystem(QyGePoint3d(0, 0, 0), QyGeVector3d(m_scale.sx, 0, 0),
                       QyGeVector3d(0, m_scale.sy, 0), QyGeVector3d(0, 0, 1));
  const QyGeMatrix3d turn =
      QyGeMatrix3d::rotation(m_rotation, QyGeVector3d(0, 0, 1), QyGePoint3d(0, 0, 0));
  const QyGeMatrix3d local = turn * scale * QyGeMatrix3d::translation(QyGePoint3d(0, 0, 0) - base);
  const QyGeMatrix3d place = QyGeMatrix3d::translation(m_position - QyGePoint3d(0, 0, 0));
  if (std::fabs(normal.z + 1) <= kDblEpsilon)
    return place * QyGeMatrix3d::mirroring(QyGePlane::kYZPlane) * local;
  if (std::fabs(normal.x) > 1e-6 || std::fabs(normal.y) > 1e-6) {
    // A tilted normal: the object-to-world matrix (in the desktop family the drawing-file
    // module's, the identity without the module), reduced to its part in the XY plane.
    QyGeMatrix3d ocs = KvOcs::ToWorld(normal);
    if constexpr (!kv::kServerFamily) ocs = FileModuleOcsToWorld(normal);
    QyGeVector3d planeNormal(0, 0, 1);
    double elevation = 0.0;
    QyGeMatrix3d planar;
    planar.copyFrom((place * ocs * local).convertToLocal(planeNormal, elevation));
    return planar;
  }
  return place * local;
}

QyDbBlockReference::QyDbBlockReference() : m_referenceImp(new QyDbBlockReferenceImp(this)) {}

QyDbBlockReference::QyDbBlockReference(const QyGePoint3d& position,
                                       const QyDbObjectId& blockTableRecord)
    : m_referenceImp(new QyDbBlockReferenceImp(this)) {
  m_referenceImp->m_position = position;
  m_referenceImp->m_blockId = blockTableRecord;
}

QyDbBlockReference::~QyDbBlockReference() { delete m_referenceImp; }

ErrorStatus QyDbBlockReference::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbBlockReferenceImp& r = *m_referenceImp;
  filer->writePoint3d(r.m_position);
  filer->writeScale3d(r.m_scale);
  filer->writeDouble(r.m_rotation);
  if (filer->filerType() != QyDb::kFileFiler) {
    filer->writeHardPointerId(QyDbHardPointerId(r.m_blockId));
    // A copy keeps the grid; the drawing files carry it through their own road.
    filer->writeInt32(r.m_columns);
    filer->writeInt32(r.m_rows);
    filer->writeDouble(r.m_columnSpacing);
    filer->writeDouble(r.m_rowSpacing);
  }
  if (filer->filerType() == QyDb::kDeepCloneFiler) {
    filer->writeInt32(static_cast<int32_t>(r.m_attributeIds.size()));
    for (const QyDbObjectId& id : r.m_attributeIds)
      filer->writeHardOwnershipId(QyDbHardOwnershipId(id));
  }
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbBlockReferenceImp& r = *m_referenceImp;
  filer->readPoint3d(&r.m_position);
  filer->readScale3d(&r.m_scale);
  filer->readDouble(&r.m_rotation);
  if (filer->filerType() != QyDb::kFileFiler) {
    QyDbHardPointerId block;
    if (filer->readHardPointerId(&block) == Qycore::eOk) r.m_blockId = block;
    // Taken only whole and sound: a stream without the grid leaves a single placement.
    int32_t columns = 1, rows = 1;
    double columnSpacing = 0.0, rowSpacing = 0.0;
    if (filer->readInt32(&columns) == Qycore::eOk && filer->readInt32(&rows) == Qycore::eOk &&
        filer->readDouble(&columnSpacing) == Qycore::eOk &&
        filer->readDouble(&rowSpacing) == Qycore::eOk && columns >= 1 && rows >= 1) {
      r.m_columns = columns;
      r.m_rows = rows;
      r.m_columnSpacing = columnSpacing;
      r.m_rowSpacing = rowSpacing;
    }
  }
  if (filer->filerType() == QyDb::kFileFiler) r.m_attributeIds.clear();
  if (filer->filerType() == QyDb::kDeepCloneFiler) {
    int32_t count = 0;
    filer->readInt32(&count);
    r.m_attributeIds.clear();
    // A count beyond the items left is not this filer's: reading on would run as long as it.
    if (!Kv::FiledCountFits(filer, count)) return Qycore::eInvalidInput;
    for (int32_t i = 0; i < count; ++i) {
      QyDbHardOwnershipId id;
      if (filer->readHardOwnershipId(&id) != Qycore::eOk) break;
      r.m_attributeIds.push_back(id);
    }
  }
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                              QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_referenceImp->m_position);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::moveGripPointsAt(const QyArray<int>& indices,
                                                 const QyGeVector3d& offset) {
  AssertWrite(ChangeKind::kGraphics);
  if (indices.isEmpty() || indices[0] != 0) return Qycore::eOk;
  m_referenceImp->m_position += offset;
  if constexpr (kv::kServerFamily) MoveAttributesInPlane(*m_referenceImp, offset);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::getOsnapPoints(QyDb::OsnapMode mode, int, const QyGePoint3d&,
                                               const QyGePoint3d&, const QyGeMatrix3d&,
                                               QyArray<QyGePoint3d>& snapPoints,
                                               QyArray<int>&) const {
  assertReadEnabled();
  if constexpr (!kv::kServerFamily) {
    if (mode == QyDb::kOsModeIns) snapPoints.append(m_referenceImp->m_position);
    if (mode == QyDb::kOsModeMid) {
      // The middle of the box, measured (at most 300 entities) only when nothing is cached.
      QyDbExtents box;
      if (!m_referenceImp->ReadCachedExtents(box) &&
          (getGeomExtentsLimited(box) != Qycore::eOk || !m_referenceImp->StoreCachedExtents(box)))
        return Qycore::eOk;
      const QyGePoint3d low = box.minPoint(), high = box.maxPoint();
      snapPoints.append(
          QyGePoint3d(low.x + (high.x - low.x) * 0.5, low.y + (high.y - low.y) * 0.5, 0));
    }
  }
  return Qycore::eOk;
}

QyDbObjectId QyDbBlockReference::GetInnerId() const { return m_referenceImp->m_blockId; }

void QyDbBlockReference::SetInnerId(QyDbObjectId id) { m_referenceImp->m_blockId = id; }

ErrorStatus QyDbBlockReference::setBlockTableRecord(const QyDbObjectId& id) {
  AssertWrite(ChangeKind::kGraphics);
  m_referenceImp->SetBlockTableRecordId(id);
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::setPosition(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_referenceImp->m_position = point;
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::setScaleFactors(const QyGeScale3d& scale) {
  AssertWrite(ChangeKind::kGraphics);
  m_referenceImp->m_scale = scale;
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::setRotation(double angle) {
  AssertWrite(ChangeKind::kGraphics);
  m_referenceImp->m_rotation = angle;
  return Qycore::eOk;
}

ErrorStatus QyDbBlockReference::setBlockTransform(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  if (transform.isSingular() || !transform.isUniScaledOrtho()) return Qycore::eInvalidInput;
  QyGePoint3d origin;
  QyGeVector3d x, y, z;
  transform.getCoordSystem(origin, x, y, z);
  QyDbBlockReferenceImp& r = *m_referenceImp;
  r.m_position = origin;
  if (!x.isZeroLength()) {
    r.m_scale.sx = x.length();
    r.m_rotation = x.angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  }
  if (!y.isZeroLength()) r.m_scale.sy = y.length();
  r.m_scale.sz = 1.0;
  return Qycore::eOk;
}

QyDbObjectId QyDbBlockReference::blockTableRecord() const {
  assertReadEnabled();
  return m_referenceImp->m_blockId;
}

QyGePoint3d QyDbBlockReference::position() const {
  assertReadEnabled();
  return m_referenceImp->m_position;
}

QyGeScale3d QyDbBlockReference::scaleFactors() const {
  assertReadEnabled();
  return m_referenceImp->m_scale;
}

double QyDbBlockReference::rotation() const {
  assertReadEnabled();
  return m_referenceImp->m_rotation;
}

QyGeMatrix3d QyDbBlockReference::blockTransform() const {
  assertReadEnabled();
  return m_referenceImp->ComputeBlockTransform();
}

const std::vector<QyDbObjectId>& QyDbBlockReference::attributeIds() const {
  assertReadEnabled();
  return m_referenceImp->m_attributeIds;
}

namespace Kv {
Qycore::ErrorStatus qydbSetBlockReferenceColorByBlock(QyDbBlockReference* reference, bool on) {
  if (reference == nullptr) return Qycore::eNullPointer;
  reference->AssertWrite(QyDbEntity::ChangeKind::kGraphics);
  reference->referenceImp()->m_colorByBlock = on;
  return Qycore::eOk;
}

bool qydbGetBlockReferenceColorByBlock(const QyDbBlockReference* reference) {
  if (reference == nullptr) return false;
  reference->assertReadEnabled();
  return reference->referenceImp()->m_colorByBlock;
}
}  // namespace Kv
