/*
 * Keeps doubles in the buffer of its base class together with a flag that records ascending order.
 * Append and InsertAt clear the flag when a value breaks the order, and Sort returns at once while
 * it is set. The tolerant searches rest on one bisection, so FindSorted sorts first and Contains
 * falls back to a linear scan. Because sorting moves values, an index obtained earlier may
 * afterwards refer to another value.
 */
#include "geometry/curves/RealArray.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

CRealArray::CRealArray() : CGeoArray(sizeof(double), false) {}

CRealArray::CRealArray(int32_t n, GeoStatus* status) : CRealArray() {
  GeoStatus st = kGeoOk;
  if (n > 0) {
    st = Reallocate(n);  // cleared
    if (st == kGeoOk) m_count = n;
  }
  if (status) *status = st;
}

CRealArray::CRealArray(const CRealArray& other, GeoStatus* status) : CRealArray() {
  GeoStatus st = kGeoOk;
  m_sorted = other.m_sorted;
  if (other.m_count > 0) {
    st = Reallocate(other.m_count);
    if (st == kGeoOk) {
      std::memcpy(m_buffer, other.m_buffer, sizeof(double) * static_cast<size_t>(other.m_count));
      m_count = other.m_count;
    }
  }
  if (status) *status = st;
}

CRealArray& CRealArray::operator=(const CRealArray& other) {
  if (this == &other) return *this;
  double* fresh = nullptr;
  if (other.m_count > 0) {
    fresh = static_cast<double*>(std::malloc(sizeof(double) * static_cast<size_t>(other.m_count)));
    // The old buffer is freed only after the new one is filled, so returning here leaves the array
    // intact.
    if (fresh == nullptr) return *this;
    std::memcpy(fresh, other.m_buffer, sizeof(double) * static_cast<size_t>(other.m_count));
  }
  std::free(m_buffer);
  m_buffer = fresh;
  m_count = other.m_count;
  m_capacity = other.m_count;
  m_growBy = other.m_growBy;
  m_sorted = other.m_sorted;
  return *this;
}

CRealArray::~CRealArray() = default;

GeoStatus CRealArray::Append(double value) {
  const GeoStatus st = InsertSlots(m_count, 1);
  if (st != kGeoOk) return st;
  double* d = Data();
  d[m_count - 1] = value;
  if (m_count > 1 && value < d[m_count - 2]) m_sorted = 0;
  return kGeoOk;
}

GeoStatus CRealArray::InsertAt(double value, int32_t index) {
  const GeoStatus st = InsertSlots(index, 1);
  if (st != kGeoOk) return st;
  double* d = Data();
  d[index] = value;
  if (index > 0 && value < d[index - 1]) m_sorted = 0;
  // A value inserted in front of larger ones keeps the order; one above its successor breaks it.
  if (index + 1 < m_count && value > d[index + 1]) m_sorted = 0;
  return kGeoOk;
}

void CRealArray::Reverse() {
  double* d = Data();
  for (int32_t i = 0, j = m_count - 1; i < j; ++i, --j) {
    const double t = d[i];
    d[i] = d[j];
    d[j] = t;
  }
  m_sorted = 0;
}

int32_t CRealArray::RemoveRange(int32_t index, int32_t n) {
  if (n >= m_count) {
    FreeBuffer();
    return 0;
  }
  // Taking values out cannot upset an ascending order, so the sorted flag stays.
  RemoveSlots(index, n);
  return m_count;
}

namespace {

void InsertionSort(double* d, int32_t n) {
  for (int32_t i = 1; i < n; ++i) {
    const double v = d[i];
    int32_t j = i - 1;
    while (j >= 0 && d[j] > v) {
      d[j + 1] = d[j];
      --j;
    }
    d[j + 1] = v;
  }
}

void ShellSort(double* d, int32_t n) {
  int32_t h = 1;
  while (3 * h + 1 < n) h = 3 * h + 1;
  // For n = 40 the gaps are 13, 4 and 1; integer division walks down the same sequence and reaches
  // 0 after the pass with gap 1, which completes the order.
  for (; h >= 1; h /= 3) {
    for (int32_t i = h; i < n; ++i) {
      const double v = d[i];
      int32_t j = i;
      while (j >= h && d[j - h] > v) {
        d[j] = d[j - h];
        j -= h;
      }
      d[j] = v;
    }
  }
}

// Both subtrees below root must already be heaps; the larger child moves up until the value from
// root fits.
void SiftDown(double* d, int32_t root, int32_t end) {
  // end is one past the last index of the heap.
  while (2 * root + 1 < end) {
    int32_t child = 2 * root + 1;
    if (child + 1 < end && d[child] < d[child + 1]) ++child;
    if (d[root] < d[child]) {
      const double t = d[root];
      d[root] = d[child];
      d[child] = t;
      root = child;
    } else {
      return;
    }
  }
}

void HeapSort(double* d, int32_t n) {
  // n / 2 - 1 is the last index with a child. Going back to 0 makes the subtrees heaps before
  // their parent is sifted; each swap below then puts the largest remaining value at end.
  for (int32_t start = n / 2 - 1; start >= 0; --start) SiftDown(d, start, n);
  for (int32_t end = n - 1; end > 0; --end) {
    const double t = d[0];
    d[0] = d[end];
    d[end] = t;
    SiftDown(d, 0, end);
  }
}

}  // namespace

