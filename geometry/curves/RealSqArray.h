#pragma once
// The square matrices of spline interpolation and fitting. Every factorisation is LU without
// pivoting, in place; a pivot of at most 1e-9 in magnitude fails it. Indices wrap: -1 is n - 1
// and n is 0, which is how cyclic systems reach their corner elements.
#include <cstdint>

#include "geometry/curves/GeoObject.h"

class CPointArray;
class CRealArray;

class CRealSqArray : public CGeoObject {
 public:
  CRealSqArray() = default;
  ~CRealSqArray() override = default;
  CRealSqArray(const CRealSqArray&) = delete;
  CRealSqArray& operator=(const CRealSqArray&) = delete;

  virtual int32_t Size() const = 0;
  virtual double& Element(int32_t i, int32_t j) = 0;
  // 0, or -1 when a pivot is at most 1e-9 in magnitude (the matrix is then partly overwritten).
  // Does nothing once the matrix holds its factors.
  virtual GeoStatus Factorise() = 0;
  // Solve in place for 3d points or doubles as right-hand side. The matrix is factorised
  // first when it is not yet (its failure is answered); a right-hand side with fewer than Size()
  // entries answers -1 and is left alone.
  virtual GeoStatus SolvePoints(CPointArray& rhs) = 0;
  virtual GeoStatus SolveReals(CRealArray& rhs) = 0;

  bool IsFactorised() const { return m_factorised != 0; }

 protected:
  // Brings an index into 0..n-1 by whole multiples of n.
  static int32_t WrapIndex(int32_t i, int32_t n) {
    if (n <= 0) return 0;
    int32_t r = i % n;
    return r < 0 ? r + n : r;
  }

  int32_t m_factorised = 0;
};
