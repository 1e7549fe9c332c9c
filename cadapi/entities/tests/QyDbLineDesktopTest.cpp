// The line's desktop-only members: extending an end.
#include "cadapi/entities/tests/CurveTestFixtures.h"

namespace {

TEST_F(Line, ExtendMovesTheChosenEndOntoTheFoot) {
  ASSERT_EQ(raised.extend(true, QyGePoint3d(-5, 2, 7)), Qycore::eOk);
  ExpectPoint(raised.startPoint(), -5, 0, 0);
  ExpectPoint(raised.endPoint(), 10, 0, 5);
  ASSERT_EQ(raised.extend(false, QyGePoint3d(30, -2, 7)), Qycore::eOk);
  ExpectPoint(raised.endPoint(), 30, 0, 0);
}
}  // namespace
