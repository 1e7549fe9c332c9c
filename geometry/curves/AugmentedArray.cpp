/*
 * Solves a bordered system by block elimination around a core matrix that this class points to but
 * does not own. Values are written through Element first; Factorise then overwrites all four
 * blocks in place with their factors, and the solve methods run a forward and a backward pass over
 * the right-hand side. The core's own Factorise does the A part, so the core is changed too and
 * must outlive this object. A size of 0 marks an object whose construction failed, and the
 * operations test it before they touch a block.
 */
#include "geometry/curves/AugmentedArray.h"

#include <new>

#include "geometry/curves/BandedArray.h"
#include "geometry/curves/PointArray.h"
#include "geometry/curves/RealArray.h"

// A null core or a k below 1 gives kGeoNotAvailable; a failed allocation gives kGeoNoMemory. m_a
// and m_size are set only on success.
CAugmentedArray::CAugmentedArray(CRealSqArray* a, int32_t k, GeoStatus* status) {
  GeoStatus st = a != nullptr && k > 0 ? kGeoOk : kGeoNotAvailable;
  const int32_t n = a != nullptr ? a->Size() : 0;
  if (st == kGeoOk) {
    GeoStatus sc = kGeoOk, sb = kGeoOk, sd = kGeoOk;
    m_c = new (std::nothrow) CReal2DArray(k, n, &sc);
    m_bt = new (std::nothrow) CReal2DArray(k, n, &sb);
    m_d = new (std::nothrow) CFullSqArray(k, &sd);
    if (m_c == nullptr || m_bt == nullptr || m_d == nullptr || sc != kGeoOk || sb != kGeoOk ||
        sd != kGeoOk)
      st = kGeoNoMemory;
  }
  if (st == kGeoOk) {
    m_a = a;
    m_size = n + k;
  } else {
    // Some of the three blocks may exist when another failed. Deleting a null pointer does
    // nothing, so one path covers each mix.
    delete m_c;
    delete m_bt;
    delete m_d;
    m_c = m_bt = nullptr;
    m_d = nullptr;
  }
  if (status != nullptr) *status = st;
}

CAugmentedArray::~CAugmentedArray() {
  delete m_c;
  delete m_bt;
  delete m_d;
}

// Elimination without row exchanges creates no values outside a band, so the loops over a banded
// core can stop at its half bandwidth. Another kind of core counts as full, with n - 1.
int32_t CAugmentedArray::CoreBandwidth() const {
  const CBandedArray* banded = dynamic_cast<const CBandedArray*>(m_a);
  return banded != nullptr ? banded->HalfBandwidth() : CoreSize() - 1;
}

double& CAugmentedArray::Element(int32_t i, int32_t j) {
  if (m_size <= 0) {
    // The scratch cell is cleared on each call, so a value written to it earlier is not read back.
    m_zero = 0.0;
    return m_zero;
  }
  i = WrapIndex(i, m_size);
  j = WrapIndex(j, m_size);
  const int32_t n = CoreSize();
  if (i < n && j < n) return m_a->Element(i, j);
  // B is stored transposed, so the indices swap. With n = 5 and k = 2, element (1, 6) is row 1 of
  // m_bt, entry 1.
  if (i < n) return m_bt->Row(j - n)[i];
  if (j < n) return m_c->Row(i - n)[j];
  return m_d->Element(i - n, j - n);
}

