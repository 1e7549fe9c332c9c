#include "geometry/api/QyGePlane.h"

// The desktop plane is an entity: it is defined with the 3d entities (QyGeEntity3d.cpp).
#ifdef KV_SERVER_FAMILY
#include "base/core/KvNumeric.h"

const QyGePlane QyGePlane::kXYPlane(1.0, 1.0, 0.0, 0.0);
const QyGePlane QyGePlane::kYZPlane(0.0, 1.0, 1.0, 0.0);
const QyGePlane QyGePlane::kZXPlane(1.0, 0.0, 1.0, 0.0);

bool QyGePlane::operator==(const QyGePlane& o) const {
  const double e = KvBase::kDblEpsilon;
  return KvT::IsEqual(a, o.a, e) && KvT::IsEqual(b, o.b, e) && KvT::IsEqual(c, o.c, e) &&
         KvT::IsEqual(d, o.d, e);
}
#endif  // KV_SERVER_FAMILY
