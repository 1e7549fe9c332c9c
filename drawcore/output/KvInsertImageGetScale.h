#pragma once
// The outline of an image while its scale is picked: the cursor's distance from the base point
// over the reference length is the scale (at most 100000; a scale of no size keeps the last
// one), and the outline is the image at that scale from the base point.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class KvInsertImageGetScale : public QyEdGetPointWorldDraw {
 public:
  KvInsertImageGetScale(double width, double height, double referenceLength,
                        const QyGePoint3d& base, double scale = 1.0)
      : m_width(width),
        m_height(height),
        m_reference(referenceLength),
        m_base(base),
        m_scale(scale) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;
  // The scale the cursor gave last (1 before it moved).
  double Scale() const { return m_scale; }

  static constexpr double kMostScale = 100000;

 private:
  double m_width;
  double m_height;
  double m_reference;
  QyGePoint3d m_base;
  double m_scale;
};