// With A = LU the whole matrix splits into [L 0; C' I] [U B'; 0 S], S being the Schur complement.
// For A = 4, B = 2, C = 2, D = 3 this gives B' = 2, C' = 0.5 and S = 3 - 0.5 * 2 = 2. The order
// matters: B' and C' need the factors of A, and S needs both.
GeoStatus CAugmentedArray::Factorise() {
  if (m_factorised) return kGeoOk;
  if (m_size <= 0) return kGeoNotAvailable;
  GeoStatus st = m_a->Factorise();
  if (st != kGeoOk) return st;
  const int32_t n = CoreSize();
  const int32_t k = m_size - n;
  const int32_t w = CoreBandwidth();
  CRealSqArray& a = *m_a;
  // Extra columns: B' = L^-1 B.
  for (int32_t i = 0; i < k; ++i) {
    double* b = m_bt->Row(i);
    // L has an implied unit diagonal, so entry 0 is already final and nothing is divided. Each
    // entry uses the reduced entries before it, hence the ascending order.
    for (int32_t j = 1; j < n; ++j)
      for (int32_t m = j - w > 0 ? j - w : 0; m < j; ++m) b[j] = b[j] - b[m] * a.Element(j, m);
  }
  // Extra rows: C' = C U^-1.
  for (int32_t i = 0; i < k; ++i) {
    double* c = m_c->Row(i);
    for (int32_t j = 0; j < n; ++j) {
      // Here the diagonal belongs to U, so each entry is divided by the pivot after the earlier
      // columns are taken off.
      double v = c[j];
      for (int32_t m = j - w > 0 ? j - w : 0; m < j; ++m) v = v - c[m] * a.Element(m, j);
      c[j] = v / a.Element(j, j);
    }
  }
  // Schur complement D - C' B'.
  for (int32_t i = 0; i < k; ++i)
    for (int32_t j = 0; j < k; ++j) {
      double& d = m_d->Element(i, j);
      for (int32_t m = 0; m < n; ++m) d = d - m_c->Row(i)[m] * m_bt->Row(j)[m];
    }
  // S is factorised in place as well; the solve reads its multipliers below the diagonal and its
  // upper factor on and above it.
  st = m_d->Factorise();
  if (st != kGeoOk) return st;
  m_factorised = 1;
  return kGeoOk;
}

template <class T>
void CAugmentedArray::SolveFactorised(T* b) {
  // Works in place on n + k values, either reals or points. Continuing the 1 + 1 example with
  // right-hand side (8, 5): forward gives 5 - 0.5 * 8 = 1, the border unknown is 1 / 2 = 0.5, and
  // the core unknown is (8 - 2 * 0.5) / 4 = 1.75.
  const int32_t n = CoreSize();
  const int32_t k = m_size - n;
  const int32_t w = CoreBandwidth();
  CRealSqArray& a = *m_a;
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i - w > 0 ? i - w : 0; j < i; ++j) b[i] = b[i] - a.Element(i, j) * b[j];
  for (int32_t i = 0; i < k; ++i) {
    const double* c = m_c->Row(i);
    for (int32_t m = 0; m < n; ++m) b[n + i] = b[n + i] - c[m] * b[m];
    for (int32_t j = 0; j < i; ++j) b[n + i] = b[n + i] - m_d->Element(i, j) * b[n + j];
  }
  // The border unknowns come first on the way back, because each core row still contains them
  // through B'.
  for (int32_t i = k - 1; i >= 0; --i) {
    for (int32_t j = i + 1; j < k; ++j) b[n + i] = b[n + i] - m_d->Element(i, j) * b[n + j];
    DivideValue(b[n + i], m_d->Element(i, i));
  }
  for (int32_t i = n - 1; i >= 0; --i) {
    const int32_t last = i + w < n - 1 ? i + w : n - 1;
    for (int32_t m = i + 1; m <= last; ++m) b[i] = b[i] - a.Element(i, m) * b[m];
    for (int32_t j = 0; j < k; ++j) b[i] = b[i] - m_bt->Row(j)[i] * b[n + j];
    DivideValue(b[i], a.Element(i, i));
  }
}

GeoStatus CAugmentedArray::SolvePoints(CPointArray& rhs) {
  // A longer right-hand side is accepted; the values beyond m_size stay as they are.
  if (m_size <= 0 || rhs.Count() < m_size) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  SolveFactorised(rhs.Data());
  return kGeoOk;
}

GeoStatus CAugmentedArray::SolveReals(CRealArray& rhs) {
  if (m_size <= 0 || rhs.Count() < m_size) return kGeoNotAvailable;
  const GeoStatus st = Factorise();
  if (st != kGeoOk) return st;
  SolveFactorised(rhs.Data());
  return kGeoOk;
}
