#include "platform/win/CString.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// Walks a text character by character: for narrow text a double-byte character of the ANSI
// code page is one step of two bytes; wide text steps one unit.
template <class CharT>
struct Walker {
  const BYTE* lead = nullptr;
  Walker() {
    if constexpr (std::is_same_v<CharT, char>) lead = WinLeadByteTable();
  }
  size_t step(const CharT* s, size_t i, size_t n) const {
    if constexpr (std::is_same_v<CharT, char>) {
      if (lead != nullptr && i + 1 < n && lead[static_cast<unsigned char>(s[i])]) return 2;
    }
    (void)s;
    (void)i;
    (void)n;
    return 1;
  }
};

template <class CharT>
bool isAsciiUpper(CharT c) {
  return c >= 'A' && c <= 'Z';
}
template <class CharT>
bool isAsciiLower(CharT c) {
  return c >= 'a' && c <= 'z';
}
template <class CharT>
CharT foldLower(CharT c) {
  return isAsciiUpper(c) ? static_cast<CharT>(c - 'A' + 'a') : c;
}

// White space of the Windows run time: the ASCII spaces, and for wide text the Unicode spaces.
template <class CharT>
bool isSpace(CharT c) {
  if (c == ' ' || (c >= 9 && c <= 13)) return true;
  if constexpr (std::is_same_v<CharT, wchar_t>) {
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
  }
  return false;
}

template <class CharT>
size_t textLength(const CharT* s) {
  return s == nullptr ? 0 : std::char_traits<CharT>::length(s);
}

// Whether the character s[0..len) is one of the characters of `set`.
template <class CharT>
bool inSet(const Walker<CharT>& w, const CharT* set, size_t setLen, const CharT* ch, size_t len) {
  for (size_t i = 0; i < setLen;) {
    size_t k = w.step(set, i, setLen);
    if (k == len && std::char_traits<CharT>::compare(set + i, ch, len) == 0) return true;
    i += k;
  }
  return false;
}

// Number of leading characters (in units) that are (include=true) or are not in the set.
template <class CharT>
size_t span(const std::basic_string<CharT>& s, size_t from, const CharT* set, bool include) {
  Walker<CharT> w;
  size_t setLen = textLength(set);
  size_t i = from;
  while (i < s.size()) {
    size_t k = w.step(s.data(), i, s.size());
    bool found = inSet(w, set, setLen, s.data() + i, k);
    if (found != include) break;
    i += k;
  }
  return i - from;
}

// The character-start positions at which `sub` occurs, left to right, without overlaps.
template <class CharT>
size_t findFrom(const std::basic_string<CharT>& s, size_t from, const CharT* sub, size_t subLen) {
  if constexpr (std::is_same_v<CharT, wchar_t>) {
    return s.find(sub, from, subLen);
  } else {
    Walker<CharT> w;
    if (w.lead == nullptr) return s.find(sub, from, subLen);
    for (size_t i = from; i + subLen <= s.size();) {
      if (s.compare(i, subLen, sub, subLen) == 0) return i;
      i += w.step(s.data(), i, s.size());
    }
    return std::basic_string<CharT>::npos;
  }
}

template <class CharT>
std::basic_string<CharT> foldedLower(const std::basic_string<CharT>& s) {
  std::basic_string<CharT> r(s);
  Walker<CharT> w;
  for (size_t i = 0; i < r.size();) {
    size_t k = w.step(r.data(), i, r.size());
    if (k == 1) r[i] = foldLower(r[i]);
    i += k;
  }
  return r;
}

template <class CharT>
int compareUnits(const CharT* a, size_t na, const CharT* b, size_t nb) {
  int c = std::char_traits<CharT>::compare(a, b, std::min(na, nb));
  if (c != 0) return c < 0 ? -1 : 1;
  return na < nb ? -1 : (na > nb ? 1 : 0);
}

}  // namespace

template <class CharT>
typename CStringT<CharT>::StringType CStringT<CharT>::Convert(PCYSTR text, size_t length) {
  if constexpr (std::is_same_v<CharT, wchar_t>) {
    return WinMultiByteToWide(std::string_view(text, length), CP_ACP);
  } else {
    return WinWideToMultiByte(std::wstring_view(text, length), CP_ACP);
  }
}

template <class CharT>
void CStringT<CharT>::ReleaseBuffer(int newLength) {
  size_t len;
  if (newLength < 0) {
    len = std::find(m_str.begin(), m_str.end(), CharT(0)) - m_str.begin();
  } else {
    len = std::min(static_cast<size_t>(newLength), m_str.size());
  }
  m_str.resize(len);
}

template <class CharT>
int CStringT<CharT>::Compare(PCXSTR text) const {
  return compareUnits(m_str.data(), m_str.size(), text == nullptr ? m_str.data() : text,
                      textLength(text));
}

template <class CharT>
int CStringT<CharT>::CompareNoCase(PCXSTR text) const {
  StringType a = foldedLower(m_str);
  StringType b = foldedLower(StringType(text == nullptr ? StringType() : StringType(text)));
  return compareUnits(a.data(), a.size(), b.data(), b.size());
}

