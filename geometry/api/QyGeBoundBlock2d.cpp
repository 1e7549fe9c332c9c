#include "geometry/api/QyGeBoundBlock2d.h"

#include "geometry/api/QyGeEntity2dImp.h"
#include "geometry/kit/OdGeBoundBlock2d.h"

KV_KIT2D_BEGIN

QyGeBoundBlock2d::QyGeBoundBlock2d()
    : QyGeEntity2d(new QyGeEntity2dImp(QyGe::kBoundBlock2d, nullptr)) {}

QyGeBoundBlock2d::QyGeBoundBlock2d(void* kitBox)
    : QyGeEntity2d(
          new QyGeEntity2dImp(QyGe::kBoundBlock2d, static_cast<OdGeBoundBlock2d*>(kitBox))) {}

void QyGeBoundBlock2d::getMinMaxPoints(QyGePoint2d& min, QyGePoint2d& max) const {
  if (m_imp == nullptr || m_imp->Object() == nullptr) {
    min = max = QyGePoint2d::kOrigin;
    return;
  }
  const OdGeBoundBlock2d& box = m_imp->GetOdGeBoundBlock2d();
  min.set(box.minPoint().x, box.minPoint().y);
  max.set(box.maxPoint().x, box.maxPoint().y);
}

KV_KIT2D_END
