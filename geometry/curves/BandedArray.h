#pragma once
// A banded n x n matrix with half bandwidth w: row i holds columns max(0, i - w) ..
// min(n - 1, i + w), and only the band is stored, factorised and solved through.
#include "geometry/curves/FullSqArray.h"

class CBandedArray : public CRealSqArray, public CReal2DArray {
 public:
  // w is reduced to n - 1 when it is not smaller than n. *status 2 when memory fails (the
  // arrays released, w 0).
  CBandedArray(int32_t n, int32_t w, GeoStatus* status);
  ~CBandedArray() override;

  int32_t Size() const override { return m_rows; }
  int32_t HalfBandwidth() const { return m_w; }
  // The column index wraps; outside the row's band the answer is a zero cell (cleared on
  // every call, so a stray write there is not read back).
  double& Element(int32_t i, int32_t j) override;
  GeoStatus Factorise() override;
  GeoStatus SolvePoints(CPointArray& rhs) override;
  GeoStatus SolveReals(CRealArray& rhs) override;
  // Solves the system whose right-hand side starts at point offset of a larger array.
  GeoStatus SolvePointsAt(CPointArray& rhs, int32_t offset);

  int32_t FirstColumn(int32_t i) const { return i - m_w > 0 ? i - m_w : 0; }
  int32_t LastColumn(int32_t i) const { return i + m_w < m_rows - 1 ? i + m_w : m_rows - 1; }
  // Element (i, j) inside the band, addressed by its plain column number.
  double& At(int32_t i, int32_t j) { return m_rowPtrs[i][j - FirstColumn(i)]; }
  double At(int32_t i, int32_t j) const { return m_rowPtrs[i][j - FirstColumn(i)]; }

  template <class T>
  void ForwardFactorised(T* b) const;
  template <class T>
  void BackwardFactorised(T* b) const;

 private:
  int32_t m_w = 0;
  double m_zero = 0.0;
};

template <class T>
void CBandedArray::ForwardFactorised(T* b) const {
  for (int32_t i = 0; i < m_rows; ++i)
    for (int32_t j = FirstColumn(i); j < i; ++j) b[i] = b[i] - At(i, j) * b[j];
}

template <class T>
void CBandedArray::BackwardFactorised(T* b) const {
  for (int32_t i = m_rows - 1; i >= 0; --i) {
    const int32_t last = LastColumn(i);
    for (int32_t m = i + 1; m <= last; ++m) b[i] = b[i] - At(i, m) * b[m];
    DivideValue(b[i], At(i, i));
  }
}