template <class CharT>
int CStringT<CharT>::Find(CharT ch, int start) const {
  if (start < 0) start = 0;
  Walker<CharT> w;
  for (size_t i = static_cast<size_t>(start); i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    if (k == 1 && m_str[i] == ch) return static_cast<int>(i);
    i += k;
  }
  return -1;
}

template <class CharT>
int CStringT<CharT>::Find(PCXSTR text, int start) const {
  if (start < 0) start = 0;
  if (static_cast<size_t>(start) > m_str.size() || text == nullptr) return -1;
  size_t pos = findFrom(m_str, static_cast<size_t>(start), text, textLength(text));
  return pos == StringType::npos ? -1 : static_cast<int>(pos);
}

template <class CharT>
int CStringT<CharT>::ReverseFind(CharT ch) const {
  // Wide text has no lead bytes: the last match is found from the end, so that asking for the
  // last line of a long text costs only that line.
  if constexpr (!std::is_same_v<CharT, char>) {
    const size_t at = m_str.rfind(ch);
    return at == StringType::npos ? -1 : static_cast<int>(at);
  }
  Walker<CharT> w;
  int found = -1;
  for (size_t i = 0; i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    if (k == 1 && m_str[i] == ch) found = static_cast<int>(i);
    i += k;
  }
  return found;
}

