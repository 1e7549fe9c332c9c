#pragma once
// The process-wide user object of the curve library. It carries no data.
#include "geometry/curves/GeoObject.h"

class CUser : public CGeoObject {
 public:
  CUser() = default;
  ~CUser() override = default;

  // The current user object; starts at the instance made when the library was loaded and is
  // never replaced by the library itself.
  static CUser* Current();
};
