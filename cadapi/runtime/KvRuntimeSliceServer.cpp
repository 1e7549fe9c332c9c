#include "cadapi/runtime/KvRuntimeSliceFamily.h"
#include "cadapi/runtime/QyDbDwgFilerImplement.h"

namespace {

const KvClassRow kServerClasses[] = {
    // The server's concrete chain filer, the parent of its copy, undo and deep clone filers.
    {&QyDbDwgFilerImplement::rxInit, 20},
};

}  // namespace

std::span<const KvClassRow> KvRuntimeSliceFamily::Classes() { return kServerClasses; }
