/*
 * Builds the mirror matrix of each table line, checks it on a point off the line, the line's own
 * points, the determinant and the setter form, then feeds it a line without direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "platform/win/Debug.h"

TEST(QyGeMatrix2d, MirroringReflectsAcrossTheLineItself) {
  struct Case {
    QyGePoint2d a, b;     // the line
    QyGePoint2d in, out;  // a point and its mirror image
  } cases[] = {
      {QyGePoint2d(0, 0), QyGePoint2d(1, 0), QyGePoint2d(3, 2), QyGePoint2d(3, -2)},
      {QyGePoint2d(0, 0), QyGePoint2d(1, 1), QyGePoint2d(1, 0), QyGePoint2d(0, 1)},
      {QyGePoint2d(0, 2), QyGePoint2d(4, 2), QyGePoint2d(1, 5), QyGePoint2d(1, -1)},
      {QyGePoint2d(5, 0), QyGePoint2d(5, -7), QyGePoint2d(2, 3), QyGePoint2d(8, 3)},
  };
  for (const Case& c : cases) {
    const QyGeMatrix2d m = QyGeMatrix2d::mirroring(QyGeLine2d(c.a, c.b));
    EXPECT_TRUE((m * c.in).isEqualTo(c.out, QyGeTol(1e-12)));
    // The line's own points stay.
    EXPECT_TRUE((m * c.a).isEqualTo(c.a, QyGeTol(1e-12)));
    EXPECT_TRUE((m * c.b).isEqualTo(c.b, QyGeTol(1e-12)));
    // A reflection reverses orientation, so the determinant is -1; a half turn would give +1.
    EXPECT_NEAR(m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0), -1, 1e-15);
    QyGeMatrix2d set;
    set.setToMirroring(QyGeLine2d(c.a, c.b));
    EXPECT_TRUE(set == m);
  }
  WinDebugCapture capture;
  // Two equal points give no direction: the answer is the identity, plus a debugger line.
  EXPECT_TRUE(QyGeMatrix2d::mirroring(QyGeLine2d(QyGePoint2d(1, 1), QyGePoint2d(1, 1))) ==
              QyGeMatrix2d::kIdentity);
  EXPECT_TRUE(capture.Contains("Error OdGeMatrix2d::mirroring"));
}
