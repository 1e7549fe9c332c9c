#include "base/CStrList.h"

#include <cstdlib>
#include <cstring>

#include "base/KvBaseDll.h"
#include "base/KvNumberText.h"
#include "platform/win/CodePage.h"

namespace {

const int kNoInt = -999999999;
const double kNoReal = -999999999.0;

// The blanks of the run-time library.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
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
  DropBlanks(s);
  if (!s.empty() && s[0] == '(') {
    s.erase(0, 1);
    if (!s.empty()) s.pop_back();
  }
  return s;
}

CString ToText(const std::string& s, unsigned int codePage) {
  const std::wstring w = WinMultiByteToWide(s, codePage);
  return CString(w.data(), static_cast<int>(w.size()));
}

unsigned int ResolveCodePage(int codePage) {
  return codePage == 0 ? Kv::GetAppCodePage() : static_cast<unsigned int>(codePage);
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

int CStrList::CountItems(const CString& text, unsigned int codePage) {
  std::string rest = Prepare(text, codePage);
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

CString CStrList::ItemAt(const CString& text, int index, int stripQuotes, unsigned int codePage) {
  if (index < 0) return CString();
  std::string rest = Prepare(text, codePage);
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
  return ToText(item, codePage);
}

// ---- the object -----------------------------------------------------------------------------

CStrList::CStrList() : m_codePage(Kv::GetAppCodePage()) {}
CStrList::CStrList(CString text) : m_text(text), m_codePage(Kv::GetAppCodePage()) {}

void CStrList::Init(CString text) {
  m_text = text;
  m_codePage = Kv::GetAppCodePage();
}

void CStrList::SetCodePage(unsigned int codePage) { m_codePage = codePage; }

int CStrList::GetCount() { return CountItems(m_text, m_codePage); }

CString CStrList::GetStrAt(int index) {
  if (m_text.IsEmpty()) return CString();
  return ItemAt(m_text, index, 1, m_codePage);
}

int CStrList::GetIntAt(int index) {
  if (m_text.IsEmpty()) return kNoInt;
  const CString item = ItemAt(m_text, index, 0, Kv::GetAppCodePage());
  if (!KvT::IsNumberText(item)) return kNoInt;
  return static_cast<int>(std::wcstol(item.GetString(), nullptr, 10));  // _wtoi
}

double CStrList::GetDoubleAt(int index) {
  if (m_text.IsEmpty()) return kNoReal;
  const CString item = ItemAt(m_text, index, 0, Kv::GetAppCodePage());
  if (!KvT::IsNumberText(item)) return kNoReal;
  return std::wcstod(item.GetString(), nullptr);  // _wtof
}

int CStrList::GetCount(CString text, int codePage) {
  return CountItems(text, ResolveCodePage(codePage));
}

CString CStrList::GetAt(CString text, int index, int stripQuotes, int codePage) {
  return ItemAt(text, index, stripQuotes, ResolveCodePage(codePage));
}

CStrList::~CStrList() = default;

CString CStrList::Data() { return m_text; }
