#pragma once
// The fixtures of the arc, circle and line tests, shared by each class's test source and by
// its source of desktop-only tests: the tests of one suite share one fixture class.
#include "cadapi/entities/QyDbArc.h"
#include "cadapi/entities/QyDbCircle.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/tests/CurveTestSupport.h"

class Arc : public CurveTest {
 protected:
  // The upper half of the unit circle.
  QyDbArc upper{QyGePoint3d(0, 0, 0), 1, 0, 3.141592653589793};
};

class Circle : public CurveTest {
 protected:
  QyDbCircle two{QyGePoint3d(0, 0, 0), QyGeVector3d(0, 0, 1), 2};
};

class Line : public CurveTest {
 protected:
  // The line of the examples, at height 5.
  QyDbLine raised{QyGePoint3d(0, 0, 5), QyGePoint3d(10, 0, 5)};
  QyDbLine flat{QyGePoint3d(0, 0, 0), QyGePoint3d(10, 0, 0)};
};
