// The kernel's test for Chinese characters in a text, which the text converters use to tell
// whether a typeface can show it.
#include "kernel/builder/GraphUnitOpt.h"

namespace {

bool IsIdeograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
         (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
         (c >= 0x20000 && c <= 0x3134F);  // the extensions beyond the basic plane
}

}  // namespace

bool GraphUnitOpt::IsHz2(const wchar_t* text) {
  if (text == nullptr) return false;
  for (const wchar_t* p = text; *p != 0; ++p) {
    char32_t c = static_cast<char32_t>(*p);
    // A text in 16-bit units carries the characters beyond the basic plane as pairs.
    if (c >= 0xD800 && c <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(p[1]) - 0xDC00);
      ++p;
    }
    if (IsIdeograph(c)) return true;
  }
  return false;
}
