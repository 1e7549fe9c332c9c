#pragma once
// The block of a 2-line or 3-point angular dimension: the dimension arc between two arrowheads,
// opened where the text stands on it, up to two extension lines, the text (moved off the arc or
// outside with an arc extension and a leader when the placement rules say so), the definition
// points and a frame around the text for a negative DIMGAP.
#include "cadapi/dimension/KvDimGeometryRules.h"

struct DimensionData;

// Lays the dimension of the record out (type 5: 3-point; otherwise 2-line) and adds its
// entities through the host. The drag status and value are the process-wide pair of a grip
// edit (0 and 1 outside one). Writes the measured angle and the text position into the
// record. 1 when the block was filled; 0 when the two lines are parallel, the block cannot be
// opened or an entity cannot be added.
int LayoutAngularDimension(DimensionData& data, const DimGeometryVars& vars, int dragStatus,
                           int dragValue, DimGeometryHost& host);
