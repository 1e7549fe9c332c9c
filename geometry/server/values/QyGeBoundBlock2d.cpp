/*
 * Defines the virtual destructor outside the class, which gives the vtable one home.
 */
#include "geometry/server/values/QyGeBoundBlock2d.h"

QyGeBoundBlock2d::~QyGeBoundBlock2d() = default;
