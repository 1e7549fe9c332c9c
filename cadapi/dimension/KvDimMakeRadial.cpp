// The radial and diametric geometry of the dimension block builder. Not built yet: it makes
// nothing and reports failure.
#include "cadapi/dimension/MakeDimensions.h"

int MakeDimensions::MakeRadial() { return 0; }
