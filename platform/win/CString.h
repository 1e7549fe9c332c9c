#pragma once
// MFC's CString, written once for both character types: CStringA (narrow, in the ANSI code
// page) and CStringW (wide, UTF-32 wchar_t). CString is CStringW in the desktop family and
// CStringA in the server family. The narrow string is aware of double-byte characters of the
// ANSI code page the way MFC's multi-byte string is: searching, case changes, trimming and
// replacing never split a double-byte character or match its trail byte.
// Case-insensitive operations fold ASCII letters only (the C locale of the Windows run time).
#include "platform/win/CodePage.h"
#include "platform/win/Format.h"
#include "platform/win/WinTypes.h"

#include <compare>
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

template <class CharT>
class CStringT {
  static_assert(std::is_same_v<CharT, char> || std::is_same_v<CharT, wchar_t>);

 public:
  using XCHAR = CharT;
  using PXSTR = CharT*;
  using PCXSTR = const CharT*;
  using YCHAR = std::conditional_t<std::is_same_v<CharT, char>, wchar_t, char>;
  using PYSTR = YCHAR*;
  using PCYSTR = const YCHAR*;
  using StringType = std::basic_string<CharT>;

  CStringT() = default;
  CStringT(const CStringT&) = default;
  CStringT(CStringT&&) noexcept = default;
  CStringT& operator=(const CStringT&) = default;
  CStringT& operator=(CStringT&&) noexcept = default;
  ~CStringT() = default;

  CStringT(PCXSTR text) {
    if (text != nullptr) m_str.assign(text);
  }
  CStringT(PCYSTR text) {
    if (text != nullptr) m_str = Convert(text, std::char_traits<YCHAR>::length(text));
  }
  // (text, length): exactly `length` characters (a negative length counts as 0).
  CStringT(PCXSTR text, int length) {
    if (text != nullptr && length > 0) m_str.assign(text, static_cast<size_t>(length));
  }
  CStringT(PCYSTR text, int length) {
    if (text != nullptr && length > 0) m_str = Convert(text, static_cast<size_t>(length));
  }
  explicit CStringT(CharT ch, int repeat = 1) {
    if (repeat > 0) m_str.assign(static_cast<size_t>(repeat), ch);
  }
  explicit CStringT(YCHAR ch, int repeat = 1) {
    if (repeat > 0) {
      StringType one = Convert(&ch, 1);
      for (int i = 0; i < repeat; ++i) m_str += one;
    }
  }
  CStringT(const CStringT<YCHAR>& other)
      : m_str(Convert(other.GetString(), static_cast<size_t>(other.GetLength()))) {}

  CStringT& operator=(PCXSTR text) {
    if (text == nullptr)
      m_str.clear();
    else
      m_str.assign(text);  // assign copes with text inside this string
    return *this;
  }
  CStringT& operator=(PCYSTR text) { return *this = CStringT(text); }
  CStringT& operator=(CharT ch) {
    m_str.assign(1, ch);
    return *this;
  }
  CStringT& operator=(YCHAR ch) { return *this = CStringT(ch); }
  CStringT& operator=(const CStringT<YCHAR>& other) { return *this = CStringT(other); }

