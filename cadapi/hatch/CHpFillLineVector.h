#pragma once
// Where pattern generation puts its segments: the caller's segment vector, with the plane
// matrix and elevation that carry hatch-plane points into the drawing.
#include <vector>

#include "kernel/builder/KvLineSeg.h"

class QyGeMatrix3d;

class CHpFillLineVector {
 public:
  // The vector stays the caller's; the matrix may be null (segments stay in plane
  // coordinates).
  CHpFillLineVector(std::vector<Kv::stuLineSeg>* segments, const QyGeMatrix3d* plane,
                    double elevation)
      : m_segments(segments), m_plane(plane), m_elevation(elevation) {}
  virtual ~CHpFillLineVector() = default;
  CHpFillLineVector(const CHpFillLineVector&) = delete;
  CHpFillLineVector& operator=(const CHpFillLineVector&) = delete;

  std::vector<Kv::stuLineSeg>* Segments() const { return m_segments; }
  const QyGeMatrix3d* Plane() const { return m_plane; }
  double Elevation() const { return m_elevation; }

 private:
  std::vector<Kv::stuLineSeg>* m_segments;
  const QyGeMatrix3d* m_plane;
  double m_elevation;
};
