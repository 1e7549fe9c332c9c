#pragma once
// A full n x n matrix.
#include "geometry/curves/Real2DArray.h"
#include "geometry/curves/RealSqArray.h"
#include "geometry/curves/GeoPoint.h"

// A true division of a right-hand-side value by a pivot.
inline void DivideValue(double& v, double d) { v /= d; }
inline void DivideValue(C3Point& v, double d) {
  v.x /= d;
  v.y /= d;
  v.z /= d;
}

class CFullSqArray : public CRealSqArray, public CReal2DArray {
 public:
  // n x n zeros; *status 2 when memory fails.
  CFullSqArray(int32_t n, GeoStatus* status);
  ~CFullSqArray() override;

  int32_t Size() const override { return m_rows; }
  // Both indices wrapped.
  double& Element(int32_t i, int32_t j) override;
  GeoStatus Factorise() override;
  GeoStatus SolvePoints(CPointArray& rhs) override;
  GeoStatus SolveReals(CRealArray& rhs) override;

  // The solve on any vector-like values (doubles or points), assuming the factors are there.
  template <class T>
  void SolveFactorised(T* b) const;
};

template <class T>
void CFullSqArray::SolveFactorised(T* b) const {
  const int32_t n = m_rows;
  for (int32_t i = 0; i < n; ++i) {
    const double* row = m_rowPtrs[i];
    for (int32_t j = 0; j < i; ++j) b[i] = b[i] - row[j] * b[j];
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    const double* row = m_rowPtrs[i];
    for (int32_t m = i + 1; m < n; ++m) b[i] = b[i] - row[m] * b[m];
    DivideValue(b[i], row[i]);
  }
}
