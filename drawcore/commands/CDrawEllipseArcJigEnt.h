#pragma once
// The preview of the ellipse and elliptical-arc commands: the ellipse being dragged and, while
// the cursor sets its other half axis or an angle, the line from its centre to the cursor.
// Never added to a database; the ellipse is not its own.
#include "cadapi/runtime/QyDbEntity.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbEllipse;

class CDrawEllipseArcJigEnt : public QyDbEntity {
 public:
  CDrawEllipseArcJigEnt() = default;
  ~CDrawEllipseArcJigEnt() override = default;

  // Nothing without an ellipse; the ellipse, and the line to the cursor when it is shown.
  bool worldDraw(QyGiWorldDraw* draw) override;

  QyDbEllipse* ellipse = nullptr;
  QyGePoint3d cursor;
  bool showRadius = false;
};
