/*
 * Sets the growth step of the stroke's point array to 8.
 */
#include "plugins/extools/CSignNameEnt.h"

namespace extools {

CSignNameEnt::CSignNameEnt() { m_points.setGrowLength(8); }

CSignNameEnt::~CSignNameEnt() = default;

}  // namespace extools
