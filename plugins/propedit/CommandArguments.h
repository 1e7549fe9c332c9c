#pragma once
// Reads the first item of the running command's argument list as the number that the palette,
// the control or another plug-in sends (type -8000). The number of an entity is taken only as
// the old id of a live object of the working database: callers queue these lists, so a number is
// never followed before it has been found among the database's own records.
#include <cstdint>

#include "cadapi/runtime/QyDbObjectId.h"

struct resbuf;

namespace KvPropEdit {

// The item's value when the list has an item of type -8000 at `index`.
bool ArgumentNumber(const resbuf* list, int index, int64_t& value);
// The live entity the first item names; the null id for no list, another type, zero or a
// number that is no live object of the working database.
QyDbObjectId ArgumentEntity(const resbuf* list);

}  // namespace KvPropEdit
