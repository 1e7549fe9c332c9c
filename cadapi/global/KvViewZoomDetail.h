#pragma once
// What the zooms' sources share: each family's zooms are compiled from a source of their own.

namespace KvViewZoomDetail {
// Whether all four are finite.
bool Finite(double a, double b, double c, double d);
// Grows the side of the window that the view's shape leaves short, so that the window does not
// touch the view's edges: by a tenth of that side or by two margins, whichever is less.
void AddMargin(double viewWidth, double viewHeight, double& width, double& height);
}  // namespace KvViewZoomDetail
