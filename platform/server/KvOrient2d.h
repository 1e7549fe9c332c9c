#pragma once
// Orientation of three points with an exact sign.

namespace KvT {

// (a - c) x (b - c): positive when a, b, c turn counter-clockwise, negative when
// they turn clockwise, zero when they are collinear. The plain double evaluation is
// used when it clears its error bound; otherwise the value is refined with exact
// expansion arithmetic, so the sign is always right for finite input.
double Orient2d(double ax, double ay, double bx, double by, double cx, double cy);

}  // namespace KvT
