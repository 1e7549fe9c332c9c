/*
 * Hands the start-up a constant table of the dimension classes, each with its init function,
 * number and names, wrapped in a slice by a single function.
 */
#include "cadapi/dimension/KvDimensionSlice.h"

#include "cadapi/dimension/QyDb2LineAngularDimension.h"
#include "cadapi/dimension/QyDb3PointAngularDimension.h"
#include "cadapi/dimension/QyDbAlignedDimension.h"
#include "cadapi/dimension/QyDbArcDimension.h"
#include "cadapi/dimension/QyDbDiametricDimension.h"
#include "cadapi/dimension/QyDbDimension.h"
#include "cadapi/dimension/QyDbOrdinateDimension.h"
#include "cadapi/dimension/QyDbRadialDimension.h"
#include "cadapi/dimension/QyDbRadialDimensionLarge.h"
#include "cadapi/dimension/QyDbRotatedDimension.h"

namespace {

// The numbers run from 51 to 60 without a gap, so a new row needs one that is not taken here. The
// rotated and aligned rows carry names of their own while the rest share DIMENSION, and a row
// without a fourth entry keeps the row type's default for it.
const KvClassRow kDimensionClasses[] = {
    {&QyDbDimension::rxInit, 51, _T("DIMENSION")},
    {&QyDbRotatedDimension::rxInit, 52, _T("ROTATEDDIMENSION"), _T("转角标注")},
    {&QyDbAlignedDimension::rxInit, 53, _T("ALIGNEDDIMENSION"), _T("对齐标注")},
    {&QyDb3PointAngularDimension::rxInit, 54, _T("DIMENSION")},
    {&QyDb2LineAngularDimension::rxInit, 55, _T("DIMENSION")},
    {&QyDbDiametricDimension::rxInit, 56, _T("DIMENSION"), _T("直径标注")},
    {&QyDbOrdinateDimension::rxInit, 57, _T("DIMENSION"), _T("坐标标注")},
    {&QyDbRadialDimension::rxInit, 58, _T("DIMENSION"), _T("半径标注")},
    {&QyDbRadialDimensionLarge::rxInit, 59, _T("DIMENSION")},
    {&QyDbArcDimension::rxInit, 60, _T("DIMENSION"), _T("圆弧标注")},
};

}  // namespace

KvStartSlice KvDimensionSlice() { return {.classes = kDimensionClasses}; }
