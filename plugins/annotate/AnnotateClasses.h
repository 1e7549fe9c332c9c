#pragma once
// The run-time classes of the dimension entities.

namespace annotate {

// Registers each dimension class, parent first, unless its descriptor is set already.
void RegisterDimensionClasses();

}  // namespace annotate
