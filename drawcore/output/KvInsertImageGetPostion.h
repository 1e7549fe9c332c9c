#pragma once
// The outline of an image while its insertion point is picked: the cursor is its lower left
// corner, its sides the image's width along X and height along Y.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class KvInsertImageGetPostion : public QyEdGetPointWorldDraw {
 public:
  KvInsertImageGetPostion(double width, double height) : m_width(width), m_height(height) {}
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

 private:
  double m_width;
  double m_height;
};
