#pragma once
// The abstract surface of the curve library. The plane (Plane.h) is the only kind; the
// defaults answer "not available".
#include "geometry/curves/GeoObject.h"
#include "geometry/curves/GeoPoint.h"

class CLine;
class CTransform;

class CSurface : public CGeoObject {
 public:
  CSurface() = default;
  ~CSurface() override = default;

  virtual CSurface* Clone() const = 0;
  virtual int Kind() const = 0;
  virtual GeoStatus TransformBy(const CTransform& transform);
  // A transformed copy to *out (null on failure).
  virtual GeoStatus TransformedCopy(const CTransform& transform, CSurface** out) const;
  virtual GeoStatus EvalPoint(double u, double v, C3Point* out) const;
  // The foot of p and its surface coordinates (u, v) and height w.
  virtual GeoStatus ClosestPoint(const C3Point& p, C3Point* foot, double* u, double* v,
                                 double* w) const;
  // Distance from a straight curve's start point to the surface along the curve's direction.
  virtual bool LineDistance(const CLine& line, double* out) const;
  // Where the line through p along d meets the surface, in world or surface coordinates.
  virtual GeoStatus ProjectAlong(const C3Point& p, const C3Point& d, C3Point* out,
                                 bool planeCoords) const;
  virtual GeoStatus ProjectVectorAlong(const C3Point& v, const C3Point& d, C3Point* out,
                                       bool planeCoords) const;
  virtual bool IsEqual(const CSurface& other) const;
  virtual double SignedDistance(const C3Point& p) const;
};
