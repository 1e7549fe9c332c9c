/*
 * Starts the text folder, then the hatch slice after it.
 */
#include "cadapi/hatch/tests/HatchTestStart.h"

#include "cadapi/hatch/KvHatchSlice.h"

void KvTestStart::Hatch() {
  Text();
  KvStart::Start(KvHatchSlice());
}
