#pragma once
// What the PDF export draws of a hatch, in the hatch's own plane: its boundary loops as
// closed outlines (bulges and curved edges sampled), and the segments of its pattern lines
// over a box, dashed as the pattern dashes them. The export fills the loops or clips the
// segments to them; which parts of a segment lie inside is the page's to decide.
#include <cstddef>
#include <vector>

#include "dwgbridge/sdk/OdDbHatch.h"

namespace OdPdfHatch {
using Outline = std::vector<OdGePoint2d>;
struct Segment {
  OdGePoint2d from, to;
};
// The loops with at least three points; a loop whose curves cannot be sampled is left out.
std::vector<Outline> loops(const OdDbHatch& hatch);
// The pattern's segments over the box (a dash of no length is a segment of one point). False,
// with `out` emptied, when they would number more than maxSegments.
bool patternSegments(const OdDbHatch& hatch, const OdGePoint2d& low, const OdGePoint2d& high,
                     std::size_t maxSegments, std::vector<Segment>& out);
}  // namespace OdPdfHatch
