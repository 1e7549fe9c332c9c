#pragma once
// A bordered matrix M = [A B; C D] of size n + k: A a square matrix of size n (in practice a
// banded one, kept by pointer and not owned), B the k extra columns (stored transposed), C the k
// extra rows and D a full k x k block. Closed (periodic) interpolation solves its cyclic band
// system this way: the wrapping element operation sends the corner elements to the border.
#include "geometry/curves/FullSqArray.h"

class CAugmentedArray : public CRealSqArray {
 public:
  // *status 2 when memory fails (A is then forgotten and the size 0).
  CAugmentedArray(CRealSqArray* a, int32_t k, GeoStatus* status);
  ~CAugmentedArray() override;

  int32_t Size() const override { return m_size; }
  // Both indices wrap into 0..n+k-1, then address A, B, C or D.
  double& Element(int32_t i, int32_t j) override;
  GeoStatus Factorise() override;
  GeoStatus SolvePoints(CPointArray& rhs) override;
  GeoStatus SolveReals(CRealArray& rhs) override;

 private:
  int32_t CoreSize() const { return m_a != nullptr ? m_a->Size() : 0; }
  int32_t CoreBandwidth() const;
  template <class T>
  void SolveFactorised(T* b);

  CRealSqArray* m_a = nullptr;
  CReal2DArray* m_c = nullptr;   // k rows of n values
  CReal2DArray* m_bt = nullptr;  // B transposed: k rows of n values
  CFullSqArray* m_d = nullptr;
  int32_t m_size = 0;
  double m_zero = 0.0;
};