  // Size and characters.
  int GetLength() const { return static_cast<int>(m_str.size()); }
  int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }
  bool IsEmpty() const { return m_str.empty(); }
  void Empty() { m_str.clear(); }
  // Out-of-range indexes read 0 and write nothing.
  CharT GetAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < m_str.size()
               ? m_str[static_cast<size_t>(index)]
               : CharT(0);
  }
  void SetAt(int index, CharT ch) {
    if (index >= 0 && static_cast<size_t>(index) < m_str.size())
      m_str[static_cast<size_t>(index)] = ch;
  }
  CharT operator[](int index) const { return GetAt(index); }
  operator PCXSTR() const { return m_str.c_str(); }
  PCXSTR GetString() const { return m_str.c_str(); }
  void SetString(PCXSTR text) { *this = text; }
  void SetString(PCXSTR text, int length) { *this = CStringT(text, length); }
  void Truncate(int length) {
    if (length >= 0 && static_cast<size_t>(length) < m_str.size())
      m_str.resize(static_cast<size_t>(length));
  }
  void Preallocate(int length) {
    if (length > 0) m_str.reserve(static_cast<size_t>(length));
  }
  void FreeExtra() { m_str.shrink_to_fit(); }

  // Buffer access: GetBuffer(n) gives room for n characters and a terminator, keeping the text;
  // ReleaseBuffer(-1) takes the text up to its first terminator, ReleaseBuffer(n) n characters.
  PXSTR GetBuffer() { return m_str.data(); }
  PXSTR GetBuffer(int minLength) {
    if (minLength > 0 && static_cast<size_t>(minLength) > m_str.size())
      m_str.resize(static_cast<size_t>(minLength));
    return m_str.data();
  }
  PXSTR GetBufferSetLength(int length) {
    m_str.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_str.data();
  }
  void ReleaseBuffer(int newLength = -1);
  void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength < 0 ? 0 : newLength); }

  // Appending.
  void Append(PCXSTR text) {
    if (text != nullptr) m_str.append(text);
  }
  void Append(PCXSTR text, int length) {
    if (text != nullptr && length > 0) m_str.append(text, static_cast<size_t>(length));
  }
  void Append(const CStringT& text) { m_str.append(text.m_str); }
  void AppendChar(CharT ch) { m_str.push_back(ch); }
  CStringT& operator+=(const CStringT& text) {
    m_str.append(text.m_str);
    return *this;
  }
  CStringT& operator+=(PCXSTR text) {
    Append(text);
    return *this;
  }
  CStringT& operator+=(PCYSTR text) { return *this += CStringT(text); }
  CStringT& operator+=(const CStringT<YCHAR>& text) { return *this += CStringT(text); }
  CStringT& operator+=(CharT ch) {
    m_str.push_back(ch);
    return *this;
  }
  CStringT& operator+=(YCHAR ch) { return *this += CStringT(ch); }

  friend CStringT operator+(const CStringT& a, const CStringT& b) {
    CStringT r(a);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(const CStringT& a, PCXSTR b) {
    CStringT r(a);
    r.Append(b);
    return r;
  }
  friend CStringT operator+(PCXSTR a, const CStringT& b) {
    CStringT r(a);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(const CStringT& a, CharT b) {
    CStringT r(a);
    r.m_str.push_back(b);
    return r;
  }
  friend CStringT operator+(CharT a, const CStringT& b) {
    CStringT r(a);
    r.m_str += b.m_str;
    return r;
  }
  friend CStringT operator+(const CStringT& a, YCHAR b) { return a + CStringT(b); }
  friend CStringT operator+(YCHAR a, const CStringT& b) { return CStringT(a) + b; }

  // Comparison: by character values, case-sensitive.
  int Compare(PCXSTR text) const;
  int CompareNoCase(PCXSTR text) const;
  friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_str == b.m_str; }
  friend bool operator==(const CStringT& a, PCXSTR b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CStringT& a, const CStringT& b) {
    return a.Compare(b.GetString()) <=> 0;
  }
  friend std::strong_ordering operator<=>(const CStringT& a, PCXSTR b) {
    return a.Compare(b) <=> 0;
  }

  // Searching. Positions are character-unit indexes; -1 when not found.
  int Find(CharT ch, int start = 0) const;
  int Find(PCXSTR text, int start = 0) const;
  int ReverseFind(CharT ch) const;
  int FindOneOf(PCXSTR charSet) const;

  // Extraction.
  CStringT Mid(int first) const { return Mid(first, GetLength()); }
  CStringT Mid(int first, int count) const;
  CStringT Left(int count) const;
  CStringT Right(int count) const;
  CStringT SpanIncluding(PCXSTR charSet) const;
  CStringT SpanExcluding(PCXSTR charSet) const;
  // Next token after `start`; `start` moves past it, and becomes -1 (with an empty result)
  // when no token is left. Without delimiters the rest of the text is the one token.
  CStringT Tokenize(PCXSTR delimiters, int& start) const;

  // Changing.
  CStringT& MakeUpper();
  CStringT& MakeLower();
  CStringT& MakeReverse();
  CStringT& Trim();
  CStringT& Trim(CharT target);
  CStringT& Trim(PCXSTR targets);
  CStringT& TrimLeft();
  CStringT& TrimLeft(CharT target);
  CStringT& TrimLeft(PCXSTR targets);
  CStringT& TrimRight();
  CStringT& TrimRight(CharT target);
  CStringT& TrimRight(PCXSTR targets);
  // Replace returns the number of replacements; an empty search text replaces nothing; the scan
  // continues after each inserted text.
  int Replace(CharT oldChar, CharT newChar);
  int Replace(PCXSTR oldText, PCXSTR newText);
  int Remove(CharT ch);
  int Insert(int index, CharT ch);
  int Insert(int index, PCXSTR text);
  int Delete(int index, int count = 1);

  // Formatting with the Windows printf rules (see Format.h). CString arguments may be passed
  // directly; they format as their text.
  template <class... Args>
  void Format(PCXSTR format, const Args&... args) {
    FormatC(format, WinFormatArg(args)...);
  }
  template <class... Args>
  void AppendFormat(PCXSTR format, const Args&... args) {
    AppendFormatC(format, WinFormatArg(args)...);
  }
  void FormatV(PCXSTR format, va_list args);
  void AppendFormatV(PCXSTR format, va_list args);
  void FormatC(PCXSTR format, ...);
  void AppendFormatC(PCXSTR format, ...);

 private:
  static StringType Convert(PCYSTR text, size_t length);

  StringType m_str;
};

extern template class CStringT<char>;
extern template class CStringT<wchar_t>;

using CStringA = CStringT<char>;
using CStringW = CStringT<wchar_t>;
#ifdef KV_SERVER_FAMILY
using CString = CStringA;
#else
using CString = CStringW;
#endif

template <class CharT>
struct std::hash<CStringT<CharT>> {
  size_t operator()(const CStringT<CharT>& s) const noexcept {
    return std::hash<std::basic_string_view<CharT>>()(
        std::basic_string_view<CharT>(s.GetString(), static_cast<size_t>(s.GetLength())));
  }
};

// Writes the text as UTF-8 (test messages, logs).
std::ostream& operator<<(std::ostream& os, const CStringA& s);
std::ostream& operator<<(std::ostream& os, const CStringW& s);

#include "platform/win/CStringArray.h"
