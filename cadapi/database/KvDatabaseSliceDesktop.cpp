/*
 * Lists the two classes whose numbers, 88 and 89, follow directly on the layout's 87.
 */
#include "cadapi/database/KvDatabaseSliceFamily.h"
#include "cadapi/database/QyDbGroup.h"
#include "cadapi/database/QyDbMlineStyle.h"

namespace {

const KvClassRow kDesktopClasses[] = {
    {&QyDbGroup::rxInit, 88},
    {&QyDbMlineStyle::rxInit, 89},
};

}  // namespace

std::span<const KvClassRow> KvDatabaseSliceFamily::Classes() { return kDesktopClasses; }
