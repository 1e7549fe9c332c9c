// The offset of the server polyline: the polyline offset of the 2d API on the vertex and bulge
// lists (KvPolylinePath), each resulting chain a new server polyline.
#include <new>

#include "geometry/api/KvPolylinePath.h"
#include "server/geometry/curves/MyGePolyline2d.h"
#include "server/geometry/curves/QyGePolyline2d.h"
#include "server/geometry/values/QyGeKnotVector.h"

bool MyGePolyline2d::GetOffsetCurves(double d, QyGePoint3d side, std::vector<QyGePolyline2d*>& out,
                                     bool flip) const {
  std::vector<KvPolylinePath::Polyline> lines;
  if (!KvPolylinePath::Offset(m_vertices, m_bulges, d, side, flip, lines)) return false;
  // Only what this call appended is taken back on failure: the caller's entries stay.
  const size_t first = out.size();
  for (const KvPolylinePath::Polyline& line : lines) {
    QyGePolyline2d* polyline =
        new (std::nothrow) QyGePolyline2d(QyGeKnotVector(line.bulges), line.vertices);
    if (polyline == nullptr) {
      for (size_t k = first; k < out.size(); ++k) delete out[k];
      out.resize(first);
      return false;
    }
    out.push_back(polyline);
  }
  return true;
}
