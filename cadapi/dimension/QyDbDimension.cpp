#include "cadapi/dimension/QyDbDimension.h"

#include "cadapi/dimension/MakeDimensions.h"

#include <optional>
#include <vector>

#include "cadapi/database/KvArxGuards.h"
#include "cadapi/database/QyDbBlockTable.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbDimStyleTable.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "cadapi/runtime/KvResbufNode.h"
#include "cadapi/runtime/KvServices.h"
#include "cadapi/runtime/ArxData.h"
#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewDimension() { return new QyDbDimension(); }

// The style a dragged dimension without one takes: the "DIMSTYLE" variable of its own
// database, else of the active document's.
QyDbObjectId DragStyle(QyDbDatabase* own) {
  QyDbDatabase* db = own != nullptr ? own : KvServices::ActiveDocument().workingDatabase();
  QyDbObjectId style;
  if (db == nullptr) return style;
  if (!db->imp()->SysVar().GetSysVar(KvDabebaseSystemVariable::kDIMSTYLE, style))
    return QyDbObjectId();
  return style;
}
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbDimension, QyDbEntity, &NewDimension)

// --- The implementation object ---
QyDbDimensionImp::QyDbDimensionImp(QyDbDimension* owner) : m_owner(owner) {
  // A dimension made while a file is read keeps the block it was read with.
  m_needsRebuild = !ArxData::Get().callReadOpt;
}

QyDbDimensionImp::~QyDbDimensionImp() { delete m_privateDatabase; }

void QyDbDimensionImp::SetUpReference(QyDbBlockReference& reference) const {
  QyDbBlockReferenceImp* r = reference.referenceImp();
  r->m_blockId = m_blockId;
  r->m_position = m_blockPosition;
  r->m_rotation = m_blockRotation;
  r->m_scale = m_blockScale;
}

ErrorStatus QyDbDimensionImp::Rebuild(QyDbDatabase* database, bool force) {
  // The block of an ordinate dimension is the one the drawing gave it.
  if (m_owner->isA() == QyDbOrdinateDimension::desc()) {
    m_needsRebuild = false;
    return Qycore::eOk;
  }
  if (!force && !m_needsRebuild) return Qycore::eOk;
  m_needsRebuild = false;
  if (m_dimStyle.isNull()) {
    if (!ArxData::Get().draging) return Qycore::eNotApplicable;
    m_dimStyle = DragStyle(m_owner->database());
  }
  QyDbDatabase* chosen = database;
  if (database != nullptr && m_privateDatabase != nullptr) {
    m_blockId = QyDbObjectId();
    delete m_privateDatabase;
    m_privateDatabase = nullptr;
  }
  if (database == nullptr) {
    if (m_privateDatabase == nullptr) {
      m_blockId = QyDbObjectId();
      m_privateDatabase = new QyDbDatabase(true);
    }
    chosen = m_privateDatabase;
  }
  // A block that came with an explode is still drawn by the dimension it was copied from.
  if (m_blockShared) {
    m_blockId = QyDbObjectId();
    m_blockShared = false;
  }
  if (m_blockId.isNull()) {
    QyDbSymbolTable* table = nullptr;
    if (chosen->getBlockTable(table, QyDb::kForWrite) != Qycore::eOk || table == nullptr)
      return Qycore::eNotApplicable;
    auto* block = new QyDbBlockTableRecord();
    QyDbObjectId id;
    const ErrorStatus added = table->add(id, block);
    table->close();
    if (added != Qycore::eOk) {
      delete block;
      return Qycore::eNotApplicable;
    }
    m_blockId = id;
    block->close();
  } else {
    std::vector<QyDbObjectId> ids;
    {
      QyDbObjectPointer<QyDbBlockTableRecord> block(m_blockId, QyDb::kForWrite);
      if (block.openStatus() != Qycore::eOk) return Qycore::eNotApplicable;
      QyDbBlockTableRecordIterator* walk = nullptr;
      block->newIterator(walk, true, true);
      for (; walk != nullptr && !walk->done(); walk->step(true, true)) {
        QyDbObjectId id;
        if (walk->getEntityId(id) == Qycore::eOk) ids.push_back(id);
      }
      delete walk;
    }
    for (const QyDbObjectId& id : ids) {
      QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
      if (entity.openStatus() == Qycore::eOk) entity->clear();
    }
  }
  // The placement is reset only once the build really starts, so that a refused rebuild
  // leaves the block where it was.
  m_blockPosition = QyGePoint3d(0, 0, 0);
  m_blockRotation = 0.0;
  m_blockScale = QyGeScale3d(1, 1, 1);
  CSetCommandStackAddNewObjectOption notRecorded;
  // A build that did not finish leaves a block that may lack its arrow blocks, so the pending
  // arrow names keep waiting.
  if (KvDimensionBuilder::InUse().FillBlock(m_blockId, chosen, m_owner) != KvRb::kNormal)
    return Qycore::eNotApplicable;
  return Qycore::eOk;
}

