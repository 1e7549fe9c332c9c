#pragma once
// A planar box grown value by value. Each axis becomes valid with its first value, so an empty
// box is told apart from a box at the origin.
#include "kernel/core/KvKernelGeometry.h"

class KvExtents {
 public:
  // Empty: both corners at the origin, both axes invalid.
  KvExtents() = default;
  // The corners as given (not sorted); both axes valid.
  KvExtents(const QyGePoint2d& minPoint, const QyGePoint2d& maxPoint);
  void set(const QyGePoint2d& minPoint, const QyGePoint2d& maxPoint);

  QyGePoint2d minPoint() const { return m_min; }
  QyGePoint2d maxPoint() const { return m_max; }
  bool isValid() const { return m_xValid && m_yValid; }

  void addX(double x);
  void addY(double y);
  void addPoint(const QyGePoint2d& p);
  // x and y of the point; z is ignored.
  void addPoint(const QyGePoint3d& p);
  // Adds the other box's corners when it is valid on both axes.
  void addExt(const KvExtents& other);

 private:
  QyGePoint2d m_min;
  QyGePoint2d m_max;
  bool m_xValid = false;
  bool m_yValid = false;
};
