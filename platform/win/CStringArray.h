#pragma once
// MFC's CStringArray for both character types: CStringArray holds CString, CStringArrayA and
// CStringArrayW the narrow and wide strings. Like MFC's, the array is not copyable (use Copy).
// An index outside the array is a programming error: reads give an empty string and writes
// are ignored instead of touching memory outside the array.
#include "platform/win/CString.h"

#include <algorithm>
#include <vector>

template <class CharT>
class CStringArrayT {
 public:
  using StringT = CStringT<CharT>;
  using PCXSTR = const CharT*;

  CStringArrayT() = default;
  CStringArrayT(const CStringArrayT&) = delete;
  CStringArrayT& operator=(const CStringArrayT&) = delete;
  CStringArrayT(CStringArrayT&&) noexcept = default;
  CStringArrayT& operator=(CStringArrayT&&) noexcept = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_items.empty(); }
  // Grows with empty strings or cuts to the new size (a negative size empties the array).
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    (void)growBy;
    m_items.resize(newSize > 0 ? static_cast<size_t>(newSize) : 0);
  }
  void FreeExtra() { m_items.shrink_to_fit(); }
  void RemoveAll() { m_items.clear(); }

  const StringT& GetAt(INT_PTR index) const {
    return valid(index) ? m_items[static_cast<size_t>(index)] : empty();
  }
  void SetAt(INT_PTR index, const StringT& item) {
    if (valid(index)) m_items[static_cast<size_t>(index)] = item;
  }
  void SetAt(INT_PTR index, PCXSTR item) { SetAt(index, StringT(item)); }
  // A reference into the array; an invalid index yields a scratch string that is not stored.
  StringT& ElementAt(INT_PTR index) {
    if (valid(index)) return m_items[static_cast<size_t>(index)];
    m_scratch.Empty();
    return m_scratch;
  }
  const StringT& operator[](INT_PTR index) const { return GetAt(index); }
  StringT& operator[](INT_PTR index) { return ElementAt(index); }
  const StringT* GetData() const { return m_items.data(); }
  StringT* GetData() { return m_items.data(); }

  // Sets the item, growing the array with empty strings when needed.
  void SetAtGrow(INT_PTR index, const StringT& item) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= m_items.size())
      m_items.resize(static_cast<size_t>(index) + 1);
    m_items[static_cast<size_t>(index)] = item;
  }
  INT_PTR Add(const StringT& item) {
    m_items.push_back(item);
    return GetUpperBound();
  }
  INT_PTR Add(PCXSTR item) { return Add(StringT(item)); }
  // Appends the other array's items; returns the index of the first appended item.
  INT_PTR Append(const CStringArrayT& other) {
    INT_PTR first = GetSize();
    if (&other == this) {
      std::vector<StringT> copy(m_items);
      m_items.insert(m_items.end(), copy.begin(), copy.end());
    } else {
      m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    return first;
  }
  void Copy(const CStringArrayT& other) {
    if (&other != this) m_items = other.m_items;
  }
  // Inserts `count` copies at index; an index past the end grows the array first (as MFC).
  void InsertAt(INT_PTR index, const StringT& item, INT_PTR count = 1) {
    if (index < 0 || count <= 0) return;
    StringT copy(item);  // may be an item of this array
    if (static_cast<size_t>(index) >= m_items.size()) m_items.resize(static_cast<size_t>(index));
    m_items.insert(m_items.begin() + index, static_cast<size_t>(count), copy);
  }
  void InsertAt(INT_PTR index, PCXSTR item, INT_PTR count = 1) {
    InsertAt(index, StringT(item), count);
  }
  void InsertAt(INT_PTR startIndex, const CStringArrayT* other) {
    if (other == nullptr || startIndex < 0 || other->m_items.empty()) return;
    std::vector<StringT> copy(other->m_items);
    if (static_cast<size_t>(startIndex) >= m_items.size())
      m_items.resize(static_cast<size_t>(startIndex));
    m_items.insert(m_items.begin() + startIndex, copy.begin(), copy.end());
  }
  // Removes up to `count` items from index (only those that exist).
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (!valid(index) || count <= 0) return;
    size_t last = std::min(m_items.size(), static_cast<size_t>(index) + static_cast<size_t>(count));
    m_items.erase(m_items.begin() + index, m_items.begin() + static_cast<std::ptrdiff_t>(last));
  }

 private:
  bool valid(INT_PTR index) const {
    return index >= 0 && static_cast<size_t>(index) < m_items.size();
  }
  static const StringT& empty() {
    static const StringT e;
    return e;
  }

  std::vector<StringT> m_items;
  StringT m_scratch;
};

using CStringArrayA = CStringArrayT<char>;
using CStringArrayW = CStringArrayT<wchar_t>;
using CStringArray = CStringArrayT<TCHAR>;
