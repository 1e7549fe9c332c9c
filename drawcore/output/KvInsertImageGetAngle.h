#pragma once
// The outline of an image while its rotation is picked: the direction from the base point to
// the cursor, counter-clockwise from the X axis, turns the image at its scale about the base.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class KvInsertImageGetAngle : public QyEdGetPointWorldDraw {
 public:
  KvInsertImageGetAngle(double width, double height, double scale, const QyGePoint3d& base,
                        double angle = 0.0)
      : m_width(width), m_height(height), m_scale(scale), m_base(base), m_angle(angle) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  double Angle() const { return m_angle; }

 private:
  double m_width;
  double m_height;
  double m_scale;
  QyGePoint3d m_base;
  double m_angle;
};