// --- Construction ---
QyDbDimension::QyDbDimension() : m_dimImp(new QyDbDimensionImp(this)) {}

QyDbDimension::~QyDbDimension() { delete m_dimImp; }

QyRxObject* QyDbDimension::clone() const {
  QyRxObject* made = QyDbEntity::clone();
  // The copy filer carries no block: a copy without one must still be built at its first draw.
  if (QyDbDimension* copy = QyDbDimension::cast(made)) {
    if (!copy->m_dimImp->m_blockId.isNull()) copy->m_dimImp->m_needsRebuild = false;
  }
  return made;
}

ErrorStatus QyDbDimension::deepClone(QyDbObject* owner, QyDbObject*& clone, QyDbIdMapping& mapping,
                                     bool isPrimary) const {
  const ErrorStatus status = QyDbEntity::deepClone(owner, clone, mapping, isPrimary);
  if (status != Qycore::eOk) return status;
  if (QyDbDimension* copy = QyDbDimension::cast(clone)) {
    if (!copy->m_dimImp->m_blockId.isNull()) copy->m_dimImp->m_needsRebuild = false;
  }
  return status;
}

void QyDbDimension::objectClose(const QyDbObject* object) {
  if (ArxData::Get().callReadOpt) m_dimImp->m_needsRebuild = false;
  QyDbEntity::objectClose(object);
}

void QyDbDimension::modified(const QyDbObject* object) {
  if (m_dimImp->m_autoUpdate) m_dimImp->m_needsRebuild = true;
  QyDbEntity::modified(object);
}