void CRealArray::Sort() {
  if (m_sorted) return;
  double* d = Data();
  if (m_count >= 2 && m_count <= 10) {
    InsertionSort(d, m_count);
  } else if (m_count >= 11 && m_count <= 40) {
    ShellSort(d, m_count);
  } else if (m_count > 40) {
    HeapSort(d, m_count);
  }
  m_sorted = 1;
}

GeoStatus CRealArray::FreeExtra() { return ShrinkToCount(); }

GeoStatus CRealArray::SetSize(int32_t n) {
  if (n == m_count) return kGeoOk;
  if (n <= 0) {
    FreeBuffer();
    return kGeoOk;
  }
  if (n > m_capacity) {
    const GeoStatus st = Reallocate(n);
    if (st != kGeoOk) return st;
  } else if (n > m_count) {
    // Slots beyond the count may hold old values, so they are cleared before they come into use.
    std::memset(Data() + m_count, 0, sizeof(double) * static_cast<size_t>(n - m_count));
  }
  m_count = n;
  return kGeoOk;
}

int32_t CRealArray::LastAtOrBelow(double value, double tol) const {
  const double* d = Data();
  int32_t lo = 0;
  int32_t hi = m_count;  // first index whose v - tol > value
  // Everything before lo passes the test and everything from hi on fails it. For {1, 2, 4}, value
  // 1.95 and tol 0.1, index 1 passes (1.9) and index 2 fails (3.9), giving 1; an empty array gives
  // -1.
  while (lo < hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (d[mid] - tol <= value)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo - 1;
}

bool CRealArray::Contains(double value, double tol) const {
  const double* d = Data();
  if (m_sorted) {
    if (m_count == 0 || value < d[0] - tol) return false;
    const int32_t i = LastAtOrBelow(value, tol);
    // Testing d[i] is enough: later values exceed value + tol, and if d[i] is below value - tol,
    // so are the earlier ones.
    return i >= 0 && std::fabs(value - d[i]) <= tol;
  }
  for (int32_t i = 0; i < m_count; ++i)
    if (std::fabs(value - d[i]) <= tol) return true;
  return false;
}

bool CRealArray::FindSorted(double value, double tol, int32_t* index) {
  Sort();
  *index = -1;
  if (m_count == 0 || !(value >= Data()[0] - tol)) return false;
  const int32_t i = LastAtOrBelow(value, tol);
  *index = i;
  return i >= 0 && std::fabs(value - Data()[i]) <= tol;
}

GeoStatus CRealArray::InsertSorted(double value, double tol, int32_t* index) {
  int32_t found = -1;
  if (m_count == 0) {
    const GeoStatus st = Append(value);
    if (st == kGeoOk) m_sorted = 1;
    if (index) *index = 0;
    return st;
  }
  if (FindSorted(value, tol, &found)) {
    if (index) *index = found;
    return kGeoOk;
  }
  // With no match, found is the last value below the new one, so the slot after it keeps the
  // order; found = -1 inserts at the front.
  const GeoStatus st = InsertAt(value, found + 1);
  if (index) *index = found + 1;
  return st;
}

int32_t CRealArray::FindInterval(double value, int32_t lo, int32_t hi) {
  Sort();
  if (lo < 0) lo = 0;
  if (hi > m_count - 1) hi = m_count - 1;
  if (m_count == 0 || hi < lo) return lo;
  const double* d = Data();
  for (;;) {
    // The upper bound passed in is not compared, so the answer is the start of an interval: {0, 1,
    // 2, 3} with value 5 over 0..3 gives 2. A value below the range gives lo.
    const int32_t mid = (lo + hi) / 2;
    if (mid == lo) break;
    if (value >= d[mid])
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

int32_t CRealArray::NormalizeIndex(int32_t* index) const {
  if (m_count <= 0) return 0;
  int32_t q = *index / m_count;
  int32_t r = *index % m_count;
  // Integer division truncates towards zero, so a negative remainder is shifted up: with 5 values,
  // -3 becomes index 2 and answers -1, while 12 becomes 2 and answers 2.
  if (r < 0) {
    r += m_count;
    --q;
  }
  *index = r;
  return q;
}

bool CRealArray::operator==(const CRealArray& other) const {
  if (m_count != other.m_count) return false;
  const double* a = Data();
  const double* b = other.Data();
  for (int32_t i = 0; i < m_count; ++i)
    if (!(a[i] == b[i])) return false;
  return true;
}
