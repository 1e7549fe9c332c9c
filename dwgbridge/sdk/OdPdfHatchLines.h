#pragma once
// The boundary loops a hatch holds, in the hatch's own plane, as the PDF export draws them:
// closed outlines of their lines, arcs and polylines (bulges and curved edges sampled). The
// export draws the loops only; it neither fills a hatch nor makes its pattern's lines.
#include <vector>

#include "dwgbridge/sdk/OdDbHatch.h"

namespace OdPdfHatch {
using Outline = std::vector<OdGePoint2d>;
// The loops with at least three points; a loop whose curves cannot be sampled is left out.
std::vector<Outline> loops(const OdDbHatch& hatch);
}  // namespace OdPdfHatch
