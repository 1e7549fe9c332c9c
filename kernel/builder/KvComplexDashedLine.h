#pragma once
// Laying a complex line-type pattern (dashes, gaps and embedded shapes or texts) along one
// segment of a chain whose pattern continues across vertices.
#include <cstdint>
#include <vector>

#include "kernel/builder/KvDisplayParam.h"
#include "kernel/builder/KvLineSeg.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;
class QyGeMatrix2d;

namespace KvT {

// The dashes of the segment from (x1, y1) to (x2, y2), in any coordinate space, appended to
// `output`; the shapes and texts placed along it (drawn by `builder`, at positions mapped by
// `matrix` when given) are appended to the chain given by its tail and head. With bDrawEnds the
// segment starts and ends with ink. Always true.
bool CalcComplexDashedLine(double x1, double y1, double x2, double y2,
                           const std::vector<Kv::stuComplexLineTypeUnit>& pattern,
                           const GraphUnitOpt* builder, std::vector<Kv::stuLineSeg>& output,
                           SpaceData::stuShxTextProperyUnit*& tail,
                           SpaceData::stuShxTextProperyUnit*& head, bool bDrawEnds,
                           const QyGeMatrix2d* matrix);

// The dashes of the segment from (x1, y1) to (x2, y2) are appended to `output`; the stroke runs
// of the shapes and texts placed along it are appended to the chain given by its tail and head.
// The pattern position (element index and the length of it already used) is carried from
// segment to segment; `remaining` is the length of the chain after this segment. True when the
// output list is not empty.
bool CalcComplexDashedLine2(double x1, double y1, double x2, double y2,
                            const std::vector<Kv::stuComplexLineTypeUnit>& pattern,
                            const GraphUnitOpt* builder, std::vector<Kv::stuLineSeg>& output,
                            SpaceData::stuShxTextProperyUnit*& tail,
                            SpaceData::stuShxTextProperyUnit*& head, int32_t& index, double& used,
                            double remaining, bool bLastSegment, const QyGeMatrix2d* matrix,
                            bool bLogicCoord);

}  // namespace KvT
