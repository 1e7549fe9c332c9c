/*
 * Supplies the 3d curve base with defaults that derived curves may override.
 */
#include "geometry/server/curves/QyGeCurve3d.h"

QyGeCurve3d::~QyGeCurve3d() = default;

void QyGeCurve3d::getInterval(QyGeInterval&) const {}
