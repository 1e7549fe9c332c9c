// Complex line types until their shapes and texts are laid along lines: every segment is drawn
// solid and places nothing, so that no line of such a type is lost from the display.
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvComplexDashedLine.h"

SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateComplexDashedLine(double, double, double, double,
                                                                       const std::vector<Kv::stuComplexLineTypeUnit>*,
                                                                       bool, SpaceData::stuDashedLineProperyUnit**) const
{
    // No dashed form: the caller draws the segment solid.
    return nullptr;
}

namespace KvT {

bool CalcComplexDashedLine2(double x1, double y1, double x2, double y2, const std::vector<Kv::stuComplexLineTypeUnit>&,
                            const GraphUnitOpt*, std::vector<Kv::stuLineSeg>& output,
                            SpaceData::stuShxTextProperyUnit*&, SpaceData::stuShxTextProperyUnit*&, int32_t& index,
                            double& used, double, bool, const QyGeMatrix2d*, bool)
{
    Kv::stuLineSeg seg;
    seg.x1 = x1;
    seg.y1 = y1;
    seg.x2 = x2;
    seg.y2 = y2;
    output.push_back(seg);
    index = 0;
    used = 0.0;
    return true;
}

} // namespace KvT
