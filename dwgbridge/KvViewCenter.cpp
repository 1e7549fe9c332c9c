#include "dwgbridge/KvViewCenter.h"

QyGePoint2d ConvertViewCenterDcs(const QyGePoint2d& center, const QyGeVector3d&, double,
                                 const QyGePoint3d&, double) {
  return center;
}
