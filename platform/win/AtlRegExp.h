#pragma once
// ATL's regular-expression class: its pattern grammar, matched without backtracking.
//
// Grammar: "." any character; "[...]" a class ("^" first negates, "a-z" ranges, "\" escapes);
// "{...}" and "(...)" groups; "?", "*", "+" (each optionally followed by "?", which changes
// nothing for a yes-or-no match); "|" alternatives; "!" before an item: no match of that item
// here (nothing is consumed); "^" at the very start anchors at the start of the text; "$" the
// end of the text; "\" before a letter names an abbreviation: \a [a-zA-Z0-9], \b [ \t],
// \c [a-zA-Z], \d [0-9], \h [0-9a-fA-F], \n \r|(\r?\n), \q a quoted text, \w [a-zA-Z]+,
// \z [0-9]+; before anything else it takes the character as it is.
//
// Matching finds the pattern at some position of the text (unless anchored by "^"). The
// matcher keeps every live state at once (time linear in the text for a given pattern, no
// recursion over the text), so long texts from drawings cannot exhaust the stack.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win/WinTypes.h"

enum REParseError : int {
  REPARSE_ERROR_OK = 0,
  REPARSE_ERROR_OUTOFMEMORY = 1,
  REPARSE_ERROR_BRACE_EXPECTED = 2,
  REPARSE_ERROR_PAREN_EXPECTED = 3,
  REPARSE_ERROR_BRACKET_EXPECTED = 4,
  REPARSE_ERROR_UNEXPECTED = 5,
  REPARSE_ERROR_EMPTY_RANGE = 6,
  REPARSE_ERROR_INVALID_GROUP = 7,
  REPARSE_ERROR_INVALID_RANGE = 8,
  REPARSE_ERROR_EMPTY_REPEATOP = 9,
  REPARSE_ERROR_INVALID_INPUT = 10,
};

namespace KvAtlRx {
struct Program;
}  // namespace KvAtlRx

// Character type of the texts: TCHAR by default, as ATL's traits choose it.
template <class CharT = TCHAR>
class CAtlRegExp {
 public:
  CAtlRegExp();
  ~CAtlRegExp();
  CAtlRegExp(const CAtlRegExp&) = delete;
  CAtlRegExp& operator=(const CAtlRegExp&) = delete;

  // Compiles the pattern; anything but REPARSE_ERROR_OK leaves nothing to match with.
  REParseError Parse(const CharT* pattern, bool caseSensitive = true);
  // Whether the parsed pattern matches somewhere in the text; false without a parsed pattern.
  bool Match(const CharT* text) const;

 private:
  std::unique_ptr<KvAtlRx::Program> m_program;
};

extern template class CAtlRegExp<char>;
extern template class CAtlRegExp<wchar_t>;
