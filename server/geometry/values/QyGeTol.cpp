/*
 * Holds the shared tolerance that QyGeVector3d's angle methods read.
 */
#include "server/geometry/values/QyGeTol.h"

QyGeTol QyGeContext::gTol;

void QyGeContext::Init() {}
