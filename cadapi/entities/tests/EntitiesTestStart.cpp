/*
 * Starts the draw folder's services first, then the entities slice.
 */
#include "cadapi/entities/tests/EntitiesTestStart.h"

#include "cadapi/entities/KvEntitiesSlice.h"

void KvTestStart::Entities() {
  Draw();
  KvStart::Start(KvEntitiesSlice());
}
