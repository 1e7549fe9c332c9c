#pragma once
// The cyan rectangle round the extents of the chosen difference.
#include <cstdint>

#include "plugins/cadtools/KvTabDraw.h"

class KvTabDrawMatrix : public KvTabDraw {
 public:
  explicit KvTabDrawMatrix(COcxDlg* control);
  void Draw(CDC* dc) override;

  Corners m_corners{QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0), QyGePoint3d(0, 0, 0),
                    QyGePoint3d(0, 0, 0)};
  int32_t m_width = 5;
};
