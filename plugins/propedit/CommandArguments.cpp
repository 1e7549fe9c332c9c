/*
 * Steps along an argument list to one node, accepts its number only from an object-id node, and
 * resolves the first such number through KvCallerIds.
 */
#include "plugins/propedit/CommandArguments.h"

#include "cadapi/runtime/KvResbufNode.h"
#include "plugins/common/KvCallerIds.h"

namespace KvPropEdit {

bool ArgumentNumber(const resbuf* list, int index, int64_t& value) {
  const resbuf* item = list;
  for (int i = 0; item != nullptr && i < index; ++i) item = item->rbnext;
  // An index past the end arrives here as null; value is then left untouched.
  if (item == nullptr || item->restype != KvRb::kObjectId) return false;
  value = item->resval.mnLongPtr;
  return true;
}

QyDbObjectId ArgumentEntity(const resbuf* list) {
  int64_t number = 0;
  QyDbObjectId id;
  if (!ArgumentNumber(list, 0, number) || number == 0) return id;
  (void)KvCallerIds::FromCaller(number, id);
  return id;
}

}  // namespace KvPropEdit
