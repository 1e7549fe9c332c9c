#pragma once
// What the annotation plug-in registers when it loads, and what it takes back on the unload
// message.

namespace annotate {

// The tool bar, the annotation scale from the profile, the commands and the dimension classes,
// in this order. A second call registers nothing twice.
void RegisterAll();
// Removes the command group of the dimension commands and lets go of the memory of the last
// view-length labels.
void UnregisterOnUnload();

}  // namespace annotate
