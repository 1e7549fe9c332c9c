/*
 * Defines the destructor, which has nothing of its own to release.
 */
#include "geometry/server/curves/QyGeLinearEnt2d.h"

QyGeLinearEnt2d::~QyGeLinearEnt2d() = default;
