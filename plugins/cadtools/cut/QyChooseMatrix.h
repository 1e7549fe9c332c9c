#pragma once
// The rubber rectangle shown while the second corner of an area is asked: the four sides of the
// box between the first corner and the cursor.
#include "cadapi/editor/QyEdGetPointWorldDraw.h"

class QyChooseMatrix : public QyEdGetPointWorldDraw {
 public:
  explicit QyChooseMatrix(const QyGePoint3d& first) : m_first(first) {}
  ~QyChooseMatrix() override = default;
  // Draws the sides; false, so that the prompt draws its own rubber band as well.
  bool worldDraw(QyGiWorldDraw* draw, const QyGePoint3d& cursor) override;

 private:
  QyGePoint3d m_first;
};
