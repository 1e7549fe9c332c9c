#pragma once
// A tessellation sink that computes the tight extents of a NURBS curve: every received point
// widens the box, and where the curve turns in x or y between two steps the extremum is found
// exactly (a zero of the derivative along that axis) and added too.
#include "geometry/curves/Cache.h"

class CAffine;
class CExtents;
class CNURBS;
class CTransform;

class CNURBSExtentsCache : public CCache {
 public:
  // The transform is the tessellation's (may be null); the extents are the caller's and filled.
  CNURBSExtentsCache(const CNURBS* curve, const CTransform* transform, CExtents* extents);
  ~CNURBSExtentsCache() override = default;

  GeoStatus AddPoint(const C3Point& point, double t) override;
  // Every point is wanted.
  bool SkipsFirstPoint() const override { return false; }

 private:
  // Refines the extremum along the direction near t.
  void Refine(const C3Point& direction, double t);

  const CNURBS* m_curve;
  C3Point m_directionA{1.0, 0.0, 0.0};
  C3Point m_directionB{0.0, 1.0, 0.0};
  const CTransform* m_transform;
  CExtents* m_extents;
  double m_lastX = 0.0;
  double m_lastDx = 0.0;
  double m_lastY = 0.0;
  double m_lastDy = 0.0;
};
