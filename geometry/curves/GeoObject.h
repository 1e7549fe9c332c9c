#pragma once
// Root of the curve library's objects. Objects are made on the heap by the operation that
// creates them and owned by whoever receives them through an out-pointer.
#include "geometry/curves/GeoDefs.h"

class CGeoObject {
 public:
  CGeoObject() = default;
  virtual ~CGeoObject() = default;
};
