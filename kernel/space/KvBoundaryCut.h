#pragma once
// Cutting what a block reference draws at its clip boundary: an open polyline is split where it
// crosses the boundary and only the stretches on the kept side remain (inside the boundary, or
// outside it for a boundary that keeps the outside). The boundary is any simple polygon, closed
// implicitly, in the points' own coordinates.
#include <cstddef>
#include <vector>

#include "kernel/core/KvKernelGeometry.h"

namespace KvT {

class KvBoundaryCut {
 public:
  // The boundary's points (count of them from `ring`; a repeated first point at the end does
  // no harm) are kept by address: they must outlive the cut. Fewer than 3 points keep nothing.
  KvBoundaryCut(const QyGePoint2d* ring, size_t count, bool keepOutside);

  // Whether a point lies on the kept side (the border counts as inside).
  bool Keeps(double x, double y) const;
  // Whether something drawn whole over the box is kept: its centre decides.
  bool KeepsBox(double minX, double minY, double maxX, double maxY) const;
  // The kept stretches of the open polyline, in order, each of two points or more; z runs
  // along each segment as x and y do.
  std::vector<std::vector<QyGePoint3d>> Cut(const std::vector<QyGePoint3d>& points) const;
  std::vector<std::vector<QyGePoint2d>> Cut(const std::vector<QyGePoint2d>& points) const;

 private:
  // The parameters (0 to 1, in order, both ends included) at which the segment meets the
  // boundary's edges.
  void Crossings(const QyGePoint3d& a, const QyGePoint3d& b, std::vector<double>& at) const;
  bool Inside(double x, double y) const;

  const QyGePoint2d* m_ring;
  size_t m_count;
  bool m_keepOutside;
};

}  // namespace KvT
