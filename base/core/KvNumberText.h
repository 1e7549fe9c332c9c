#pragma once
// The classifier behind KvT::IsNumerical (also used by the text lists and the grid cells).
#include "platform/win/CString.h"

namespace KvT {

// Classification word of a text:
//   1  the text is not empty (before blanks are trimmed)
//   2  the trimmed text is a number: only "0123456789.-", at least one digit, at most one ".",
//      and no "-" or exactly one "-" at the first position
//   4  the value is not zero
//   8  the text does not hold exactly one "-"
//   16 the text is not an integer
int ClassifyNumberText(CString text);

// Bits 1 and 2 of ClassifyNumberText are both set.
bool IsNumberText(CString text);

}  // namespace KvT
