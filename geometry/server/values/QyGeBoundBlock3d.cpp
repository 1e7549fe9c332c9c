/*
 * Keeps the box's only virtual function, its destructor, out of line.
 */
#include "geometry/server/values/QyGeBoundBlock3d.h"

QyGeBoundBlock3d::~QyGeBoundBlock3d() = default;
