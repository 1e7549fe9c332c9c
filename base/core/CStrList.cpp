#include "base/core/CStrList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/core/KvNumberText.h"

#ifndef KV_SERVER_FAMILY
#include "base/core/KvBaseDll.h"
#include "platform/win/CodePage.h"
#endif

namespace {

const int kNoInt = -999999999;
const double kNoReal = -999999999.0;

// The blanks of the run-time library; the server build takes the space only.
bool IsBlank(char c) {
#ifdef KV_SERVER_FAMILY
  return c == ' ';
#else
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
#endif
}

void DropBlanks(std::string& s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  s.erase(0, i);
}

// Blanks, at most one comma, blanks.
void DropSeparator(std::string& s) {
  DropBlanks(s);
  if (!s.empty() && s[0] == ',') {
    s.erase(0, 1);
    DropBlanks(s);
  }
}

// Drops leading blanks and the outer parentheses of a row.
std::string DropOuterList(std::string s) {
  DropBlanks(s);
  if (!s.empty() && s[0] == '(') {
    s.erase(0, 1);
    if (!s.empty()) s.pop_back();
  }
  return s;
}

#ifdef KV_SERVER_FAMILY
// Bytes as given: no character is longer than one byte.
const BYTE* LeadTable(unsigned int) { return nullptr; }

size_t CharLen(const BYTE*, const std::string&, size_t) { return 1; }

// Backslash-quote pairs become quotes as KvStringA::Replace replaces them.
std::string Unescape(const std::string& s, unsigned int) {
  KvStringA item(s);
  item.Replace("\\\"", "\"");
  return item;
}

// Drops leading blanks and the outer parentheses.
std::string Prepare(const KvStringA& text, unsigned int) {
  std::string s = text;
#else
// Lead bytes of the double-byte code page: a trail byte is never taken for a backslash, a quote
// or a parenthesis.
const BYTE* LeadTable(unsigned int codePage) {
  return WinLeadByteTableFor(codePage == 0 ? CP_ACP : codePage);
}

size_t CharLen(const BYTE* lead, const std::string& s, size_t i) {
  return static_cast<size_t>(WinCharLength(lead, s.data() + i, s.size() - i));
}

// Every backslash-quote pair becomes a quote.
std::string Unescape(const std::string& s, unsigned int codePage) {
  const BYTE* lead = LeadTable(codePage);
  std::string r;
  r.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const size_t n = CharLen(lead, s, i);
    if (n == 1 && s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '"') {
      r += '"';
      i += 2;
    } else {
      r.append(s, i, n);
      i += n;
    }
  }
  return r;
}

// Converts, drops leading blanks and the outer parentheses.
std::string Prepare(const CString& text, unsigned int codePage) {
  std::string s = WinWideToMultiByte(
      std::wstring_view(text.GetString(), static_cast<size_t>(text.GetLength())), codePage);
#endif
  return DropOuterList(std::move(s));
}

#ifdef KV_SERVER_FAMILY
bool IsNumber(const KvStringA& item) { return KvT::IsNumberText(CString(item.c_str())); }
#else
bool IsAscii(const std::string& s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

CString ToText(const std::string& s, unsigned int codePage) {
  // Plain ASCII reads the same in the code pages whose ASCII range is ASCII, without a
  // conversion.
  const unsigned int cp = codePage == CP_ACP ? GetACP() : codePage;
  if (cp == 936 || cp == 1252 || cp == CP_UTF8) {
    if (IsAscii(s)) {
      CString text;
      const int length = static_cast<int>(s.size());
      wchar_t* out = text.GetBufferSetLength(length);
      for (int i = 0; i < length; ++i) out[i] = static_cast<wchar_t>(s[static_cast<size_t>(i)]);
      text.ReleaseBufferSetLength(length);
      return text;
    }
  }
  const std::wstring w = WinMultiByteToWide(s, codePage);
  return CString(w.data(), static_cast<int>(w.size()));
}

unsigned int ResolveCodePage(int codePage) {
  return codePage == 0 ? Kv::GetAppCodePage() : static_cast<unsigned int>(codePage);
}

// One pass over a row's bytes giving its first items as the item helpers below give them one at
// a time (with their quotes stripped), without copying the rest of the row for every item.
class ItemScanner {
 public:
  // `buffer` holds a quoted item's text while it is read.
  ItemScanner(std::string_view row, unsigned int codePage, std::string& buffer)
      : m_s(row), m_text(buffer), m_codePage(codePage), m_lead(LeadTable(codePage)) {
    // Leading blanks and the row's outer parentheses go, as Prepare drops them.
    SkipBlanks();
    if (m_at < m_s.size() && m_s[m_at] == '(') {
      m_s = m_s.substr(m_at + 1);
      if (!m_s.empty()) m_s.remove_suffix(1);
      m_at = 0;
    }
  }

  // The next item's text; false once the scan stands still (this item and all later ones are
  // empty).
  bool Next(std::string& item) {
    item.clear();
    if (m_stuck) return false;
    SkipBlanks();
    const size_t before = m_at;
    if (m_at < m_s.size()) {
      const char c = m_s[m_at];
      if (c == '(') {
        List(item);
      } else if (c == '"') {
        Quoted(item);
      } else if (c == 'N' || c == 'n') {
        Nil(item);
      } else if (std::strchr("0123456789.+-", c)) {
        Number(item);
      }
    }
    // An item that cannot be read is empty and consumes nothing; the separator after it is
    // still taken (so ",," gives an empty item). Where neither moves on, nothing ever will.
    if (m_at == before) item.clear();
    // Blanks, at most one comma, blanks.
    SkipBlanks();
    if (m_at < m_s.size() && m_s[m_at] == ',') {
      ++m_at;
      SkipBlanks();
    }
    if (m_at == before) m_stuck = true;
    return !m_stuck;
  }

 private:
  size_t Len(size_t i) const {
    return static_cast<size_t>(WinCharLength(m_lead, m_s.data() + i, m_s.size() - i));
  }
  void SkipBlanks() {
    while (m_at < m_s.size() && IsBlank(m_s[m_at])) ++m_at;
  }
  void List(std::string& item) {
    int depth = 0;
    bool inQuote = false, prevBackslash = false;
    for (size_t i = m_at; i < m_s.size();) {
      const size_t n = Len(i);
      const char c = n == 1 ? m_s[i] : '\0';
      if (c == '(' && !inQuote) {
        ++depth;
      } else if (c == ')' && !inQuote) {
        if (depth == 1) {
          item = Unescape(std::string(m_s.substr(m_at, i + 1 - m_at)), m_codePage);
          m_at = i + 1;
          return;
        }
        --depth;
      } else if (c == '"' && !prevBackslash) {
        inQuote = !inQuote;
      }
      prevBackslash = c == '\\';
      i += n;
    }
  }
  void Quoted(std::string& item) {
    // Most items hold no quote of their own. The first quote byte closes the item when the byte
    // before it is an ASCII character other than a backslash: no double-byte character then
    // holds the quote, and nothing escapes it.
    const size_t close = m_s.find('"', m_at + 1);
    if (close != std::string_view::npos &&
        (close == m_at + 1 ||
         (static_cast<unsigned char>(m_s[close - 1]) < 0x80 && m_s[close - 1] != '\\'))) {
      item.assign(m_s.data() + m_at + 1, close - m_at - 1);
      m_at = close + 1;
      return;
    }
    bool prevBackslash = false;
    m_text.clear();
    // Unescaped runs are copied whole; a backslash-quote pair becomes its quote.
    size_t run = m_at + 1;
    for (size_t i = run; i < m_s.size();) {
      const size_t n = Len(i);
      const char c = n == 1 ? m_s[i] : '\0';
      if (c == '"') {
        if (!prevBackslash) {
          m_text.append(m_s.data() + run, i - run);
          // The quotes at both ends go, the inner ones too once unescaped.
          const size_t first = m_text.find_first_not_of('"');
          if (first != std::string::npos)
            item.assign(m_text, first, m_text.find_last_not_of('"') - first + 1);
          m_at = i + 1;
          return;
        }
        m_text.append(m_s.data() + run, i - 1 - run);
        m_text += '"';
        run = i + 1;
      }
      prevBackslash = c == '\\';
      i += n;
    }
  }
  void Nil(std::string& item) {
    if (m_s.size() - m_at >= 3 && (m_s[m_at + 1] == 'I' || m_s[m_at + 1] == 'i') &&
        (m_s[m_at + 2] == 'L' || m_s[m_at + 2] == 'l')) {
      m_at += 3;
      item = "Nil";
    }
  }
  void Number(std::string& item) {
    size_t i = m_at;
    if (m_s[i] == '+' || m_s[i] == '-') ++i;
    while (i < m_s.size() && ((m_s[i] >= '0' && m_s[i] <= '9') || m_s[i] == '.')) ++i;
    std::string num(m_s.substr(m_at, i - m_at));
    m_at = i;
    if (!num.empty() && num[0] == '+') num.erase(0, 1);
    if (!num.empty() && num[0] == '.') {
      num = "0" + num;
    } else if (num.size() >= 2 && num[0] == '-' && num[1] == '.') {
      num = "-0" + num.substr(1);
    }
    item = std::move(num);
  }

  std::string_view m_s;
  std::string& m_text;
  unsigned int m_codePage;
  const BYTE* m_lead;
  size_t m_at = 0;
  bool m_stuck = false;
};

// The buffers of a scan, kept from row to row, so that reading a file's rows allocates only
// their texts.
struct ScanBuffers {
  std::string text, item, joined;
  std::vector<size_t> wide;
};

// The thread's buffers, found once per row: in a shared library every use of a thread-local
// variable may look its address up again, which costs more than the scan of a short row.
[[gnu::noinline]] ScanBuffers& ThreadScanBuffers() {
  thread_local ScanBuffers buffers;
  return buffers;
}

std::vector<CString> ScanItems(std::string_view row, int count, unsigned int codePage) {
  std::vector<CString> items(static_cast<size_t>(count > 0 ? count : 0));
  ScanBuffers& buffers = ThreadScanBuffers();
  std::string& text = buffers.text;
  std::string& item = buffers.item;
  std::string& joined = buffers.joined;
  std::vector<size_t>& wide = buffers.wide;
  joined.clear();
  wide.clear();
  ItemScanner scanner(row, codePage, text);
  // The items that need the code page are converted together, one line each: no character of a
  // double-byte code page holds a line feed byte. Should the lines not come back one for one
  // (broken characters at an item's end), each is converted on its own.
  for (size_t i = 0; i < items.size(); ++i) {
    if (!scanner.Next(item)) break;
    if (item.empty()) continue;
    if (IsAscii(item) || item.find('\n') != std::string::npos) {
      items[i] = ToText(item, codePage);
      continue;
    }
    joined += item;
    joined += '\n';
    wide.push_back(i);
  }
  if (wide.empty()) return items;
  const std::wstring all = WinMultiByteToWide(joined, codePage);
  if (!all.empty() && all.back() == L'\n' &&
      static_cast<size_t>(std::count(all.begin(), all.end(), L'\n')) == wide.size()) {
    size_t start = 0;
    for (const size_t at : wide) {
      const size_t end = all.find(L'\n', start);
      items[at] = CString(all.data() + start, static_cast<int>(end - start));
      start = end + 1;
    }
    return items;
  }
  size_t start = 0;
  for (const size_t at : wide) {
    const size_t end = joined.find('\n', start);
    items[at] = ToText(joined.substr(start, end - start), codePage);
    start = end + 1;
  }
  return items;
}
#endif

// Every quote at both ends of a quoted item goes.
std::string StripQuotes(std::string item) {
  if (item.empty() || item.front() != '"' || item.back() != '"') return item;
  const size_t first = item.find_first_not_of('"');
  return first == std::string::npos ? std::string()
                                    : item.substr(first, item.find_last_not_of('"') - first + 1);
}

}  // namespace

// ---- item helpers ---------------------------------------------------------------------------

std::string CStrList::GetAtHelper(std::string& rest, unsigned int codePage) {
  DropBlanks(rest);
  if (rest.empty()) return GetNumAtHelper(rest);
  const char c = rest[0];
  if (c == '(') return GetListAtHelper(rest, codePage);
  if (c == '"') return GetStrAtHelper(rest, codePage);
  if (c == 'N' || c == 'n') return GetNilAtHelper(rest);
  if (std::strchr("0123456789.+-", c)) return GetNumAtHelper(rest);
  return "\"\"";
}

std::string CStrList::GetListAtHelper(std::string& rest, unsigned int codePage) {
  const BYTE* lead = LeadTable(codePage);
  int depth = 0;
  bool inQuote = false;
  bool prevBackslash = false;
  for (size_t i = 0; i < rest.size();) {
    const size_t n = CharLen(lead, rest, i);
    const char c = n == 1 ? rest[i] : '\0';
    if (c == '(' && !inQuote) {
      ++depth;
    } else if (c == ')' && !inQuote) {
      if (depth == 1) {
        const std::string item = Unescape(rest.substr(0, i + 1), codePage);
        rest.erase(0, i + 1);
        return item;
      }
      --depth;
    } else if (c == '"' && !prevBackslash) {
      inQuote = !inQuote;
    }
    prevBackslash = c == '\\';
    i += n;
  }
  return std::string();  // unterminated: nothing consumed
}

std::string CStrList::GetStrAtHelper(std::string& rest, unsigned int codePage) {
  const BYTE* lead = LeadTable(codePage);
  bool prevBackslash = false;
  for (size_t i = 1; i < rest.size();) {
    const size_t n = CharLen(lead, rest, i);
    const char c = n == 1 ? rest[i] : '\0';
    if (c == '"' && !prevBackslash) {
      const std::string item = Unescape(rest.substr(0, i + 1), codePage);
      rest.erase(0, i + 1);
      return item;
    }
    prevBackslash = c == '\\';
    i += n;
  }
  return std::string();  // unterminated: nothing consumed
}

std::string CStrList::GetNilAtHelper(std::string& rest) {
  DropBlanks(rest);
  if (rest.size() >= 3 && (rest[0] == 'N' || rest[0] == 'n') &&
      (rest[1] == 'I' || rest[1] == 'i') && (rest[2] == 'L' || rest[2] == 'l')) {
    rest.erase(0, 3);
    return "Nil";
  }
  return std::string();
}

std::string CStrList::GetNumAtHelper(std::string& rest) {
  DropBlanks(rest);
  size_t i = 0;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
  while (i < rest.size() && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == '.')) ++i;
  std::string num = rest.substr(0, i);
  rest.erase(0, i);
  if (!num.empty() && num[0] == '+') num.erase(0, 1);
  if (!num.empty() && num[0] == '.') {
    num = "0" + num;
  } else if (num.size() >= 2 && num[0] == '-' && num[1] == '.') {
    num = "-0" + num.substr(1);
  }
  return num;
}

