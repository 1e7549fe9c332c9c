#pragma once
// A plane: origin O, unit normal N and unit x axis X (y axis N x X). Plane coordinates
// (u, v, w) run along X, N x X and N from O. The world-to-plane transform is cached.
#include "geometry/curves/Affine.h"
#include "geometry/curves/Surface.h"

class CRealArray;

class CPlane : public CSurface {
 public:
  CPlane(const C3Point& origin, const C3Point& normal, const C3Point* xDirection = nullptr);
  CPlane(const C3Point& origin, const CRealArray& normal, const CRealArray* xDirection);
  // Through the origin, default x direction.
  explicit CPlane(const CRealArray& normal);
  CPlane(const CPlane& other);
  CPlane& operator=(const CPlane&) = delete;
  ~CPlane() override;

  CSurface* Clone() const override;
  int Kind() const override { return 0; }
  // Moves origin, normal and x axis (no renormalisation) and drops the cached frame.
  GeoStatus TransformBy(const CTransform& transform) override;
  GeoStatus TransformedCopy(const CTransform& transform, CSurface** out) const override;
  GeoStatus EvalPoint(double u, double v, C3Point* out) const override;
  GeoStatus ClosestPoint(const C3Point& p, C3Point* foot, double* u, double* v,
                         double* w) const override;
  bool LineDistance(const CLine& line, double* out) const override;
  GeoStatus ProjectAlong(const C3Point& p, const C3Point& d, C3Point* out,
                         bool planeCoords) const override;
  GeoStatus ProjectVectorAlong(const C3Point& v, const C3Point& d, C3Point* out,
                               bool planeCoords) const override;
  bool IsEqual(const CSurface& other) const override;
  // N . (O - p)
  double SignedDistance(const C3Point& p) const override;

  // Copies the world-to-plane transform into out (building and caching it first) and answers
  // out; null when the plane has no frame (a zero normal).
  CAffine* GetFrame(CAffine* out) const;
  // 0 the XY plane, 1 the YZ plane, 2 the ZX plane, 3 any other plane.
  int StandardKind() const;

  const C3Point& Origin() const { return m_origin; }
  const C3Point& Normal() const { return m_normal; }
  const C3Point& XAxis() const { return m_xAxis; }

  // The mirror image of q in the plane: q - 2 ((q - O) . N) N (PlaneExtra.cpp).
  C3Point Reflect(const C3Point& q) const;

 private:
  void Init(const C3Point& origin, const C3Point& normal, const C3Point* xDirection);
  // The cached world-to-plane transform, built when absent; null for a singular frame.
  const CAffine* Frame() const;

  C3Point m_origin;
  C3Point m_normal;
  C3Point m_xAxis;
  mutable CAffine* m_frame = nullptr;
};
