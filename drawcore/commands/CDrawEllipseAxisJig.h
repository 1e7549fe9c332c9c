#pragma once
// What the ellipse and elliptical-arc commands share: the first axis from two points, the
// preview that follows the cursor, and the ellipse owned until it is appended.
#include <memory>

#include "cadapi/editor/QyEdJig.h"

class CDrawEllipseArcJigEnt;
class QyDbEllipse;

class CDrawEllipseAxisJig : public QyEdJig {
 public:
  CDrawEllipseAxisJig();
  ~CDrawEllipseAxisJig() override;
  CDrawEllipseAxisJig(const CDrawEllipseAxisJig&) = delete;
  CDrawEllipseAxisJig& operator=(const CDrawEllipseAxisJig&) = delete;

  bool update() override;
  QyDbEntity* entity() const override;

 protected:
  // Asks the first axis and shows the preview from its second point; false when none was given.
  bool AskAxis();
  // The cursor's point, shown by the preview; cancels when no ellipse is being drawn.
  DragStatus AcquireCursor(QyGePoint3d& point);
  // Appends the ellipse, which is then the drawing's.
  void AppendEllipse();

  QyDbEllipse* m_ellipse = nullptr;
  std::unique_ptr<CDrawEllipseArcJigEnt> m_preview;
};
