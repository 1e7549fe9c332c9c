#pragma once
// The sink that curve tessellation pushes its points into, each with its parameter. The
// extents, hit-test and sample-list sinks derive from it.
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CCache : public CGeoObject {
 public:
  CCache() = default;
  ~CCache() override = default;

  // A ray from a line tessellation: sends the point where it leaves the 16-bit coordinate box
  // (-32768..32767 on x and y) to AddPoint with parameter 0.
  virtual GeoStatus AddFarPoint(const C3Point& origin, const C3Point& direction);
  // A non-zero answer stops the tessellation and is passed up.
  virtual GeoStatus AddPoint(const C3Point& point, double t);
  // AddPoint with parameter 0.
  virtual GeoStatus AddPlainPoint(const C3Point& point);
  // True: the sink continues a previous piece, so the tessellators leave out the first point
  // of a piece.
  virtual bool SkipsFirstPoint() const;
};
