#pragma once
// The curve-library curve of a bulged 2d polyline: its vertices and bulges (bulge i belongs to
// the segment from vertex i to vertex i + 1; a missing bulge counts as 0). It cuts itself into
// line and arc segments on demand. The parameter runs from 0 through the segments one after the
// other: a straight segment adds 1, an arc its sweep in radians.
#include <cstdint>
#include <vector>

#include "geometry/api/QyArray.h"
#include "geometry/curves/Curve.h"
#include "server/geometry/values/QyGePoint2d.h"
#include "server/geometry/values/QyGePoint3d.h"

class MyGePolyline2dCurveSeg;
class QyGePolyline2d;

class MyGePolyline2d : public CCurve {
 public:
  MyGePolyline2d() = default;
  MyGePolyline2d(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges);
  MyGePolyline2d(const MyGePolyline2d& other);
  ~MyGePolyline2d() override;

  CCurve* Clone() const override;
  double StartParam() const override { return 0.0; }
  // The sum of the segments' spans; 0 with fewer than two vertices.
  double EndParam() const override;
  double Period() const override { return 0.0; }
  int32_t Kind() const override { return kCurveOther; }
  // 1 for a parameter beyond the last segment.
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  // The nearest point over all segments (each searched with 1e-9, nothing excluded; the tol
  // and excluded arguments are not used); 1 when no segment answers.
  GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                         double tol, double excludedT) const override;
  // ClosestPoint, then every vertex (the first only without skipStart) that is nearer.
  GeoStatus ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t, double* distance,
                              int32_t skipStart) const override;
  // 14 beyond the last segment.
  GeoStatus LengthAtParam(double t, double* length) const override;
  // 14 beyond the total length.
  GeoStatus ParamAtLength(double s, double* t) const override;

  const QyArray<QyGePoint2d>& Vertices() const { return m_vertices; }
  const QyArray<double>& Bulges() const { return m_bulges; }
  void SetData(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges);

  // Segment i as a new object the caller deletes; null when i + 1 is not a vertex index (or
  // memory fails).
  MyGePolyline2dCurveSeg* GetSegment(int i) const;

  // Where a parameter lies: the point, the bulge of its vertex or segment, the segment index,
  // the local parameter on it and whether it sits on a vertex.
  struct Location {
    QyGePoint2d point;
    double bulge = 0.0;
    int segment = 0;
    double local = 0.0;
    bool onVertex = false;
  };
  // On a vertex between two segments preferNext takes the following segment at local 0, else
  // the ending one at its span. False when no segment holds t.
  bool LocateParam(double t, double start, double end, Location& where, bool preferNext) const;
  // The part between the parameters a <= b as a new polyline; false for a > b.
  bool ExtractPiece(double a, double b, QyGePolyline2d** out) const;
  // The polyline cut at the parameters, the new pieces appended to `pieces` (the caller owns
  // them); one copy for no parameter. False, with nothing of this call left in `pieces`, when
  // a parameter cannot be evaluated or a piece cannot be made.
  bool GetSplitCurves(const QyArray<double>& params, std::vector<QyGePolyline2d*>& pieces) const;
  // The parallel polylines at distance d on the side of the point (flip: the other side), by
  // the polyline offset of the 2d API, appended to `out` as new polylines the caller owns.
  // False, with nothing of this call left in `out`, for fewer than two vertices or when the
  // offset fails.
  bool GetOffsetCurves(double d, QyGePoint3d side, std::vector<QyGePolyline2d*>& out,
                       bool flip) const;

 private:
  // The segment holding t and the parameter at its start; null beyond the last segment. The
  // caller deletes it.
  MyGePolyline2dCurveSeg* SegmentAt(double t, int* index, double* start) const;
  double BulgeOf(int i) const { return i < m_bulges.length() ? m_bulges[i] : 0.0; }

  QyArray<QyGePoint2d> m_vertices;
  QyArray<double> m_bulges;
};
