#include "drawcore/analysis/KvCompareFlagEntity.h"

#include <cmath>
#include <memory>

#include "cadapi/runtime/QyDbDwgFiler.h"
#include "cadapi/text/QyDbBlockReference.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGeVector3d.h"

using Qycore::ErrorStatus;

namespace {
// The version filed ahead of the flag's own fields.
constexpr int kFiledVersion = 1;
}  // namespace

// The start-up registers the class (with Create) under the class's name, which desc() finds.
QYRX_DEFINE_MEMBERS_EXCEPT_INIT(KvCompareFlagEntity)

void KvCompareFlagEntity::rxInit(LPCTSTR, short, LPCTSTR) {}

KvCompareFlagEntity::KvCompareFlagEntity() = default;
KvCompareFlagEntity::~KvCompareFlagEntity() = default;

QyRxObject* KvCompareFlagEntity::Create() { return new KvCompareFlagEntity(); }

QyDbBlockReference* KvCompareFlagEntity::MakeReference() const {
  auto* reference = new QyDbBlockReference();
  reference->setPosition(m_position);
  reference->setScaleFactors(m_scale);
  reference->setRotation(m_rotation);
  reference->setBlockTableRecord(m_flagBlock);
  return reference;
}

bool KvCompareFlagEntity::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  if (m_flagBlock.isNull()) return true;
  std::unique_ptr<QyDbBlockReference> reference(MakeReference());
  return reference->worldDraw(worldDraw);
}

ErrorStatus KvCompareFlagEntity::getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>&,
                                               QyArray<int>&) const {
  assertReadEnabled();
  points.append(m_position);
  return Qycore::eOk;
}

ErrorStatus KvCompareFlagEntity::moveGripPointsAt(const QyArray<int>&, const QyGeVector3d& offset) {
  assertWriteEnabled(true, true, true);
  m_position += offset;
  return Qycore::eOk;
}

ErrorStatus KvCompareFlagEntity::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  entitySet.append(MakeReference());
  return Qycore::eOk;
}

ErrorStatus KvCompareFlagEntity::getOsnapPoints(QyDb::OsnapMode, int, const QyGePoint3d&,
                                                const QyGePoint3d&, const QyGeMatrix3d&,
                                                QyArray<QyGePoint3d>&, QyArray<int>&) const {
  assertReadEnabled();
  return Qycore::eOk;
}

ErrorStatus KvCompareFlagEntity::transformBy(const QyGeMatrix3d& transform) {
  assertWriteEnabled(true, true, true);
  QyGeVector3d axis = QyGeVector3d(1, 0, 0).rotateBy(m_rotation, QyGeVector3d(0, 0, 1));
  axis.transformBy(transform);
  const double factor = axis.length();
  if (!(factor > 0.0) || !std::isfinite(factor)) return Qycore::eInvalidInput;
  m_position.transformBy(transform);
  QyGePoint3d low = m_extentsMinimum, high = m_extentsMaximum;
  low.transformBy(transform);
  high.transformBy(transform);
  m_extentsMinimum.set(std::fmin(low.x, high.x), std::fmin(low.y, high.y),
                       std::fmin(low.z, high.z));
  m_extentsMaximum.set(std::fmax(low.x, high.x), std::fmax(low.y, high.y),
                       std::fmax(low.z, high.z));
  m_rotation = std::atan2(axis.y, axis.x);
  m_scale = m_scale * factor;
  return Qycore::eOk;
}

ErrorStatus KvCompareFlagEntity::dwgOutFields(QyDbDwgFiler* filer) const {
  assertReadEnabled();
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgOutFields(filer);
    if (status != Qycore::eOk) return status;
  }
  filer->writeInt(kFiledVersion);
  filer->writePoint3d(m_position);
  filer->writeHardPointerId(m_flagBlock);
  filer->writeScale3d(m_scale);
  filer->writeDouble(m_rotation);
  filer->writeHardPointerId(m_markedEntity);
  filer->writePoint3d(m_extentsMinimum);
  filer->writePoint3d(m_extentsMaximum);
  return filer->filerStatus();
}

ErrorStatus KvCompareFlagEntity::dwgInFields(QyDbDwgFiler* filer) {
  assertWriteEnabled(true, true, true);
  if (filer->filerType() != QyDb::kCustomEntityFiler) {
    const ErrorStatus status = QyDbEntity::dwgInFields(filer);
    if (status != Qycore::eOk) return status;
  }
  int version = 0;
  filer->readInt(&version);
  filer->readPoint3d(&m_position);
  filer->readHardPointerId(&m_flagBlock);
  filer->readScale3d(&m_scale);
  filer->readDouble(&m_rotation);
  filer->readHardPointerId(&m_markedEntity);
  filer->readPoint3d(&m_extentsMinimum);
  filer->readPoint3d(&m_extentsMaximum);
  return filer->filerStatus();
}

ErrorStatus KvCompareFlagEntity::setFlagBlock(QyDbObjectId id) {
  assertWriteEnabled(true, true, true);
  m_flagBlock = id;
  return Qycore::eOk;
}

void KvCompareFlagEntity::setPosition(const QyGePoint3d& position) {
  assertWriteEnabled(true, true, true);
  m_position = position;
}
void KvCompareFlagEntity::setScale(const QyGeScale3d& scale) {
  assertWriteEnabled(true, true, true);
  m_scale = scale;
}
void KvCompareFlagEntity::setRotation(double rotation) {
  assertWriteEnabled(true, true, true);
  m_rotation = rotation;
}
void KvCompareFlagEntity::setMarkedEntity(const QyDbObjectId& id) {
  assertWriteEnabled(true, true, true);
  m_markedEntity = id;
}
void KvCompareFlagEntity::setExtentsMinimum(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_extentsMinimum = point;
}
void KvCompareFlagEntity::setExtentsMaximum(const QyGePoint3d& point) {
  assertWriteEnabled(true, true, true);
  m_extentsMaximum = point;
}

QyGePoint3d KvCompareFlagEntity::position() const {
  assertReadEnabled();
  return m_position;
}
QyDbObjectId KvCompareFlagEntity::flagBlock() const {
  assertReadEnabled();
  return m_flagBlock;
}
QyGeScale3d KvCompareFlagEntity::scale() const {
  assertReadEnabled();
  return m_scale;
}
double KvCompareFlagEntity::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
QyDbObjectId KvCompareFlagEntity::markedEntity() const {
  assertReadEnabled();
  return m_markedEntity;
}
QyGePoint3d KvCompareFlagEntity::extentsMinimum() const {
  assertReadEnabled();
  return m_extentsMinimum;
}
QyGePoint3d KvCompareFlagEntity::extentsMaximum() const {
  assertReadEnabled();
  return m_extentsMaximum;
}
