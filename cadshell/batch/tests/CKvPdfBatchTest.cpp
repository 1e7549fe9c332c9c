// The sizes the PDF batch hands its export.
#include <gtest/gtest.h>

#include "cadshell/batch/CKvPdfBatch.h"

namespace {

struct FitCase {
  const char* name;
  int height, width;
  bool fit, haveBound;
  double dx, dy;
  int wantHeight, wantWidth;
};

TEST(CKvPdfBatchFit, FollowsTheDrawingsAspectOnlyWhenItCan) {
  const FitCase cases[] = {
      {"wide drawing", 2610, 3912, true, true, 1000, 500, 2610, 1305},
      {"extents taken positive", 2610, 3912, true, true, -1000, -500, 2610, 1305},
      {"half a unit both ways", 2610, 3912, true, true, 0.5, 0.5, 2610, 3912},
      {"fit off", 2610, 3912, false, true, 1000, 500, 2610, 3912},
      {"no bound", 2610, 3912, true, false, 1000, 500, 2610, 3912},
      {"zero sizes stay for the export's defaults", 0, 0, false, true, 1000, 500, 0, 0},
      {"a width of ten or less goes to the height", 20, 3912, true, true, 1000, 500, 10, 3912},
  };
  for (const FitCase& c : cases) {
    const CKvPdfBatch::Sizes s =
        CKvPdfBatch::FitSizes(c.height, c.width, c.fit, c.haveBound, c.dx, c.dy);
    EXPECT_EQ(s.height, c.wantHeight) << c.name;
    EXPECT_EQ(s.width, c.wantWidth) << c.name;
  }
}

}  // namespace
