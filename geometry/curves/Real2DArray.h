#pragma once
// A rectangular array of doubles: one contiguous block, rows addressed through row pointers.
#include <cstdint>

#include "geometry/curves/GeoDefs.h"

class CReal2DArray {
 public:
  CReal2DArray() = default;
  // rows x columns zeroed values; *status 2 when memory fails (the array then stays empty).
  CReal2DArray(int32_t rows, int32_t columns, GeoStatus* status);
  virtual ~CReal2DArray();
  CReal2DArray(const CReal2DArray&) = delete;
  CReal2DArray& operator=(const CReal2DArray&) = delete;

  int32_t RowCount() const { return m_rows; }
  int32_t ColumnCount() const { return m_columns; }
  double* Row(int32_t r) { return m_rowPtrs[r]; }
  const double* Row(int32_t r) const { return m_rowPtrs[r]; }

 protected:
  // Allocates the zeroed block and one row pointer per row, each pointing at its own part of
  // the block (rowLengths[r] values, or columns each when null). 2 when memory fails.
  GeoStatus Allocate(int32_t rows, int32_t columns, int64_t blockSize, const int32_t* rowLengths);
  void Release();

  int32_t m_rows = 0;
  int32_t m_columns = 0;
  double** m_rowPtrs = nullptr;
  double* m_block = nullptr;
};
