#pragma once
// The rubber band of the scale command's second pick: a line from the first point to the
// cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"
#include "geometry/api/QyGePoint3d.h"

class KvCADScaleDimensionWorldDraw : public QyEdGetPointWorldDraw {
 public:
  explicit KvCADScaleDimensionWorldDraw(const QyGePoint3d& first) : m_first(first) {}
  // Draws the line; false.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& point) override;

 private:
  QyGePoint3d m_first;
};
