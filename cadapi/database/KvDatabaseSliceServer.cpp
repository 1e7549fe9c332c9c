/*
 * Lists one class, numbered 105, whose row also carries the name "MATERIAL".
 */
#include "cadapi/database/KvDatabaseSliceFamily.h"
#include "cadapi/database/QyDbMaterial.h"

namespace {

const KvClassRow kServerClasses[] = {
    {&QyDbMaterial::rxInit, 105, _T("MATERIAL")},
};

}  // namespace

std::span<const KvClassRow> KvDatabaseSliceFamily::Classes() { return kServerClasses; }
