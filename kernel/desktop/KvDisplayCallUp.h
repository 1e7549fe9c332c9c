#pragma once
// The desktop kernel's one list of display call-up reactors: every repaint of a display through
// KvDisplay::UpdateDisplay's desktop form tells them afterwards, with the display and the
// repaint's last two flags.
#include "kernel/core/KvSystemEventCallUpDisplayFunManager.h"

namespace Kv {
KvSystemEventCallUpDisplayFunManager& SystemEventCallUpDisplayFunManager();
}  // namespace Kv
