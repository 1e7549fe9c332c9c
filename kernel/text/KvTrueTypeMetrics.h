#pragma once
// Advance widths of characters in a named TrueType face, found through fontconfig and read with
// FreeType, in the units of a font whose cell (ascent plus descent) is a given height. A face
// name that no installed face carries gets a fixed advance of half the cell height.
#include <cstdint>

namespace KvText {

// The character set of the system code page: the value a face is asked for.
int CharsetOfCodePage(unsigned codePage);

// The advance of UTF-16 code `code` in `face` at a cell height of `cellHeight`; `charset`
// and the low byte of `pitchAndFamily` steer the choice of face like the family name.
double TrueTypeAdvance(const char* face, uint32_t code, bool bold, int charset, int pitchAndFamily,
                       double cellHeight);

// Whether an installed face carries the family name `face`.
bool HasTrueTypeFace(const char* face, bool bold);

}  // namespace KvText
