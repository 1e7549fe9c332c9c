#pragma once
// The ellipse command: the first axis from two points, then the drag of the other half axis. It
// owns the ellipse until the ellipse is appended, and the preview.
#include <memory>

#include "cadapi/editor/QyEdJig.h"

class CDrawEllipseArcJigEnt;
class QyDbEllipse;

class CDrawEllipseJig : public QyEdJig {
 public:
  CDrawEllipseJig();
  ~CDrawEllipseJig() override;
  CDrawEllipseJig(const CDrawEllipseJig&) = delete;
  CDrawEllipseJig& operator=(const CDrawEllipseJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

  // Asks the axis and drags the other half axis; true when the ellipse was appended.
  bool Run();

 private:
  QyDbEllipse* m_ellipse = nullptr;
  std::unique_ptr<CDrawEllipseArcJigEnt> m_preview;
};
