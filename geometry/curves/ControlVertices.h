#pragma once
// An array of control vertices of one dimension (3, or 4 with the weight).
#include <cstdint>

#include "geometry/curves/Vertex.h"

class CMatrix;
class CPointArray;
class CRealArray;

class CControlVertices {
 public:
  CControlVertices() = default;
  // take: the vertices of the other array move here and it becomes empty; otherwise they are
  // copied one by one.
  CControlVertices(CControlVertices& other, bool take);
  // One C4Vertex (point i, weight i) per point with weights (a missing weight counts as 1),
  // one C3Vertex per point without.
  CControlVertices(const CPointArray& points, const CRealArray* weights);
  // n vertices of dimension 3 when dimension is 3, otherwise of dimension 4.
  CControlVertices(int32_t n, int32_t dimension);
  ~CControlVertices();
  CControlVertices(const CControlVertices&) = delete;
  CControlVertices& operator=(const CControlVertices&) = delete;

  int32_t Count() const { return m_count; }
  int32_t Dimension() const { return m_count > 0 ? m_vertices[0]->Dimension() : 0; }
  CVertex& Vertex(int32_t i) { return *m_vertices[i]; }
  const CVertex& Vertex(int32_t i) const { return *m_vertices[i]; }

  // Output vertex i = sum over j = 1 .. q-1 of matrix(i, j) times input vertex f + j - 1,
  // f = matrix(i, 0) (input indices wrap). The output array takes the result.
  void Combine(const CMatrix& matrix, CControlVertices& out) const;

 private:
  void Clear();
  void TakeFrom(CControlVertices& other);

  CVertex** m_vertices = nullptr;
  int32_t m_count = 0;
};
