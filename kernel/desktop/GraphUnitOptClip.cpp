// The desktop kernel's additions to the graph-unit builder for block references: the clip
// polygon buffers, and whether the builder writes into the display's own space data.
#include <new>

#include "kernel/builder/GraphUnitOpt.h"

bool GraphUnitOpt::isUseSearchSpaceMemPool() const { return storeInSpace; }

std::vector<QyGePoint2d>* GraphUnitOpt::AllocClipPoints() {
  try {
    if (clipPointBuffers == nullptr)
      clipPointBuffers = std::make_shared<std::deque<std::vector<QyGePoint2d>>>();
    // A deque keeps the arrays handed out in place while more are added.
    return &clipPointBuffers->emplace_back();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
