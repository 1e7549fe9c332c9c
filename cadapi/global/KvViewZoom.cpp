/*
 * Plain arithmetic on windows and boxes, kept free of documents and displays so that both zoom
 * families can share it.
 */
#include "cadapi/global/KvViewZoom.h"

#include <algorithm>
#include <cmath>

#include "cadapi/global/KvViewZoomDetail.h"

bool KvViewZoomDetail::Finite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

void KvViewZoomDetail::AddMargin(double viewWidth, double viewHeight, double& width,
                                 double& height) {
  // A side of zero would divide by zero below, and the negated comparisons also turn away a NaN
  // view size.
  if (width == 0.0 || height == 0.0 || !(viewWidth > 0.0) || !(viewHeight > 0.0)) return;
  // View 200 by 100, window 100 by 100: the margin is 10 * max(0.5, 1) = 10, and since 2 > 1 the
  // height grows by min(10, 20) to 110.
  const double margin = Kv::kZoomMarginViewUnits * std::max(width / viewWidth, height / viewHeight);
  if (viewWidth / width > viewHeight / height) {
    height += std::min(0.1 * height, 2.0 * margin);
  } else {
    width += std::min(0.1 * width, 2.0 * margin);
  }
}

void Kv::WidenThinExtents(double& minX, double& minY, double& maxX, double& maxY) {
  if (std::fabs(maxX - minX) <= kZoomExtentsMinSide) {
    minX -= kZoomExtentsMinSide;
    maxX += kZoomExtentsMinSide;
  }
  if (std::fabs(maxY - minY) <= kZoomExtentsMinSide) {
    minY -= kZoomExtentsMinSide;
    maxY += kZoomExtentsMinSide;
  }
}
