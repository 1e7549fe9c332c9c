/*
 * Allocates and fills the storage; a non-positive row or column count leaves a 0 x 0 matrix with
 * null storage.
 */
#include "geometry/curves/Matrix.h"

CMatrix::CMatrix(int rows, int columns, double fill) {
  if (rows <= 0 || columns <= 0) return;
  m_rows = rows;
  m_columns = columns;
  const long n = static_cast<long>(rows) * columns;
  m_values = new double[n];
  for (long i = 0; i < n; ++i) m_values[i] = fill;
}

CMatrix::~CMatrix() { delete[] m_values; }
