#pragma once
// Conversions between the value types of the API and those of the geometry kit (used inside
// the 2d curve classes only).
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector2d.h"
#include "geometry/kit/OdGeMatrix2d.h"
#include "geometry/kit/OdGePoint2d.h"

namespace QyGeKitValues {

inline OdGePoint2d Kit(const QyGePoint2d& p) { return OdGePoint2d(p.x, p.y); }
inline OdGePoint2d Kit(const QyGePoint3d& p) { return OdGePoint2d(p.x, p.y); }
inline OdGeVector2d Kit(const QyGeVector2d& v) { return OdGeVector2d(v.x, v.y); }
inline QyGePoint2d Api(const OdGePoint2d& p) { return QyGePoint2d(p.x, p.y); }
inline QyGeVector2d Api(const OdGeVector2d& v) { return QyGeVector2d(v.x, v.y); }

inline OdGeMatrix2d Kit(const QyGeMatrix2d& m) {
  OdGeMatrix2d k;
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) k(i, j) = m(i, j);
  return k;
}

}  // namespace QyGeKitValues
