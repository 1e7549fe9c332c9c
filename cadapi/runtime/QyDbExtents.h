#pragma once
// A planar bounding box: only X and Y are widened; Z values are stored as given. A new box
// has the minimum (0, 0, 0), the maximum (-1, -1, 0) and is not valid.
#include "cadapi/runtime/QyDbTypes.h"
#include "kernel/core/KvKernelGeometry.h"

class QyDbExtents {
 public:
  QyDbExtents() = default;
  // Minimum and maximum X and Y of the corners, Z 0; valid.
  QyDbExtents(const QyGePoint3d& a, const QyGePoint3d& b);

  // As the two-corner constructor, but Z keeps its previous values.
  Qycore::ErrorStatus set(const QyGePoint3d& a, const QyGePoint3d& b);
  void addPoint(const QyGePoint3d& p);
  void addExt(const QyDbExtents& other);
  QyGePoint3d minPoint() const { return m_min; }
  QyGePoint3d maxPoint() const { return m_max; }
  bool IsValid() const { return m_valid != 0; }

 private:
  QyGePoint3d m_min{0, 0, 0};
  QyGePoint3d m_max{-1, -1, 0};
  uint8_t m_valid = 0;
};
