/*
 * Stores just the band of a square matrix, splits it into L and U inside that storage, and solves
 * against right-hand sides in place. Factorise runs once and sets a flag; the solve methods call
 * it themselves, so the elements must be complete before the first solve. Afterwards the stored
 * values are the factors and no longer the matrix.
 */
#include "geometry/curves/BandedArray.h"

#include <cmath>
#include <vector>

#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

CBandedArray::CBandedArray(int32_t n, int32_t w, GeoStatus* status) {
  GeoStatus st = kGeoOk;
  // The order of the two clamps matters for n = 0: w first becomes -1, then 0.
  if (w >= n) w = n - 1;
  if (w < 0) w = 0;
  if (n > 0) {
    std::vector<int32_t> lengths(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
      lengths[i] = (i + w < n - 1 ? i + w : n - 1) - (i - w > 0 ? i - w : 0) + 1;
    // The sum of all row lengths: for n = 5 and w = 1 it is 2 * 9 - 5 = 13, which is 2 + 3 + 3 + 3
    // + 2. It is computed in 64 bits so that a large n does not overflow.
    const int64_t block = static_cast<int64_t>(w + 1) * (2 * static_cast<int64_t>(n) - w) - n;
    st = Allocate(n, n, block, lengths.data());
  }
  m_w = st == kGeoOk ? w : 0;
  if (status != nullptr) *status = st;
}

CBandedArray::~CBandedArray() = default;

double& CBandedArray::Element(int32_t i, int32_t j) {
  j = WrapIndex(j, m_rows);
  // Unlike the column, the row index does not wrap.
  if (i < 0 || i >= m_rows || j < FirstColumn(i) || j > LastColumn(i)) {
    m_zero = 0.0;
    return m_zero;
  }
  return At(i, j);
}

GeoStatus CBandedArray::Factorise() {
  if (m_factorised) return kGeoOk;
  const int32_t n = m_rows;
  if (n <= 0 || std::fabs(At(0, 0)) <= kGeoZeroLength) return kGeoNotAvailable;
  // Row-wise elimination without row exchanges, so the order of the equations stays and the band
  // does not widen. For rows (4, 1) and (2, 3) the multiplier 2 / 4 = 0.5 replaces the 2, and the
  // 3 becomes 2.5.
  for (int32_t i = 1; i < n; ++i) {
    for (int32_t j = FirstColumn(i); j < i; ++j) {
      double& lij = At(i, j);
      if (lij == 0.0) continue;
      lij = lij / At(j, j);
      const int32_t last = LastColumn(j);
      for (int32_t m = j + 1; m <= last; ++m) {
        const double ujm = At(j, m);
        if (ujm != 0.0) At(i, m) = At(i, m) - lij * ujm;
      }
    }
    // A pivot is final only once its row is eliminated. It is tested here because later rows and
    // the backward pass divide by it.
    if (std::fabs(At(i, i)) <= kGeoZeroLength) return kGeoNotAvailable;
  }
  m_factorised = 1;
  return kGeoOk;
}

GeoStatus CBandedArray::SolvePointsAt(CPointArray& rhs, int32_t offset) {
  // Comparing what remains after the offset guarantees that the passes stay inside the array.
  if (offset < 0 || rhs.Count() - offset < m_rows) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  C3Point* b = rhs.Data() + offset;
  ForwardFactorised(b);
  BackwardFactorised(b);
  return kGeoOk;
}

GeoStatus CBandedArray::SolvePoints(CPointArray& rhs) { return SolvePointsAt(rhs, 0); }

GeoStatus CBandedArray::SolveReals(CRealArray& rhs) {
  if (rhs.Count() < m_rows) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  ForwardFactorised(rhs.Data());
  BackwardFactorised(rhs.Data());
  return kGeoOk;
}
