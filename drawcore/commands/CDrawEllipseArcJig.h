#pragma once
// The elliptical-arc command: the first axis from two points, then three drags: the other half
// axis, the start angle and the end angle. It owns the ellipse until the ellipse is appended,
// and the preview.
#include <cstdint>
#include <memory>

#include "cadapi/editor/QyEdJig.h"

class CDrawEllipseArcJigEnt;
class QyDbEllipse;

class CDrawEllipseArcJig : public QyEdJig {
 public:
  // What the drag sets.
  enum Mode : int32_t { kRadiusRatio = 0, kStartAngle = 1, kEndAngle = 2 };

  CDrawEllipseArcJig();
  ~CDrawEllipseArcJig() override;
  CDrawEllipseArcJig(const CDrawEllipseArcJig&) = delete;
  CDrawEllipseArcJig& operator=(const CDrawEllipseArcJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

  // Asks the axis and drags the other half axis and both angles; true when the arc was
  // appended.
  bool Run();

 private:
  QyDbEllipse* m_ellipse = nullptr;
  int32_t m_mode = kRadiusRatio;
  std::unique_ptr<CDrawEllipseArcJigEnt> m_preview;
};
