#pragma once
// A spatial box grown value by value; each axis becomes valid with its first value.
#include "kernel/core/KvKernelGeometry.h"
#include "kernel/core/KvKernelPlatform.h"

class KvExtents3d {
 public:
  // Empty: both corners at the origin, all axes invalid.
  KvExtents3d() = default;
  // The corners as given (not sorted); all axes valid.
  KvExtents3d(const QyGePoint3d& minPoint, const QyGePoint3d& maxPoint);
  void set(const QyGePoint3d& minPoint, const QyGePoint3d& maxPoint);

  QyGePoint3d minPoint() const { return m_min; }
  QyGePoint3d maxPoint() const { return m_max; }
  bool isValid() const { return m_xValid && m_yValid && m_zValid; }

  void addX(double x);
  void addY(double y);
  void addZ(double z);
  void addPoint(const QyGePoint3d& p);
  void addPoint(const Kv3dPoint& p);
  // Adds the other box's corners when it is valid on all three axes.
  void addExt(const KvExtents3d& other);

 private:
  QyGePoint3d m_min;
  QyGePoint3d m_max;
  bool m_xValid = false;
  bool m_yValid = false;
  bool m_zValid = false;
};
