/*
 * Passes a display call-up on to the registered reactors. The running mark is shared by all
 * managers, so while one notifies, a call-up fired on another is dropped too.
 */
#include "kernel/core/KvSystemEventCallUpDisplayFunManager.h"

namespace {
bool g_firingCallUpDisplay = false;
}  // namespace

void KvSystemEventCallUpDisplayFunManager::FireCallUpDisplayFun(void* displayHandle, bool first,
                                                                bool second) {
  if (g_firingCallUpDisplay) return;
  // The destructor clears the mark even when a reactor throws.
  struct Guard {
    Guard() { g_firingCallUpDisplay = true; }
    ~Guard() { g_firingCallUpDisplay = false; }
  } guard;
  Walk([&](KvSystemEventCallUpDisplayReactor* r) {
    r->CallUpDisplayFun(displayHandle, first, second);
  });
}
