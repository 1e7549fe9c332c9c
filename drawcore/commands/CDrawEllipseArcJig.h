#pragma once
// The elliptical-arc command: the first axis from two points, then three drags: the other half
// axis, the start angle and the end angle. It owns the ellipse until the ellipse is appended,
// and the preview.
#include <cstdint>

#include "drawcore/commands/CDrawEllipseAxisJig.h"

class CDrawEllipseArcJig : public CDrawEllipseAxisJig {
 public:
  // What the drag sets.
  enum Mode : int32_t { kRadiusRatio = 0, kStartAngle = 1, kEndAngle = 2 };

  DragStatus sampler() override;

  // Asks the axis and drags the other half axis and both angles; true when the arc was
  // appended.
  bool Run();

 private:
  int32_t m_mode = kRadiusRatio;
};
