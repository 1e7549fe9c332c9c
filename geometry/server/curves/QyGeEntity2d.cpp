/*
 * Defines the virtual destructor that lets 2d curves be deleted through their root.
 */
#include "geometry/server/curves/QyGeEntity2d.h"

QyGeEntity2d::~QyGeEntity2d() = default;
