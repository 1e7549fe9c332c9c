// The angular geometry of the dimension block builder (two-line and three-point angular
// dimensions). Not built yet: it makes nothing and reports failure.
#include "cadapi/dimension/MakeDimensions.h"

int MakeDimensions::MakeAngular() { return 0; }
