/*
 * Defines the defaulted destructor out of line, in this one source file.
 */
#include "server/geometry/values/QyGeBoundBlock2d.h"

QyGeBoundBlock2d::~QyGeBoundBlock2d() = default;