// ---- counting and indexing ------------------------------------------------------------------

int CStrList::CountItems(std::string rest, unsigned int codePage) {
  size_t before = rest.size();
  GetAtHelper(rest, codePage);
  int count = 0;
  while (rest.size() != before) {  // the last item consumed something
    DropSeparator(rest);
    before = rest.size();
    GetAtHelper(rest, codePage);
    ++count;
  }
  return count;
}

std::string CStrList::ItemAt(std::string rest, int index, int stripQuotes, unsigned int codePage) {
  if (index < 0) return std::string();
  std::string item;
  for (int i = 0; i <= index; ++i) {
    item = GetAtHelper(rest, codePage);
    if (i == index) break;
    DropSeparator(rest);
  }
  return stripQuotes != 0 ? StripQuotes(item) : item;
}

std::vector<std::string> CStrList::ItemsAt(std::string rest, int count, unsigned int codePage) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) {
    items.push_back(StripQuotes(GetAtHelper(rest, codePage)));
    DropSeparator(rest);
  }
  return items;
}

// ---- the object -----------------------------------------------------------------------------

CStrList::~CStrList() = default;

CStrList::Text CStrList::Data() { return m_text; }

#ifdef KV_SERVER_FAMILY

CStrList::CStrList() = default;
CStrList::CStrList(KvStringA text) : m_text(std::move(text)) {}

