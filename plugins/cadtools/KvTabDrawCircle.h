#pragma once
// The yellow circle of 100 pixels radius round the centre of the chosen difference, with an
// arrow from its lower right whose head is at the centre.
#include <cstdint>

#include "plugins/cadtools/KvTabDraw.h"

class KvTabDrawCircle : public KvTabDraw {
 public:
  explicit KvTabDrawCircle(COcxDlg* control);
  void Draw(CDC* dc) override;

  // The centre of the corners: each side cut to a whole number before it is halved.
  static QyGePoint3d CentreOf(const Corners& corners);

  int32_t m_size = 30;
  QyGePoint3d m_centre{0, 0, 0};
};
