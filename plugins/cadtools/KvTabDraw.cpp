#include "plugins/cadtools/KvTabDraw.h"

#include "cadapi/runtime/QyDbEntity.h"
#include "cadapi/runtime/QyDbObjectPointer.h"
#include "drawcore/control/KvDraw.h"
#include "plugins/cadtools/CCompareDialog.h"

KvTabDraw::KvTabDraw(COcxDlg* control) : CKvDrawDynamicDrawObject(control), m_control(control) {}

KvTabDraw::~KvTabDraw() = default;

KvTabDraw::Corners KvTabDraw::entityCorners() const {
  Corners corners{QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0),
                  QyGePoint3d(0, 0, 0)};
  if (m_entity.isNull()) return corners;
  QyDbObjectPointer<QyDbEntity> entity(m_entity, QyDb::kForRead);
  if (entity.openStatus() != Qycore::eOk) return corners;
  QyDbExtents extents;
  if (entity->getGeomExtents(extents) != Qycore::eOk) return corners;
  const QyGePoint3d low = extents.minPoint();
  const QyGePoint3d high = extents.maxPoint();
  corners[0] = QyGePoint3d(low.x, high.y, 0);
  corners[1] = low;
  corners[2] = high;
  corners[3] = QyGePoint3d(high.x, low.y, 0);
  return corners;
}

bool KvTabDraw::PanelShownFor(COcxDlg* control) {
  if (control == nullptr) return false;
  if (COcxDlg* parent = KvDraw::getParentKvDraw(control)) control = parent;
  return KvDraw::IsShowDockbarDialog(RUNTIME_CLASS(CCompareDialog), control) != 0;
}
