#pragma once
// One pattern definition line of a hatch: a family of parallel lines through a base point,
// stepped by an offset from one line to the next, drawn continuous or broken into dashes.
#include "geometry/api/QyArray.h"

struct KvHatchPatternLine {
  double angle = 0.0;  // radians: the direction of the lines
  double baseX = 0.0;  // a point of line 0
  double baseY = 0.0;
  double offsetX = 0.0;  // the step from one line to the next, in drawing axes
  double offsetY = 0.0;
  // Lengths along the line: positive drawn, negative a gap, 0 a dot; empty for a continuous
  // line.
  QyArray<double> dashes;
};
