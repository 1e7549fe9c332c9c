#include "base/core/CStrList.h"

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
  DropBlanks(s);
  if (!s.empty() && s[0] == '(') {
    s.erase(0, 1);
    if (!s.empty()) s.pop_back();
  }
  return s;
}

#ifdef KV_SERVER_FAMILY
bool IsNumber(const KvStringA& item) { return KvT::IsNumberText(CString(item.c_str())); }
#else
CString ToText(const std::string& s, unsigned int codePage) {
  const std::wstring w = WinMultiByteToWide(s, codePage);
  return CString(w.data(), static_cast<int>(w.size()));
}

unsigned int ResolveCodePage(int codePage) {
  return codePage == 0 ? Kv::GetAppCodePage() : static_cast<unsigned int>(codePage);
}
#endif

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
  if (stripQuotes != 0 && !item.empty() && item.front() == '"' && item.back() == '"') {
    const size_t first = item.find_first_not_of('"');
    item = first == std::string::npos ? std::string()
                                      : item.substr(first, item.find_last_not_of('"') - first + 1);
  }
  return item;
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
