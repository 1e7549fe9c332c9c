/*
 * Places all rows in one zeroed block and reaches them through row pointers, so rows may differ in
 * length; the constructor builds equal rows and the destructor frees both allocations.
 */
#include "geometry/curves/Real2DArray.h"

#include <new>

CReal2DArray::CReal2DArray(int32_t rows, int32_t columns, GeoStatus* status) {
  GeoStatus st = kGeoOk;
  // The product is formed in 64 bits, since 70000 x 70000 would overflow int32_t.
  if (rows > 0 && columns > 0)
    st = Allocate(rows, columns, static_cast<int64_t>(rows) * columns, nullptr);
  if (status != nullptr) *status = st;
}

CReal2DArray::~CReal2DArray() { Release(); }

GeoStatus CReal2DArray::Allocate(int32_t rows, int32_t columns, int64_t blockSize,
                                 const int32_t* rowLengths) {
  Release();
  if (rows <= 0 || blockSize <= 0) return kGeoOk;
  m_rowPtrs = new (std::nothrow) double*[rows];
  m_block = new (std::nothrow) double[blockSize]();
  // Either allocation can fail alone; Release then frees the other, as deleting null does nothing.
  if (m_rowPtrs == nullptr || m_block == nullptr) {
    Release();
    return kGeoNoMemory;
  }
  int64_t offset = 0;
  for (int32_t r = 0; r < rows; ++r) {
    m_rowPtrs[r] = m_block + offset;
    // Row lengths 2, 3, 1 give the offsets 0, 2, 5.
    offset += rowLengths != nullptr ? rowLengths[r] : columns;
  }
  m_rows = rows;
  m_columns = columns;
  return kGeoOk;
}

void CReal2DArray::Release() {
  delete[] m_rowPtrs;
  delete[] m_block;
  m_rowPtrs = nullptr;
  m_block = nullptr;
  m_rows = 0;
  m_columns = 0;
}
