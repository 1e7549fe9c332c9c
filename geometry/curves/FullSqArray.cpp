/*
 * Solves square linear systems by factorising the matrix in place once and then substituting into
 * each right-hand side, which the solution overwrites. The solve methods check the length,
 * factorise on demand and share one templated substitution.
 */
#include "geometry/curves/FullSqArray.h"

#include <cmath>

#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

CFullSqArray::CFullSqArray(int32_t n, GeoStatus* status) : CReal2DArray(n, n, status) {}

CFullSqArray::~CFullSqArray() = default;

double& CFullSqArray::Element(int32_t i, int32_t j) {
  return m_rowPtrs[WrapIndex(i, m_rows)][WrapIndex(j, m_rows)];
}

GeoStatus CFullSqArray::Factorise() {
  if (m_factorised) return kGeoOk;
  const int32_t n = m_rows;
  if (n <= 0) return kGeoNotAvailable;
  double** a = m_rowPtrs;
  if (std::fabs(a[0][0]) <= kGeoZeroLength) return kGeoNotAvailable;
  for (int32_t i = 1; i < n; ++i) {
    for (int32_t j = 0; j < i; ++j) {
      if (a[i][j] == 0.0) continue;
      // The multiplier stays in the lower triangle, whose diagonal of ones is implied: rows {2,
      // 1}, {4, 5} become {2, 1}, {2, 3}.
      a[i][j] = a[i][j] / a[j][j];
      for (int32_t m = j + 1; m < n; ++m)
        if (a[j][m] != 0.0) a[i][m] = a[i][m] - a[i][j] * a[j][m];
    }
    // Rows are not exchanged, so each pivot must pass as it falls; SolveFactorised divides by it.
    if (std::fabs(a[i][i]) <= kGeoZeroLength) return kGeoNotAvailable;
  }
  m_factorised = 1;
  return kGeoOk;
}

GeoStatus CFullSqArray::SolvePoints(CPointArray& rhs) {
  if (rhs.Count() < m_rows) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  SolveFactorised(rhs.Data());
  return kGeoOk;
}

GeoStatus CFullSqArray::SolveReals(CRealArray& rhs) {
  if (rhs.Count() < m_rows) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  SolveFactorised(rhs.Data());
  return kGeoOk;
}
