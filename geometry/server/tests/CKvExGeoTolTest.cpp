// Nested scopes of the segment tolerance. The tolerance is internal to the library, so this
// program compiles the scope class on its own and reads the value directly.
#include <gtest/gtest.h>

#include "geometry/server/values/CKvExGeoTol.h"
#include "geometry/server/values/KvSegmentTol.h"

namespace {

TEST(CKvExGeoTol, ScopesNest) {
  const double atLoad = KvSegmentTol::Get();
  EXPECT_EQ(atLoad, 1e-11);
  {
    CKvExGeoTol outer(1e-6);
    {
      CKvExGeoTol inner(1e-3);
      EXPECT_EQ(KvSegmentTol::Get(), 1e-3);
    }
    EXPECT_EQ(KvSegmentTol::Get(), 1e-6);
    // A copy restores the same saved value and leaves the current one alone.
    {
      CKvExGeoTol copy(outer);
      EXPECT_EQ(KvSegmentTol::Get(), 1e-6);
      KvSegmentTol::Set(5.0);
    }
    EXPECT_EQ(KvSegmentTol::Get(), atLoad);
  }
  EXPECT_EQ(KvSegmentTol::Get(), atLoad);
}

}  // namespace
