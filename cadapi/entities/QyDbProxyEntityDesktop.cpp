// The proxy entity's members of the desktop family: the DWG class object handed back to the
// DWG module, the EntGet list, and the transform, explode, mirror and colour that reach every
// sub-entity.
#include "cadapi/entities/QyDbProxyEntity.h"

#include "cadapi/database/KvFileModules.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

// The pointer is cleared whether or not the module could be reached, so a second call finds null
// and does nothing.
void QyDbProxyEntityImp::ReleaseDwgClass() {
  if (m_dwgClass != nullptr && IOdbdNew2::AtuoLoadOdbd() && IOdbdNew2::Get() != nullptr)
    IOdbdNew2::Get()->ReleaseObject(m_dwgClass);
  m_dwgClass = nullptr;
}

void QyDbProxyEntityImp::setEntGet(resbuf* list) {
  // Setting the list already held must do nothing: the lines below would free it and then keep the
  // freed chain.
  if (list == m_entGet) return;
  qyutRelRb(m_entGet);
  m_entGet = list;
}

// The proxy has no geometry of its own to change, so the matrix goes to the sub-entities only.
ErrorStatus QyDbProxyEntity::transformBy(const QyGeMatrix3d& transform) {
  AssertWrite(ChangeKind::kGraphics);
  for (const QyDbObjectId& id : m_imp->ids()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->transformBy(transform);
  }
  return Qycore::eOk;
}

ErrorStatus QyDbProxyEntity::explode(QyArray<void*>& entitySet) const {
  assertReadEnabled();
  for (const QyDbObjectId& id : m_imp->ids()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForRead);
    if (entity.openStatus() != Qycore::eOk) continue;
    // The clone belongs to this method until it is appended; from then on the caller owns it. One
    // that is not an entity is deleted here.
    QyRxObject* copy = entity->clone();
    if (QyDbEntity* piece = QyDbEntity::cast(copy))
      entitySet.append(piece);
    else
      delete copy;
  }
  return Qycore::eOk;
}

// The write check comes first, so it is made even for coinciding points; transformBy then makes
// its own.
ErrorStatus QyDbProxyEntity::Mirror(QyGePoint3d p1, QyGePoint3d p2) {
  AssertWrite(ChangeKind::kGraphics);
  if (p1.isEqualTo(p2)) return Qycore::eInvalidInput;
  return transformBy(QyGeMatrix3d::mirroring(p1, p2));
}

ErrorStatus QyDbProxyEntity::setSubEntityColor(const QyCmColor& color) {
  AssertWrite(ChangeKind::kProperty);
  for (const QyDbObjectId& id : m_imp->ids()) {
    QyDbObjectPointer<QyDbEntity> entity(id, QyDb::kForWrite);
    if (entity.openStatus() == Qycore::eOk) entity->setColor(color);
  }
  return Qycore::eOk;
}

CString QyDbProxyEntity::OdOriginalDxfName() const {
  assertReadEnabled();
  return m_imp->OdOriginalDxfName();
}

void QyDbProxyEntity::GetEnttityIds(std::vector<QyDbObjectId>& ids) const {
  assertReadEnabled();
  // Unlike the implementation's list version, this one keeps what the vector already holds and
  // adds the ids behind it.
  ids.insert(ids.end(), m_imp->ids().begin(), m_imp->ids().end());
}

resbuf* QyDbProxyEntity::EntGet() const {
  assertReadEnabled();
  return m_imp->EntGet();
}
