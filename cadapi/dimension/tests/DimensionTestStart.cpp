/*
 * Runs the text start-up first, then starts the dimension slice.
 */
#include "cadapi/dimension/tests/DimensionTestStart.h"

#include "cadapi/dimension/KvDimensionSlice.h"

void KvTestStart::Dimension() {
  Text();
  KvStart::Start(KvDimensionSlice());
}
