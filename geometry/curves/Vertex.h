#pragma once
// Control vertices of three or four coordinates (x, y, z and a weight) that carry control
// points through knot refinement. A C4Vertex made from a point and a weight holds the point
// unchanged: the coordinates are not multiplied by the weight.
#include <cstdint>

#include "geometry/curves/GeoPoint.h"

class CVertex {
 public:
  // dimension values, all 0.
  explicit CVertex(int32_t dimension);
  CVertex(const CVertex& other);
  virtual ~CVertex();
  CVertex& operator=(const CVertex&) = delete;

  int32_t Dimension() const { return m_dimension; }
  double& operator[](int32_t i) { return m_values[i]; }
  double operator[](int32_t i) const { return m_values[i]; }
  const double* Values() const { return m_values; }

  // Takes the other vertex's values (and dimension).
  void Assign(const CVertex& other);
  // A new vertex with every value times f, owned by the caller.
  CVertex* Scaled(double f) const;

 protected:
  double* m_values = nullptr;
  int32_t m_dimension = 0;
};

class C3Vertex : public CVertex {
 public:
  C3Vertex() : CVertex(3) {}
  C3Vertex(double x, double y, double z);
  explicit C3Vertex(const C3Point& p) : C3Vertex(p.x, p.y, p.z) {}
};

class C4Vertex : public CVertex {
 public:
  C4Vertex() : CVertex(4) {}
  C4Vertex(const C3Point& p, double weight);
};
