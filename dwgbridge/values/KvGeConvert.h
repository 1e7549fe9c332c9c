#pragma once
// Points and vectors between the kit's geometry types and the CAD API's: the same three (or
// two) coordinates. The kit keeps the points of a planar entity (circles, arcs, texts,
// references, solids) in the entity's object system, as drawing files do; the CAD API keeps
// them in the world.
#include "cadapi/draw/KvOcs.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "geometry/kit/OdGePoint2d.h"
#include "geometry/kit/OdGePoint3d.h"

namespace KvGe {

inline QyGePoint3d ToQy(const OdGePoint3d& p) { return QyGePoint3d(p.x, p.y, p.z); }
inline QyGeVector3d ToQy(const OdGeVector3d& v) { return QyGeVector3d(v.x, v.y, v.z); }
inline QyGePoint2d ToQy(const OdGePoint2d& p) { return QyGePoint2d(p.x, p.y); }
inline OdGePoint3d ToOd(const QyGePoint3d& p) { return OdGePoint3d(p.x, p.y, p.z); }
inline OdGeVector3d ToOd(const QyGeVector3d& v) { return OdGeVector3d(v.x, v.y, v.z); }
inline OdGePoint2d ToOd(const QyGePoint2d& p) { return OdGePoint2d(p.x, p.y); }

// A kit point of the normal's object system in the world, and a world point back.
inline QyGePoint3d ToQyWorld(const OdGePoint3d& p, const OdGeVector3d& normal) {
  return KvOcs::PointToWorld(ToQy(p), ToQy(normal));
}
inline OdGePoint3d ToOdObject(const QyGePoint3d& p, const QyGeVector3d& normal) {
  return ToOd(KvOcs::PointToObject(p, normal));
}

}  // namespace KvGe
