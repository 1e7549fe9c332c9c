// The reflection in a plane that the server geometry asks of planes.
#include "geometry/curves/Plane.h"
#include "geometry/curves/Vector.h"

C3Point CPlane::Reflect(const C3Point& q) const {
  return q - m_normal * (2.0 * CVector::Dot(q - m_origin, m_normal));
}
