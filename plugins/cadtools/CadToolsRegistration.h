#pragma once
// What the CAD tools plug-in registers when its module loads, and takes back when it unloads.

namespace cadtools {

// Everything the plug-in offers, in its fixed order.
void RegisterAll();
// The unload takes away the plug-in's own command group only; the rest stays registered.
void UnregisterOnUnload();

}  // namespace cadtools
