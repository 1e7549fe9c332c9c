#pragma once
// The block of a radius or diameter dimension: the dimension line or leader in up to six
// pieces, up to two arrowheads, a centre mark with optional centre lines, the text with its
// prefix ("R", or the diameter sign), the definition points and a frame around the text for a
// negative DIMGAP. DIMFIT chooses the placement: 0 to 2 fit the text on the line when it can
// and put it outside otherwise, 3 leads to the text where the user put it, 4 always leads to
// it, 5 leaves it where it is; other values place nothing.
#include "cadapi/dimension/KvDimGeometryRules.h"

struct DimensionData;

// Lays the dimension of the record out (type 3: diameter; otherwise radius) and adds its
// entities through the host. The record holds the defining point (10: the centre, or the far
// chord point), the chord point (15), the text position (11, also kept as the second point),
// the user text rotation (53, 0 automatic) and the extension-arc angles. Writes back the
// centre, radius, measurement, chord point, far point and text position. 1 when the block was
// filled; 0 when it cannot be opened or an entity cannot be added.
int LayoutRadialDimension(DimensionData& data, const DimGeometryVars& vars, DimGeometryHost& host);
