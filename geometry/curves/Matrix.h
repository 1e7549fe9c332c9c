#pragma once
// A plain dense matrix of doubles, stored row by row (the knot-refinement matrix of splines).
#include "geometry/curves/GeoObject.h"

class CMatrix : public CGeoObject {
 public:
  CMatrix(int rows, int columns, double fill);
  ~CMatrix() override;
  CMatrix(const CMatrix&) = delete;
  CMatrix& operator=(const CMatrix&) = delete;

  int Rows() const { return m_rows; }
  int Columns() const { return m_columns; }
  double& At(int row, int column) { return m_values[static_cast<long>(row) * m_columns + column]; }
  double At(int row, int column) const {
    return m_values[static_cast<long>(row) * m_columns + column];
  }
  double* Values() { return m_values; }

 private:
  int m_columns = 0;
  int m_rows = 0;
  double* m_values = nullptr;
};
