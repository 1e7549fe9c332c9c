#pragma once
// The bulged polyline of the plane: vertices and bulges held in one curve-library polyline
// curve (see MyGePolyline2d for its parameter).
#include <vector>

#include "geometry/server/curves/QyGeLinearEnt2d.h"
#include "geometry/api/QyGeKnotVector.h"
#include "geometry/api/QyGePoint3d.h"

class MyGePolyline2d;

class QyGePolyline2d : public QyGeLinearEnt2d {
 public:
  // No vertices and no bulges.
  QyGePolyline2d();
  // Every segment straight.
  explicit QyGePolyline2d(const QyArray<QyGePoint2d>& vertices);
  // The knot vector's values are the bulges, one per segment in vertex order.
  QyGePolyline2d(const QyGeKnotVector& bulges, const QyArray<QyGePoint2d>& vertices);
  // Takes over a curve-library polyline (as the pieces and offsets of one come).
  explicit QyGePolyline2d(MyGePolyline2d* data);
  QyGePolyline2d(const QyGePolyline2d& other);
  QyGePolyline2d& operator=(const QyGePolyline2d& other);
  ~QyGePolyline2d() override;

  // Both arrays replaced by copies of the vertices and bulges; true.
  bool GetData(QyArray<QyGePoint2d>& vertices, QyArray<double>& bulges) const;
  // The polyline cut at the polyline parameters into new polylines appended to `result`,
  // owned by the caller; false (nothing of this call left behind) when a parameter cannot be
  // evaluated or a piece cannot be made.
  bool GetSplitCurves(const QyArray<double>& params, std::vector<QyGePolyline2d*>& result) const;
  // The parallel polylines at the distance on the side of sidePoint (flag: the other side),
  // new polylines appended to `result`, owned by the caller (MyGePolyline2d::GetOffsetCurves).
  // False, with nothing of this call left in `result`, when the polyline has fewer than two
  // vertices or the offset fails.
  bool GetOffsetCurves(double distance, QyGePoint3d sidePoint, std::vector<QyGePolyline2d*>& result,
                       bool flag) const;

 protected:
  CCurve* getData() const override;

 private:
  MyGePolyline2d* m_polyline;
};