template <class CharT>
int CStringT<CharT>::FindOneOf(PCXSTR charSet) const {
  size_t n = span(m_str, 0, charSet, false);
  return n < m_str.size() ? static_cast<int>(n) : -1;
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Mid(int first, int count) const {
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  size_t len = m_str.size();
  size_t f = static_cast<size_t>(first);
  if (f >= len) return CStringT();
  size_t c = std::min(static_cast<size_t>(count), len - f);
  CStringT r;
  r.m_str.assign(m_str, f, c);
  return r;
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Left(int count) const {
  return Mid(0, count);
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Right(int count) const {
  if (count < 0) count = 0;
  size_t c = std::min(static_cast<size_t>(count), m_str.size());
  CStringT r;
  r.m_str.assign(m_str, m_str.size() - c, c);
  return r;
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::SpanIncluding(PCXSTR charSet) const {
  return Left(static_cast<int>(span(m_str, 0, charSet, true)));
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::SpanExcluding(PCXSTR charSet) const {
  return Left(static_cast<int>(span(m_str, 0, charSet, false)));
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Tokenize(PCXSTR delimiters, int& start) const {
  if (start < 0) return CStringT();
  size_t len = m_str.size();
  size_t from = static_cast<size_t>(start);
  if (delimiters == nullptr || delimiters[0] == 0) {
    if (from < len) {
      // The rest is the only token; the next call ends the loop instead of repeating it.
      start = static_cast<int>(len);
      return Mid(static_cast<int>(from));
    }
  } else if (from < len) {
    size_t skip = span(m_str, from, delimiters, true);
    if (from + skip < len) {
      size_t tokenStart = from + skip;
      size_t tokenLen = span(m_str, tokenStart, delimiters, false);
      // Past the delimiter that ended the token (a double-byte delimiter counts its two units).
      size_t next = tokenStart + tokenLen;
      if (next < len)
        next += Walker<CharT>().step(m_str.data(), next, len);
      else
        next = len + 1;
      start = static_cast<int>(next);
      return Mid(static_cast<int>(tokenStart), static_cast<int>(tokenLen));
    }
  }
  start = -1;
  return CStringT();
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeUpper() {
  Walker<CharT> w;
  for (size_t i = 0; i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    if (k == 1 && isAsciiLower(m_str[i])) m_str[i] = static_cast<CharT>(m_str[i] - 'a' + 'A');
    i += k;
  }
  return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeLower() {
  m_str = foldedLower(m_str);
  return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeReverse() {
  Walker<CharT> w;
  StringType r;
  r.reserve(m_str.size());
  std::vector<std::pair<size_t, size_t>> chars;
  for (size_t i = 0; i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    chars.emplace_back(i, k);
    i += k;
  }
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) r.append(m_str, it->first, it->second);
  m_str.swap(r);
  return *this;
}

namespace {

// Trimming rule: a single-unit character accepted by `pred` is removed from the chosen ends.
template <class CharT, class Pred>
void trimText(std::basic_string<CharT>& s, bool left, bool right, Pred pred) {
  Walker<CharT> w;
  size_t begin = 0;
  size_t i = 0;
  bool leading = left;
  size_t keepEnd = 0;  // end of the last character that is kept
  while (i < s.size()) {
    size_t k = w.step(s.data(), i, s.size());
    bool trimmable = pred(s.data() + i, k);
    if (leading && trimmable) {
      begin = i + k;
    } else {
      leading = false;
      if (!trimmable || !right) keepEnd = i + k;
    }
    i += k;
  }
  if (!right) keepEnd = s.size();
  if (keepEnd < begin) keepEnd = begin;
  s = s.substr(begin, keepEnd - begin);
}

}  // namespace

template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim() {
  trimText(m_str, true, true, [](const CharT* c, size_t k) { return k == 1 && isSpace(*c); });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim(CharT target) {
  trimText(m_str, true, true,
           [target](const CharT* c, size_t k) { return k == 1 && *c == target; });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim(PCXSTR targets) {
  Walker<CharT> w;
  size_t n = textLength(targets);
  trimText(m_str, true, true, [&](const CharT* c, size_t k) { return inSet(w, targets, n, c, k); });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft() {
  trimText(m_str, true, false, [](const CharT* c, size_t k) { return k == 1 && isSpace(*c); });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(CharT target) {
  trimText(m_str, true, false,
           [target](const CharT* c, size_t k) { return k == 1 && *c == target; });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(PCXSTR targets) {
  Walker<CharT> w;
  size_t n = textLength(targets);
  trimText(m_str, true, false,
           [&](const CharT* c, size_t k) { return inSet(w, targets, n, c, k); });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight() {
  trimText(m_str, false, true, [](const CharT* c, size_t k) { return k == 1 && isSpace(*c); });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(CharT target) {
  trimText(m_str, false, true,
           [target](const CharT* c, size_t k) { return k == 1 && *c == target; });
  return *this;
}
template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(PCXSTR targets) {
  Walker<CharT> w;
  size_t n = textLength(targets);
  trimText(m_str, false, true,
           [&](const CharT* c, size_t k) { return inSet(w, targets, n, c, k); });
  return *this;
}

template <class CharT>
int CStringT<CharT>::Replace(CharT oldChar, CharT newChar) {
  if (oldChar == newChar) return 0;
  Walker<CharT> w;
  int count = 0;
  for (size_t i = 0; i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    if (k == 1 && m_str[i] == oldChar) {
      m_str[i] = newChar;
      ++count;
    }
    i += k;
  }
  return count;
}

template <class CharT>
int CStringT<CharT>::Replace(PCXSTR oldText, PCXSTR newText) {
  size_t oldLen = textLength(oldText);
  if (oldLen == 0) return 0;
  StringType with = newText == nullptr ? StringType() : StringType(newText);  // may alias this text
  StringType search(oldText, oldLen);
  StringType r;
  int count = 0;
  size_t pos = 0;
  for (;;) {
    size_t hit = findFrom(m_str, pos, search.data(), oldLen);
    if (hit == StringType::npos) break;
    r.append(m_str, pos, hit - pos);
    r += with;
    pos = hit + oldLen;
    ++count;
  }
  if (count == 0) return 0;
  r.append(m_str, pos, StringType::npos);
  m_str.swap(r);
  return count;
}

template <class CharT>
int CStringT<CharT>::Remove(CharT ch) {
  Walker<CharT> w;
  StringType r;
  r.reserve(m_str.size());
  int count = 0;
  for (size_t i = 0; i < m_str.size();) {
    size_t k = w.step(m_str.data(), i, m_str.size());
    if (k == 1 && m_str[i] == ch)
      ++count;
    else
      r.append(m_str, i, k);
    i += k;
  }
  m_str.swap(r);
  return count;
}

template <class CharT>
int CStringT<CharT>::Insert(int index, CharT ch) {
  if (index < 0) index = 0;
  size_t at = std::min(static_cast<size_t>(index), m_str.size());
  m_str.insert(at, 1, ch);
  return GetLength();
}

template <class CharT>
int CStringT<CharT>::Insert(int index, PCXSTR text) {
  if (index < 0) index = 0;
  size_t at = std::min(static_cast<size_t>(index), m_str.size());
  if (text != nullptr) {
    StringType copy(text);  // may point into this text
    m_str.insert(at, copy);
  }
  return GetLength();
}

template <class CharT>
int CStringT<CharT>::Delete(int index, int count) {
  if (index < 0) index = 0;
  if (count <= 0 || static_cast<size_t>(index) >= m_str.size()) return GetLength();
  m_str.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

template <class CharT>
void CStringT<CharT>::FormatV(PCXSTR format, va_list args) {
  m_str = WinFormatV(format, args);
}

template <class CharT>
void CStringT<CharT>::AppendFormatV(PCXSTR format, va_list args) {
  StringType more = WinFormatV(format, args);  // the arguments may point into this text
  m_str += more;
}

template <class CharT>
void CStringT<CharT>::FormatC(PCXSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

template <class CharT>
void CStringT<CharT>::AppendFormatC(PCXSTR format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatV(format, args);
  va_end(args);
}

template class CStringT<char>;
template class CStringT<wchar_t>;

std::ostream& operator<<(std::ostream& os, const CStringA& s) {
  std::wstring w = WinMultiByteToWide(
      std::string_view(s.GetString(), static_cast<size_t>(s.GetLength())), CP_ACP);
  return os << WinWideToMultiByte(w, CP_UTF8);
}

std::ostream& operator<<(std::ostream& os, const CStringW& s) {
  return os << WinWideToMultiByte(
             std::wstring_view(s.GetString(), static_cast<size_t>(s.GetLength())), CP_UTF8);
}
