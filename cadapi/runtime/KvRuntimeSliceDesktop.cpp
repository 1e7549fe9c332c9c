#include "cadapi/runtime/KvRuntimeSliceFamily.h"

// The desktop's filers derive from the filer base directly.
std::span<const KvClassRow> KvRuntimeSliceFamily::Classes() { return {}; }
