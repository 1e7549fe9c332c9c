/*
 * Matches paths by pointer, from the last entry back, so a path listed twice loses its later
 * entry; the caller then owns what was taken out.
 */
#include "cadapi/hatch/CPathList.h"

#include "cadapi/hatch/CBooleanPath.h"

CBooleanPath* CPathList::Path(int32_t index) const {
  return static_cast<CBooleanPath*>(GetAt(index));
}

bool CPathList::Detach(const CBooleanPath* path) {
  for (int32_t i = Count() - 1; i >= 0; --i) {
    if (GetAt(i) == path) {
      RemoveAt(i);
      return true;
    }
  }
  return false;
}

CBooleanPath* CPathList::PopLast() {
  if (Count() == 0) return nullptr;
  CBooleanPath* path = Path(Count() - 1);
  RemoveAt(Count() - 1);
  return path;
}
