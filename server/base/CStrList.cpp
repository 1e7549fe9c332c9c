/*
 * Splits the text of a parenthesised list into nested lists, quoted strings, Nil and numbers,
 * separated by spaces or a comma. GetAtHelper picks a reader by the item's first character, and
 * the reader cuts the item off the front of `rest`, which serves as the position. The static
 * GetCount and GetAt do this on a copy, and the object's getters pass them the stored text. No
 * parsed items are kept, so each of these calls scans from the first item again.
 */
#include "server/base/CStrList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/KvNumberText.h"

namespace {

// Returned for an empty text or an item that is not a number, so a list holding this very value
// cannot be told from a failure.
constexpr int kNoInt = -999999999;
constexpr double kNoReal = -999999999.0;

// For a text of spaces alone the search gives npos, and the minimum turns that into erasing
// everything.
void DropSpaces(KvStringA& s) { s.erase(0, std::min(s.find_first_not_of(' '), s.size())); }

// Spaces, at most one comma, spaces.
void DropSeparator(KvStringA& s) {
  DropSpaces(s);
  if (!s.empty() && s[0] == ',') {
    s.erase(0, 1);
    DropSpaces(s);
  }
}

// Backslash-quote pairs become quotes, once: a backslash before an escaped quote stays.
KvStringA Unescape(KvStringA item) {
  item.Replace("\\\"", "\"");
  return item;
}

// Leading spaces and the outer parentheses dropped.
KvStringA Prepare(const KvStringA& text) {
  KvStringA s = text;
  DropSpaces(s);
  if (!s.empty() && s[0] == '(') {
    s.erase(0, 1);
    // The last character goes without being looked at, so the text has to end with its closing
    // parenthesis.
    if (!s.empty()) s.pop_back();
  }
  return s;
}

bool IsNumber(const KvStringA& item) { return KvT::IsNumberText(CString(item.c_str())); }

}  // namespace

KvStringA CStrList::GetAtHelper(KvStringA& rest) {
  DropSpaces(rest);
  if (rest.empty()) return GetNumAtHelper(rest);
  const char c = rest[0];
  if (c == '(') return GetListAtHelper(rest);
  if (c == '"') return GetStrAtHelper(rest);
  if (c == 'N' || c == 'n') return GetNilAtHelper(rest);
  if (std::strchr("0123456789.+-", c) != nullptr) return GetNumAtHelper(rest);
  // No reader fits this character: the caller gets a pair of quotes and `rest` stays where it is.
  return KvStringA("\"\"");
}

// Takes everything up to the matching parenthesis: "(1 (2 3)) 4" gives "(1 (2 3))" and leaves "
// 4". Parentheses inside quotes do not change the depth.
KvStringA CStrList::GetListAtHelper(KvStringA& rest) {
  int depth = 0;
  bool inQuote = false;
  bool afterBackslash = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '(' && !inQuote) {
      ++depth;
    } else if (c == ')' && !inQuote) {
      if (depth == 1) {
        KvStringA item = Unescape(KvStringA(rest.substr(0, i + 1)));
        rest.erase(0, i + 1);
        return item;
      }
      --depth;
    } else if (c == '"' && !afterBackslash) {
      inQuote = !inQuote;
    }
    afterBackslash = c == '\\';
  }
  return KvStringA();  // unterminated: nothing consumed
}

KvStringA CStrList::GetStrAtHelper(KvStringA& rest) {
  bool afterBackslash = false;
  // Starts at 1 because the opening quote is at 0; both quotes stay on the item.
  for (size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"' && !afterBackslash) {
      KvStringA item = Unescape(KvStringA(rest.substr(0, i + 1)));
      rest.erase(0, i + 1);
      return item;
    }
    afterBackslash = c == '\\';
  }
  return KvStringA();  // unterminated: nothing consumed
}

KvStringA CStrList::GetNilAtHelper(KvStringA& rest) {
  DropSpaces(rest);
  if (rest.size() >= 3 && (rest[0] == 'N' || rest[0] == 'n') &&
      (rest[1] == 'I' || rest[1] == 'i') && (rest[2] == 'L' || rest[2] == 'l')) {
    rest.erase(0, 3);
    return KvStringA("Nil");
  }
  return KvStringA();
}

KvStringA CStrList::GetNumAtHelper(KvStringA& rest) {
  DropSpaces(rest);
  size_t i = 0;
  if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
  while (i < rest.size() && ((rest[i] >= '0' && rest[i] <= '9') || rest[i] == '.')) ++i;
  KvStringA number(rest.substr(0, i));
  rest.erase(0, i);
  // Brings numbers to one form: "+5" becomes "5", ".5" becomes "0.5" and "-.5" becomes "-0.5".
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  if (!number.empty() && number[0] == '.') return KvStringA("0" + number);
  if (number.size() >= 2 && number[0] == '-' && number[1] == '.')
    return KvStringA("-0" + number.substr(1));
  return number;
}

int CStrList::GetCount(KvStringA text) {
  KvStringA rest = Prepare(text);
  size_t before = rest.size();
  GetAtHelper(rest);
  int count = 0;
  // Each pass counts the item read before it. For "(1,2)" the reads leave 2, 0 and 0 characters,
  // and the third, which takes nothing, ends the loop at 2.
  while (rest.size() != before) {  // the last item consumed something
    DropSeparator(rest);
    before = rest.size();
    GetAtHelper(rest);
    ++count;
  }
  return count;
}

KvStringA CStrList::GetAt(KvStringA text, int index, int stripQuotes) {
  if (index < 0) return KvStringA();
  KvStringA rest = Prepare(text);
  KvStringA item;
  for (int i = 0; i <= index; ++i) {
    item = GetAtHelper(rest);
    if (i == index) break;
    DropSeparator(rest);
  }
  if (stripQuotes != 0 && !item.empty() && item.front() == '"' && item.back() == '"') {
    // An item made of quotes alone has no other character and becomes empty.
    const size_t first = item.find_first_not_of('"');
    if (first == KvStringA::npos)
      item.clear();
    else
      item = KvStringA(item.substr(first, item.find_last_not_of('"') - first + 1));
  }
  return item;
}

CStrList::CStrList() = default;
CStrList::CStrList(KvStringA text) : m_text(std::move(text)) {}
CStrList::~CStrList() = default;

void CStrList::Init(KvStringA text) { m_text = std::move(text); }

KvStringA CStrList::Data() { return m_text; }

int CStrList::GetCount() { return GetCount(m_text); }

int CStrList::GetIntAt(int index) {
  if (m_text.empty()) return kNoInt;
  const KvStringA item = GetAt(m_text, index, 0);
  if (!IsNumber(item)) return kNoInt;
  // strtol stops at a decimal point, so an item such as 2.7 that passes the number test gives 2.
  return int(std::strtol(item.c_str(), nullptr, 10));
}

double CStrList::GetDoubleAt(int index) {
  if (m_text.empty()) return kNoReal;
  const KvStringA item = GetAt(m_text, index, 0);
  if (!IsNumber(item)) return kNoReal;
  return std::atof(item.c_str());
}

KvStringA CStrList::GetStrAt(int index) {
  if (m_text.empty()) return KvStringA();
  return GetAt(m_text, index, 1);
}
