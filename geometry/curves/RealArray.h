#pragma once
// Growable array of doubles with a sorted flag, sort and tolerant search.
#include "geometry/curves/GeoArray.h"

class CRealArray : public CGeoArray {
 public:
  CRealArray();
  // n zeroed values (n <= 0: empty); *status = 2 when the buffer cannot be had.
  CRealArray(int32_t n, GeoStatus* status);
  // Copies count (capacity = count), values and sorted flag; *status = 2 when memory fails.
  CRealArray(const CRealArray& other, GeoStatus* status);
  CRealArray(const CRealArray& other) : CRealArray(other, nullptr) {}
  // Copies count (capacity = count), growth increment, values and sorted flag. When memory
  // fails the array keeps its old contents.
  CRealArray& operator=(const CRealArray& other);
  ~CRealArray() override;

  double* Data() { return static_cast<double*>(m_buffer); }
  const double* Data() const { return static_cast<const double*>(m_buffer); }
  double& operator[](int32_t i) { return Data()[i]; }
  double operator[](int32_t i) const { return Data()[i]; }
  double GetAt(int32_t i) const { return Data()[i]; }
  double First() const { return Data()[0]; }
  double Last() const { return Data()[m_count - 1]; }
  bool IsSorted() const { return m_sorted != 0; }

  // Adds at the end; clears the sorted flag when the value is below the one before it.
  GeoStatus Append(double value);
  // Opens one slot at index (beyond the end: the count becomes index + 1) and stores the value;
  // clears the sorted flag when index > 0 and the value is below the one before it.
  GeoStatus InsertAt(double value, int32_t index);
  // Reverses the order; clears the sorted flag.
  void Reverse();
  // n >= count empties the array (buffer freed); otherwise removes n values from index.
  // Answers the new count.
  virtual int32_t RemoveRange(int32_t index, int32_t n);
  // Ascending sort unless already sorted; sets the sorted flag.
  virtual void Sort();
  // Reallocates to exactly count values; 2 when memory fails (the old buffer stays).
  virtual GeoStatus FreeExtra();
  // n == count: nothing; n <= 0 frees the buffer; n > capacity reallocates to exactly n
  // (old values kept, new ones zero). The count becomes n. 2 when memory fails.
  GeoStatus SetSize(int32_t n);

  // Whether a value lies within tol of one of the values (binary search when sorted).
  bool Contains(double value, double tol) const;
  // Sorts, then finds the last value v with v - tol <= value; *index = its position (-1 when
  // none) and the answer is |value - v| <= tol.
  bool FindSorted(double value, double tol, int32_t* index);
  // Inserts the value in order unless one within tol is present; *index = the match or the new
  // position.
  GeoStatus InsertSorted(double value, double tol, int32_t* index);
  // Sorts, then bisects [lo, hi]: the last index in the range whose value is <= value.
  int32_t FindInterval(double value, int32_t lo, int32_t hi);
  // Brings *index into 0..count-1 by whole counts; answers the signed number of counts taken
  // off (positive past the end, negative below 0).
  int32_t NormalizeIndex(int32_t* index) const;

  // Same count and every value exactly equal (a NaN is never equal).
  bool operator==(const CRealArray& other) const;
  bool operator!=(const CRealArray& other) const { return !(*this == other); }

 protected:
  // The position of the last value v with v - tol <= value in a sorted array, -1 when none.
  int32_t LastAtOrBelow(double value, double tol) const;

  uint8_t m_sorted = 0;
};
