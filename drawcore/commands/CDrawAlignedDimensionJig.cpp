#include "drawcore/commands/CDrawAlignedDimensionJig.h"

#include "cadapi/dimension/QyDbAlignedDimension.h"

CDrawAlignedDimensionJig::CDrawAlignedDimensionJig(QyDbAlignedDimension* dimension)
    : CDrawLinearDimensionJig(dimension) {}
