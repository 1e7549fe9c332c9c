#pragma once
// An owning array of the paths of the curve Booleans, with removal that keeps the path alive.
#include "geometry/curves/GeoObjectArray.h"

class CBooleanPath;

class CPathList : public CGeoObjectArray {
 public:
  CPathList() = default;
  ~CPathList() override = default;

  CBooleanPath* Path(int32_t index) const;
  // Takes the path out of the array (not deleted); false when it is not there.
  bool Detach(const CBooleanPath* path);
  // Takes the last path out (not deleted); null for an empty list.
  CBooleanPath* PopLast();
};
