/*
 * Defines the entity class's destructor out of line, with no cleanup code.
 */
#include "server/geometry/curves/QyGeEntity2d.h"

QyGeEntity2d::~QyGeEntity2d() = default;
