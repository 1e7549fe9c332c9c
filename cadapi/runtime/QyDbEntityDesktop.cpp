// The entity protocol's members that only the desktop family declares.
#include "cadapi/runtime/QyDbEntity.h"

using Qycore::ErrorStatus;

QyDbGridPointData* QyDbEntity::getGripPointData(int) { return nullptr; }
ErrorStatus QyDbEntity::getGripPointExSnap(int, QyArray<QyGeVector3d>&) { return Qycore::eOk; }

ErrorStatus QyDbEntity::delXData(const TCHAR* application) {
  AssertWrite(ChangeKind::kGraphics);
  return m_entityImp->delXData(application);
}
void QyDbEntity::saveAs(QyGiWorldDraw*, QyDb::SaveType) {}
bool QyDbEntity::isSelect(const QyGePoint3d&) const { return false; }
void QyDbEntity::recordGraphicsModified(bool) {}
ErrorStatus QyDbEntity::transformByBlockExplode(const QyDbEntity*,
                                                const QyGeMatrix3d& blockTransform, double) {
  return transformBy(blockTransform);
}