void CStrList::Init(KvStringA text) { m_text = std::move(text); }

int CStrList::GetCount() { return GetCount(m_text); }

KvStringA CStrList::GetStrAt(int index) {
  if (m_text.empty()) return KvStringA();
  return GetAt(m_text, index, 1);
}

std::vector<KvStringA> CStrList::GetStrs(int count) {
  std::vector<KvStringA> items;
  if (m_text.empty()) {
    items.resize(static_cast<size_t>(count > 0 ? count : 0));
    return items;
  }
  for (std::string& item : ItemsAt(Prepare(m_text, 0), count, 0)) items.emplace_back(item);
  return items;
}

int CStrList::GetIntAt(int index) {
  if (m_text.empty()) return kNoInt;
  const KvStringA item = GetAt(m_text, index, 0);
  if (!IsNumber(item)) return kNoInt;
  return static_cast<int>(std::strtol(item.c_str(), nullptr, 10));
}

double CStrList::GetDoubleAt(int index) {
  if (m_text.empty()) return kNoReal;
  const KvStringA item = GetAt(m_text, index, 0);
  if (!IsNumber(item)) return kNoReal;
  return std::atof(item.c_str());
}

int CStrList::GetCount(KvStringA text) { return CountItems(Prepare(text, 0), 0); }

