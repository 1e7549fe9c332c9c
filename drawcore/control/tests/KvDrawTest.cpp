#include "drawcore/control/KvDraw.h"

#include <gtest/gtest.h>

namespace {

// An instance of the static class carries nothing but its virtual table.
TEST(KvDrawFace, AnInstanceCarriesNoData) {
  static_assert(sizeof(KvDraw) == sizeof(void*));
  KvDraw face;
  (void)face;
}

}  // namespace