// --- Filing ---
ErrorStatus QyDbDimension::dwgOutFields(QyDbDwgFiler* filer) const {
  const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
  if (status != Qycore::eOk) return status;
  const QyDbDimensionImp& d = *m_dimImp;
  filer->writePoint3d(d.m_textPosition);
  filer->writeInt32(d.m_usingDefaultTextPosition ? 1 : 0);
  filer->writeDouble(d.m_elevation);
  filer->writeString(d.m_dimensionText.GetString());
  filer->writeDouble(d.m_textRotation);
  filer->writeHardPointerId(QyDbHardPointerId(d.m_dimStyle));
  filer->writeInt32(d.m_textAttachment);
  filer->writeInt32(d.m_lineSpacingStyle);
  filer->writeDouble(d.m_lineSpacingFactor);
  filer->writeDouble(d.m_horizontalRotation);
  // A copy starts without a block; deep clone and undo keep it, so that an undone dimension
  // finds its block again. A block in a private database means nothing to another object.
  QyDbObjectId block;
  const QyDb::FilerType type = filer->filerType();
  if (type == QyDb::kFileFiler || ((type == QyDb::kDeepCloneFiler || type == QyDb::kUndoFiler) &&
                                   d.m_privateDatabase == nullptr))
    block = d.m_blockId;
  filer->writeHardPointerId(QyDbHardPointerId(block));
  filer->writePoint3d(d.m_blockPosition);
  filer->writeDouble(d.m_blockRotation);
  filer->writeScale3d(d.m_blockScale);
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::dwgInFields(QyDbDwgFiler* filer) {
  const ErrorStatus status = QyDbEntity::dwgInFields(filer);
  if (status != Qycore::eOk) return status;
  QyDbDimensionImp& d = *m_dimImp;
  filer->readPoint3d(&d.m_textPosition);
  int32_t flag = 1;
  filer->readInt32(&flag);
  d.m_usingDefaultTextPosition = flag == 1;
  filer->readDouble(&d.m_elevation);
  Kv::ReadFilerText(filer, d.m_dimensionText, true);
  filer->readDouble(&d.m_textRotation);
  QyDbHardPointerId style;
  filer->readHardPointerId(&style);
  d.m_dimStyle = style;
  int32_t value = d.m_textAttachment;
  filer->readInt32(&value);
  d.m_textAttachment = static_cast<QyDbMText::AttachmentPoint>(value);
  value = d.m_lineSpacingStyle;
  filer->readInt32(&value);
  d.m_lineSpacingStyle = static_cast<QyDb::LineSpacingStyle>(value);
  filer->readDouble(&d.m_lineSpacingFactor);
  filer->readDouble(&d.m_horizontalRotation);
  QyDbHardPointerId block;
  filer->readHardPointerId(&block);
  if (filer->filerType() == QyDb::kFileFiler)
    d.m_blockId = block;
  else
    d.m_blockId = d.m_privateDatabase != nullptr ? QyDbObjectId() : QyDbObjectId(block);
  filer->readPoint3d(&d.m_blockPosition);
  filer->readDouble(&d.m_blockRotation);
  filer->readScale3d(&d.m_blockScale);
  return Qycore::eOk;
}

// --- Drawing, extents, transform, explode ---
bool QyDbDimension::worldDraw(QyGiWorldDraw* worldDraw) {
  return worldDrawEx(worldDraw, database());
}

bool QyDbDimension::worldDrawEx(QyGiWorldDraw* worldDraw, QyDbDatabase* db) {
  assertReadEnabled();
  QyDbDimensionImp& d = *m_dimImp;
  // A dimension that moved into a database needs its block there.
  if (db != nullptr && d.m_privateDatabase != nullptr) d.m_needsRebuild = true;
  if (d.m_needsRebuild) {
    d.Rebuild(db, false);
    d.m_needsRebuild = false;
  }
  if (d.m_blockId.isNull()) return true;
  QyGiWorldDrawImp* draw = QyGiWorldDrawImp::cast(worldDraw);
  QyGiSubEntityTraitsImp* traits = draw != nullptr ? draw->subEntityTraitsImp() : nullptr;
  std::optional<QyGiSubEntityTraitsImpNoTratisDatabase> noDatabase;
  if (db == nullptr && traits != nullptr) noDatabase.emplace(traits);
  QyDbBlockReference reference;
  d.SetUpReference(reference);
  if (db == nullptr) reference.referenceImp()->m_colorByBlock = true;
  // Points of a dimension block are drawn plainly, whatever the point variables say.
  int savedMode = 0;
  double savedSize = 0.0;
  if (traits != nullptr) {
    savedMode = traits->pointDisplayMode();
    savedSize = traits->pointSize();
    traits->SetPointDisplay(0, 0.0);
  }
  const bool drawn = reference.worldDraw(worldDraw);
  if (traits != nullptr) traits->SetPointDisplay(savedMode, savedSize);
  return drawn;
}

ErrorStatus QyDbDimension::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  QyDbDimensionImp& d = *m_dimImp;
  QyDbIdRecord* record = imp()->record();
  if (record != nullptr && record->has(KvIdFlag::kExtentsValid) &&
      d.m_cachedGeneration == QyDbBlockTableRecordImp::ContentsGeneration()) {
    QyGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    low.x = d.m_cachedExtents[0];
    low.y = d.m_cachedExtents[1];
    high.x = d.m_cachedExtents[2];
    high.y = d.m_cachedExtents[3];
    extents.set(low, high);
    return Qycore::eOk;
  }
  if (d.m_blockId.isNull()) return Qycore::eInvalidInput;
  QyDbBlockReference reference;
  d.SetUpReference(reference);
  const ErrorStatus status = reference.getGeomExtents(extents);
  if (status != Qycore::eOk) return status;
  d.m_cachedExtents[0] = extents.minPoint().x;
  d.m_cachedExtents[1] = extents.minPoint().y;
  d.m_cachedExtents[2] = extents.maxPoint().x;
  d.m_cachedExtents[3] = extents.maxPoint().y;
  d.m_cachedGeneration = QyDbBlockTableRecordImp::ContentsGeneration();
  if (record != nullptr) record->flags |= KvIdFlag::kExtentsValid;
  return Qycore::eOk;
}

void QyDbDimension::BaseTransform(const QyGeMatrix3d& transform) {
  QyDbDimensionImp& d = *m_dimImp;
  QyGePoint3d origin(0, 0, 0), probe(10, 0, 0);
  origin.transformBy(transform);
  probe.transformBy(transform);
  const QyGeVector3d v = probe - origin;
  d.m_blockPosition.transformBy(transform);
  d.m_blockRotation += v.angleTo(QyGeVector3d(1, 0, 0), QyGeVector3d(0, 0, -1));
  const double factor = v.length() / 10.0;
  d.m_blockScale.sx *= factor;
  d.m_blockScale.sy *= factor;
  d.m_blockScale.sz *= factor;
  d.m_needsRebuild = false;
  d.m_textPosition.transformBy(transform);
}

void QyDbDimension::TransformTextAndMark(const QyGeMatrix3d& transform) {
  if (ArxData::Get().dimTransformByBrowseAssertDisabled) return;
  m_dimImp->m_textPosition.transformBy(transform);
  m_dimImp->m_needsRebuild = true;
}

ErrorStatus QyDbDimension::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  if (!ArxData::Get().dimTransformByBrowseAssertDisabled) BaseTransform(transform);
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  if (database() == nullptr || m_dimImp->m_blockId.isNull()) return Qycore::eOk;
  QyDbBlockReference reference;
  m_dimImp->SetUpReference(reference);
  return reference.explode(entitySet);
}

bool QyDbDimension::IsMoveText() const {
  assertReadEnabled();
  QyDbObjectPointer<QyDbDimStyleTableRecord> style(m_dimImp->m_dimStyle, QyDb::kForRead);
  if (style.openStatus() != Qycore::eOk) return false;
  return style->GetDimVarInt(279) != 0;
}

