#include "plugins/cadtools/CadToolsRegistration.h"

namespace cadtools {

void RegisterAll() {}

void UnregisterOnUnload() {}

}  // namespace cadtools
