#pragma once
// Turns a boundary entity of the drawing into a path of the curve library, in the XY plane (z
// dropped, normals not consulted). Only lines, arcs, lightweight polylines, circles, ellipses and
// splines are converted, and only objects of exactly those classes.
#include <cstdint>

class CGeoObjectArray;
class QyDbObjectId;

class XXXCDWGToGeo {
 public:
  XXXCDWGToGeo() = default;
  virtual ~XXXCDWGToGeo();

  // Opens the entity for reading and appends at most one CPath to paths (which owns it); the
  // entity is closed again. 0 success; -1 when the entity cannot be opened or is of no converted
  // class, or a spline has no control points; 2 out of memory; 2100 a polyline with fewer than
  // two vertices or a spline definition the curve library refuses; other curve-library statuses
  // otherwise. Nothing is appended on failure.
  virtual int32_t Convert(const QyDbObjectId& id, CGeoObjectArray& paths);
};
