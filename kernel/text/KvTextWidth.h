#pragma once
// The box of a single-line text for extents, measured with a pair of SHX fonts or, when a
// TrueType face name is given, with that face's glyph advances.
#include <cstdint>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KvExtents.h"

namespace KvT {

// An empty text only adds the insertion point to `extents`; any other text replaces them with
// the text's placed box. `face` null or empty measures with the SHX fonts (0: the defaults);
// otherwise the advances of `face` at a cell height of 400 units, scaled to `height`. Only the
// low byte of `pitchAndFamily` is used. True, except for a text that is not empty while the
// kernel has no font manager (it was never started): false, and `extents` are left as they are.
bool CalcTextWidth(KvExtents& extents, const QyGePoint3d& insertion, const QyGeVector3d& normal,
                   double rotation, double height, double widthFactor, double unused,
                   const char* text, bool mirrorA, bool mirrorB, bool unused2,
                   GraphUnitOpt::TextHorzMode horz, GraphUnitOpt::TextVertMode vert,
                   int64_t textFont, int64_t bigFont, const QyGeMatrix2d* outer, const char* face,
                   bool bold, bool unused3, int unused4, int pitchAndFamily);

}  // namespace KvT