ErrorStatus QyDbDimension::recomputeDimBlock(bool force) {
  AssertWrite(ChangeKind::kGraphics);
  const ErrorStatus status = m_dimImp->Rebuild(database(), force);
  if (status != Qycore::eOk) return status;
  // Arrowhead blocks the builder has just made turn their pending names into ids.
  for (int which = 0; which < 4; ++which) {
    const CString pending = m_dimImp->m_pendingBlocks[which];
    if (!pending.IsEmpty()) m_dimImp->SetArrowByName(which, pending.GetString());
  }
  m_dimImp->m_needsRebuild = false;
  return Qycore::eOk;
}

// --- The shared fields ---
#define KV_DIM_FIELD(Type, getter, setter, field) \
  Type QyDbDimension::getter() const {            \
    assertReadEnabled();                          \
    return m_dimImp->field;                       \
  }                                               \
  ErrorStatus QyDbDimension::setter(Type value) { \
    AssertWrite(ChangeKind::kGraphics);           \
    m_dimImp->field = value;                      \
    return Qycore::eOk;                           \
  }
KV_DIM_FIELD(double, elevation, setElevation, m_elevation)
KV_DIM_FIELD(double, textRotation, setTextRotation, m_textRotation)
KV_DIM_FIELD(QyDbMText::AttachmentPoint, textAttachment, setTextAttachment, m_textAttachment)
KV_DIM_FIELD(QyDb::LineSpacingStyle, textLineSpacingStyle, setTextLineSpacingStyle,
             m_lineSpacingStyle)
KV_DIM_FIELD(double, textLineSpacingFactor, setTextLineSpacingFactor, m_lineSpacingFactor)
KV_DIM_FIELD(double, horizontalRotation, setHorizontalRotation, m_horizontalRotation)
#undef KV_DIM_FIELD

QyGePoint3d QyDbDimension::textPosition() const {
  assertReadEnabled();
  return m_dimImp->m_textPosition;
}

ErrorStatus QyDbDimension::setTextPosition(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_textPosition = point;
  return Qycore::eOk;
}

bool QyDbDimension::isUsingDefaultTextPosition() const {
  assertReadEnabled();
  return m_dimImp->m_usingDefaultTextPosition;
}

ErrorStatus QyDbDimension::useSetTextPosition() {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_usingDefaultTextPosition = false;
  return Qycore::eOk;
}

ErrorStatus QyDbDimension::useDefaultTextPosition() {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_usingDefaultTextPosition = true;
  return Qycore::eOk;
}

CString QyDbDimension::dimensionText() const {
  assertReadEnabled();
  return m_dimImp->m_dimensionText;
}

ErrorStatus QyDbDimension::setDimensionText(const TCHAR* text) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_dimensionText = text != nullptr ? text : _T("");
  return Qycore::eOk;
}

QyDbObjectId QyDbDimension::dimensionStyle() const {
  assertReadEnabled();
  return m_dimImp->m_dimStyle;
}

ErrorStatus QyDbDimension::setDimensionStyle(const QyDbObjectId& style) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_dimStyle = style;
  return Qycore::eOk;
}

QyDbObjectId QyDbDimension::dimBlockId() const {
  assertReadEnabled();
  return m_dimImp->m_blockId;
}

void QyDbDimension::setDimBlockId(const QyDbObjectId& id) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_blockId = id;
}

QyGePoint3d QyDbDimension::dimBlockPosition() const {
  assertReadEnabled();
  return m_dimImp->m_blockPosition;
}

void QyDbDimension::setDimBlockPosition(const QyGePoint3d& point) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_blockPosition = point;
}

double QyDbDimension::dimBlockRotation() const {
  assertReadEnabled();
  return m_dimImp->m_blockRotation;
}

void QyDbDimension::setDimBlockRotation(double rotation) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_blockRotation = rotation;
}

QyGeScale3d QyDbDimension::dimBlockScale() const {
  assertReadEnabled();
  return m_dimImp->m_blockScale;
}

void QyDbDimension::setDimBlockScale(const QyGeScale3d& scale) {
  AssertWrite(ChangeKind::kGraphics);
  m_dimImp->m_blockScale = scale;
}

QyDbDimensionImpTempDisabledAutoUpDimBlock::QyDbDimensionImpTempDisabledAutoUpDimBlock(
    QyDbDimension* dimension)
    : m_dimension(dimension), m_saved(dimension->dimensionImp()->m_autoUpdate) {
  dimension->dimensionImp()->m_autoUpdate = false;
}

QyDbDimensionImpTempDisabledAutoUpDimBlock::~QyDbDimensionImpTempDisabledAutoUpDimBlock() {
  m_dimension->dimensionImp()->m_autoUpdate = m_saved;
}
