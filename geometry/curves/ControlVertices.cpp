/*
 * Owns an array of separately allocated vertices and forms new ones as linear combinations of
 * them. Each vertex is created through its concrete class, so the dimension travels with the
 * object, and ownership moves between arrays by handing over the pointer and emptying the source.
 */
#include "geometry/curves/ControlVertices.h"

#include <cmath>

#include "geometry/curves/Matrix.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

namespace {

// Any dimension but 3 yields a four-component vertex.
CVertex* MakeVertex(int32_t dimension) {
  if (dimension == 3) return new C3Vertex();
  return new C4Vertex();
}

}  // namespace

CControlVertices::CControlVertices(CControlVertices& other, bool take) {
  if (take) {
    TakeFrom(other);
    return;
  }
  if (other.m_count <= 0) return;
  m_vertices = new CVertex*[other.m_count];
  m_count = other.m_count;
  for (int32_t i = 0; i < m_count; ++i) {
    // The new vertex takes the source's dimension before Assign, so a weight has a place to go.
    m_vertices[i] = MakeVertex(other.m_vertices[i]->Dimension());
    m_vertices[i]->Assign(*other.m_vertices[i]);
  }
}

CControlVertices::CControlVertices(const CPointArray& points, const CRealArray* weights) {
  const int32_t n = points.Count();
  if (n <= 0) return;
  m_vertices = new CVertex*[n];
  m_count = n;
  for (int32_t i = 0; i < n; ++i) {
    const C3Point& p = points.Data()[i];
    if (weights != nullptr)
      m_vertices[i] = new C4Vertex(p, i < weights->Count() ? weights->GetAt(i) : 1.0);
    else
      m_vertices[i] = new C3Vertex(p);
  }
}

CControlVertices::CControlVertices(int32_t n, int32_t dimension) {
  if (n <= 0) return;
  m_vertices = new CVertex*[n];
  m_count = n;
  for (int32_t i = 0; i < n; ++i) m_vertices[i] = MakeVertex(dimension == 3 ? 3 : 4);
}

CControlVertices::~CControlVertices() { Clear(); }

void CControlVertices::Clear() {
  for (int32_t i = 0; i < m_count; ++i) delete m_vertices[i];
  delete[] m_vertices;
  m_vertices = nullptr;
  m_count = 0;
}

void CControlVertices::TakeFrom(CControlVertices& other) {
  // Without this test, taking from itself would delete the vertices and then keep nothing.
  if (&other == this) return;
  Clear();
  m_vertices = other.m_vertices;
  m_count = other.m_count;
  other.m_vertices = nullptr;
  other.m_count = 0;
}

void CControlVertices::Combine(const CMatrix& matrix, CControlVertices& out) const {
  const int32_t rows = matrix.Rows();
  const int32_t q = matrix.Columns();
  const int32_t dim = Dimension();
  // The sums go to a local array, so out may be this same object: the inputs stay intact until the
  // last row is done.
  CControlVertices result(rows, dim);
  for (int32_t i = 0; i < rows; ++i) {
    CVertex& v = result.Vertex(i);
    for (int32_t c = 0; c < v.Dimension(); ++c) v[c] = 0.0;
    if (m_count <= 0) continue;
    const double fv = matrix.At(i, 0);
    // The first column holds an index as a double. The bound keeps the conversion within the int32
    // range; a larger value or a NaN counts as 0.
    const int32_t f = std::fabs(fv) < 2e9 ? static_cast<int32_t>(fv) : 0;
    for (int32_t j = 1; j < q; ++j) {
      // The remainder of a negative number is negative in C++: with 5 vertices, f = -1 and j = 1
      // give -1, which becomes 4.
      int32_t k = (f + j - 1) % m_count;
      if (k < 0) k += m_count;
      const double coef = matrix.At(i, j);
      const CVertex& in = *m_vertices[k];
      for (int32_t c = 0; c < v.Dimension() && c < in.Dimension(); ++c) v[c] += coef * in[c];
    }
  }
  out.TakeFrom(result);
}
