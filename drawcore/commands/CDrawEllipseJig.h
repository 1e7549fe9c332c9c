#pragma once
// The ellipse command: the first axis from two points, then the drag of the other half axis. It
// owns the ellipse until the ellipse is appended, and the preview.
#include "drawcore/commands/CDrawEllipseAxisJig.h"

class CDrawEllipseJig : public CDrawEllipseAxisJig {
 public:
  DragStatus sampler() override;

  // Asks the axis and drags the other half axis; true when the ellipse was appended.
  bool Run();
};
