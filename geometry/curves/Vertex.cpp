/*
 * Each vertex owns a heap array of doubles, null for dimension zero. Copies get an array of their
 * own, so destroying one vertex leaves the others intact. The sized constructor clamps a negative
 * dimension to 0, and the other constructors build on it.
 */
#include "geometry/curves/Vertex.h"

#include <algorithm>

CVertex::CVertex(int32_t dimension) : m_dimension(dimension > 0 ? dimension : 0) {
  if (m_dimension > 0) m_values = new double[m_dimension]();
}

CVertex::CVertex(const CVertex& other) : CVertex(other.m_dimension) {
  std::copy(other.m_values, other.m_values + m_dimension, m_values);
}

CVertex::~CVertex() { delete[] m_values; }

void CVertex::Assign(const CVertex& other) {
  if (this == &other) return;
  // With equal dimensions the array is reused and pointers from Values() stay valid; otherwise
  // they dangle after this call.
  if (other.m_dimension != m_dimension) {
    delete[] m_values;
    m_values = other.m_dimension > 0 ? new double[other.m_dimension] : nullptr;
    m_dimension = other.m_dimension;
  }
  std::copy(other.m_values, other.m_values + m_dimension, m_values);
}

CVertex* CVertex::Scaled(double f) const {
  CVertex* v = new CVertex(m_dimension);
  for (int32_t i = 0; i < m_dimension; ++i) v->m_values[i] = m_values[i] * f;
  return v;
}

C3Vertex::C3Vertex(double x, double y, double z) : CVertex(3) {
  m_values[0] = x;
  m_values[1] = y;
  m_values[2] = z;
}

C4Vertex::C4Vertex(const C3Point& p, double weight) : CVertex(4) {
  m_values[0] = p.x;
  m_values[1] = p.y;
  m_values[2] = p.z;
  m_values[3] = weight;
}
