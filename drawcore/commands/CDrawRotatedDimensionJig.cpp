/*
 * Passes a rotated dimension to the shared linear drag, which does the sampling.
 */
#include "drawcore/commands/CDrawRotatedDimensionJig.h"

#include "cadapi/dimension/QyDbRotatedDimension.h"

CDrawRotatedDimensionJig::CDrawRotatedDimensionJig(QyDbRotatedDimension* dimension)
    : CDrawLinearDimensionJig(dimension) {}
