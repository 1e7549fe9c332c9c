#pragma once
// MFC's CArray for value types: an array that grows as items are added. Like MFC's, the array
// is not copyable (use Copy). An index outside the array is a programming error: reads give a
// default value and writes are ignored instead of touching memory outside the array.
#include <vector>

#include "platform/win/WinTypes.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  CArray(const CArray&) = delete;
  CArray& operator=(const CArray&) = delete;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_items.empty(); }
  void RemoveAll() { m_items.clear(); }
  INT_PTR Add(ARG_TYPE item) {
    m_items.push_back(item);
    return GetSize() - 1;
  }
  TYPE GetAt(INT_PTR index) const {
    return index >= 0 && index < GetSize() ? m_items[static_cast<size_t>(index)] : TYPE();
  }
  void SetAt(INT_PTR index, ARG_TYPE item) {
    if (index >= 0 && index < GetSize()) m_items[static_cast<size_t>(index)] = item;
  }
  TYPE operator[](INT_PTR index) const { return GetAt(index); }
  void Copy(const CArray& other) { m_items = other.m_items; }

 private:
  std::vector<TYPE> m_items;
};