KvStringA CStrList::GetAt(KvStringA text, int index, int stripQuotes) {
  return KvStringA(ItemAt(Prepare(text, 0), index, stripQuotes, 0));
}

#else

CStrList::CStrList() : m_codePage(Kv::GetAppCodePage()) {}
CStrList::CStrList(CString text) : m_text(text), m_codePage(Kv::GetAppCodePage()) {}

void CStrList::Init(CString text) {
  m_text = text;
  m_codePage = Kv::GetAppCodePage();
}

void CStrList::SetCodePage(unsigned int codePage) { m_codePage = codePage; }

int CStrList::GetCount() { return CountItems(Prepare(m_text, m_codePage), m_codePage); }

CString CStrList::GetStrAt(int index) {
  if (m_text.IsEmpty()) return CString();
  return ToText(ItemAt(Prepare(m_text, m_codePage), index, 1, m_codePage), m_codePage);
}

std::vector<CString> CStrList::GetStrs(std::string_view bytes, int count, unsigned int codePage) {
  return ScanItems(bytes, count, codePage);
}

std::vector<CString> CStrList::GetStrs(int count) {
  std::vector<CString> items;
  if (m_text.IsEmpty()) {
    items.resize(static_cast<size_t>(count > 0 ? count : 0));
    return items;
  }
  const std::string bytes = WinWideToMultiByte(
      std::wstring_view(m_text.GetString(), static_cast<size_t>(m_text.GetLength())), m_codePage);
  return ScanItems(bytes, count, m_codePage);
}

int CStrList::GetIntAt(int index) {
  if (m_text.IsEmpty()) return kNoInt;
  const CString item = GetAt(m_text, index, 0, 0);
  if (!KvT::IsNumberText(item)) return kNoInt;
  return static_cast<int>(std::wcstol(item.GetString(), nullptr, 10));  // _wtoi
}

double CStrList::GetDoubleAt(int index) {
  if (m_text.IsEmpty()) return kNoReal;
  const CString item = GetAt(m_text, index, 0, 0);
  if (!KvT::IsNumberText(item)) return kNoReal;
  return std::wcstod(item.GetString(), nullptr);  // _wtof
}

int CStrList::GetCount(CString text, int codePage) {
  const unsigned int cp = ResolveCodePage(codePage);
  return CountItems(Prepare(text, cp), cp);
}

CString CStrList::GetAt(CString text, int index, int stripQuotes, int codePage) {
  const unsigned int cp = ResolveCodePage(codePage);
  if (index < 0) return CString();
  return ToText(ItemAt(Prepare(text, cp), index, stripQuotes, cp), cp);
}

#endif
