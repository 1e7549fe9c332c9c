#pragma once
// Two-dimensional matrix codes drawn as blocks of filled squares and tagged with the code's
// text in extended data of "CODEBAR_GUID", and the search for such blocks in a window.
#include <vector>

#include "platform/win/CString.h"

class KvResbuf;

namespace sampleapp {

// The largest matrix code has 177 modules a side: more rows are refused before anything is
// added, so that a caller cannot make the drawing grow by the square of any count it likes.
constexpr int kMaxMatrixRows = 177;

// Items: insertion point, module size, the code's text, then the rows ('0' a dark module).
bool InsertBarCodeFunction(const KvResbuf* input, KvResbuf* output);
// Items: two corners. True when a tagged reference lies within their distance of the first.
bool IsHaveBarCodeFunction(const KvResbuf* input, KvResbuf* output);
// Items: two corners. Out: the insertion point and text of each tagged reference inside.
bool GetBarCodeFunction(const KvResbuf* input, KvResbuf* output);

}  // namespace sampleapp
