// The start-up of the programs of the entities folder's tests: the folder's own.
#include "cadapi/entities/tests/EntitiesTestStart.h"

void KvTestStart::Program() { Entities(); }
