#pragma once
// Advance widths of characters in a named TrueType face, found through fontconfig and read with
// FreeType, in the units of a font whose cell (ascent plus descent) is a given height. A face
// name that no installed face carries gets a fixed advance of half the cell height.
#include <cstdint>
#include <utility>
#include <vector>

namespace KvText {

// The character set of the system code page: the value a face is asked for.
int CharsetOfCodePage(unsigned codePage);

// The advance of UTF-16 code `code` in `face` at a cell height of `cellHeight`; `charset`
// and the low byte of `pitchAndFamily` steer the choice of face like the family name.
double TrueTypeAdvance(const char* face, uint32_t code, bool bold, int charset, int pitchAndFamily,
                       double cellHeight);

// One contour of a glyph: a start point followed by groups of three points, the two control
// points and the end point of a cubic segment. A straight segment from P to R is the group
// (R, P, R); the last group ends at the start point.
using TrueTypeContour = std::vector<std::pair<double, double>>;

// The contours of the glyph of UTF-16 code `code` in `face`, in the units of a font whose cell
// is `cellHeight` high, the base line at y 0 and the glyph's origin at x 0, appended to
// `contours`. False, nothing appended, when no installed face carries the name or the glyph
// has no outline to give; a character the face lacks gives the face's missing glyph.
bool TrueTypeOutline(const char* face, uint32_t code, bool bold, int charset, int pitchAndFamily,
                     double cellHeight, std::vector<TrueTypeContour>& contours);

// Whether an installed face carries the family name `face`.
bool HasTrueTypeFace(const char* face, bool bold);

}  // namespace KvText
