#pragma once
// The object coordinate system of a normal, by the arbitrary-axis rule of drawing files: the
// object X axis is world Y (when the normal lies within 1/64 of the Z axis in x and y) or world
// Z crossed with the normal, the object Y axis completes the right-handed system, the object Z
// axis is the unit normal. Entities that keep their geometry in their plane are placed in the
// world through it.
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

class KvOcs {
 public:
  // The object-to-world matrix of the normal; the identity for a normal of no length.
  static QyGeMatrix3d ToWorld(const QyGeVector3d& normal);
  // A point of the normal's object system in the world, and back.
  static QyGePoint3d PointToWorld(const QyGePoint3d& point, const QyGeVector3d& normal);
  static QyGePoint3d PointToObject(const QyGePoint3d& point, const QyGeVector3d& normal);
  // The normal is the Z axis (x and y within 1e-6 of 0, z within 1e-6 of 1): the object system
  // is the world's.
  static bool IsWorld(const QyGeVector3d& normal);
  // The normal is parallel to the Z axis either way: the object plane, seen from +Z, keeps its
  // shapes (circles stay circles), at most mirrored.
  static bool IsUpright(const QyGeVector3d& normal);
};
