#pragma once
// The 2d polyline of the API: vertices and bulges (entry i the bulge of the segment from vertex
// i to vertex i + 1: 0 straight, otherwise tan(included angle / 4), positive counter-clockwise).
// Unlike the other 2d curves it keeps its geometry in its own curve-library form
// (MyGePolyline2d), on which every curve query works; its kit object holds none of it.
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGeLinearEnt2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyOdNames.h"

// One curve-library form for both families (not one of the kit-based classes).
class MyGePolyline2d;

KV_KIT2D_BEGIN

class QyGePolyline2d : public QyGeLinearEnt2d {
 public:
  // No vertices.
  QyGePolyline2d();
  // The vertices, all segments straight.
  explicit QyGePolyline2d(const QyArray<QyGePoint2d>& vertices);
  // The vertices; value i of the knot vector becomes the bulge of segment i.
  QyGePolyline2d(const QyGeKnotVector& knots, const QyArray<QyGePoint2d>& vertices);
  // Takes over a curve-library form (null: no vertices).
  explicit QyGePolyline2d(MyGePolyline2d* data);
  QyGePolyline2d(const QyGePolyline2d& other);
  QyGePolyline2d(QyGePolyline2d&& other)
      : QyGePolyline2d(static_cast<const QyGePolyline2d&>(other)) {}
  // Assigns the kit object and copies the vertices and bulges.
  QyGePolyline2d& operator=(const QyGePolyline2d& other);
  QyGePolyline2d& operator=(QyGePolyline2d&& other) {
    return *this = static_cast<const QyGePolyline2d&>(other);
  }
  ~QyGePolyline2d() override;

  // Both arrays become copies of the stored ones; always true.
  bool GetData(QyArray<QyGePoint2d>& vertices, QyArray<double>& bulges) const;
  // The polyline cut at the parameters, as new polylines appended to pieces (the caller owns
  // them). False when a parameter lies beyond the polyline; nothing is appended then.
  bool GetSplitCurves(const QyArray<double>& params, std::vector<QyGePolyline2d*>& pieces) const;
  // The offset polylines at the distance, on the side of the point (flag: the other side),
  // appended to curves (the caller owns them). Straight segments meet in mitred corners.
  bool GetOffsetCurves(double distance, QyGePoint3d point, std::vector<QyGePolyline2d*>& curves,
                       bool flag) const;

  // On the vertices: a map moves them; a mirroring map turns the bulges round. (Under a map
  // that does not keep circles the arcs keep their bulges.)
  QyGeEntity2d& transformBy(const QyGeMatrix2d& m) override;
  // A polyline is no straight line: false.
  bool intersectWith(const QyGeLinearEnt2d& other, QyGePoint2d& point,
                     const QyGeTol& tol = QyGeContext::gTol) const override;
  bool isParallelTo(const QyGeLinearEnt2d& other,
                    const QyGeTol& tol = QyGeContext::gTol) const override;

  // The curve-library form (never null after construction).
  const MyGePolyline2d* Data() const { return m_data; }
  // The same vertices (within the default tolerance) and bulges (within 1e-10).
  bool HasSameData(const QyGePolyline2d& other) const;

 private:
  MyGePolyline2d* m_data;
};

KV_KIT2D_END
