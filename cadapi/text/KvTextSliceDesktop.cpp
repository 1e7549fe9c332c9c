#include "cadapi/text/KvTextSliceFamily.h"
#include "cadapi/text/QyDbComment.h"

namespace {

const KvClassRow kDesktopClasses[] = {
    // A custom-style class: no number, its own names.
    {&QyDbComment::rxInit, -2, nullptr, nullptr},
};

}  // namespace

std::span<const KvClassRow> KvTextSliceFamily::Classes() { return kDesktopClasses; }
