#pragma once
// One straight display segment: the output of the dash walks and the input of pattern fills.

namespace Kv {

struct stuLineSeg {
  double x1 = 0.0;  // start
  double y1 = 0.0;
  double x2 = 0.0;  // end
  double y2 = 0.0;
};

}  // namespace Kv
