#include "cadapi/text/KvTextSliceFamily.h"

// The server has no comments.
std::span<const KvClassRow> KvTextSliceFamily::Classes() { return {}; }
