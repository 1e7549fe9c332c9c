#pragma once
// The curve-library form of a 2d polyline: its vertices and bulges (entry i the bulge of the
// segment from vertex i to vertex i + 1, tan(sweep / 4), negative for a clockwise arc; a
// missing entry counts as 0), read as one curve of the library that cuts itself into line and
// arc segments.
//
// Parametrisation: the parameter runs from 0 and each segment adds its span, 1 for a line and
// the sweep in radians for an arc; vertex i sits at the sum of the spans before it.
//
// One class for both families. Each builds the arcs of the segments as its own 2d arcs build
// an arc from two points and a bulge: the desktop through the geometry kit, the server family
// through the curve library (KvArcBuild).
#include <new>
#include <vector>

#include "geometry/api/MyGePolyline2dCurveSeg.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/curves/Curve.h"

class CPath;

class MyGePolyline2d : public CCurve {
 public:
  // No vertices.
  MyGePolyline2d();
  MyGePolyline2d(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges);
  MyGePolyline2d(const MyGePolyline2d& other);
  MyGePolyline2d& operator=(const MyGePolyline2d&) = delete;
  ~MyGePolyline2d() override;

  CCurve* Clone() const override;
  double StartParam() const override { return 0.0; }
  // The sum of the spans; 0 with fewer than two vertices.
  double EndParam() const override;
  double Period() const override { return 0.0; }
  int32_t Kind() const override { return kCurveOther; }
  // Status 1 beyond the last segment.
  GeoStatus EvalTangent(double t, C3Point& point, C3Point& derivative) const override;
  GeoStatus EvalPoint(double t, C3Point& point) const override;
  // The nearest point over the segments (their searches with tolerance 1e-9); the tolerance and
  // excluded parameter given here are not used. Status 1 when no segment answers.
  GeoStatus ClosestPoint(const C3Point& point, C3Point& closest, double* t, double* distance,
                         double tol, double excludedT) const override;
  // ClosestPoint, then any vertex (vertex 0 only without skipStart) that lies closer.
  GeoStatus ClosestPointOrEnd(const C3Point& point, C3Point& closest, double* t, double* distance,
                              int32_t skipStart) const override;
  // Status 14 beyond the last segment (or the total length).
  GeoStatus LengthAtParam(double t, double* length) const override;
  GeoStatus ParamAtLength(double s, double* t) const override;

  const QyArray<QyGePoint2d>& Vertices() const { return m_vertices; }
  const QyArray<double>& Bulges() const { return m_bulges; }
  // The bulge of segment i (0 when the list is shorter).
  double BulgeAt(int32_t i) const { return i >= 0 && i < m_bulges.length() ? m_bulges[i] : 0.0; }
  int32_t SegmentCount() const { return m_vertices.length() > 1 ? m_vertices.length() - 1 : 0; }
  // Replaces the vertices and bulges.
  void SetData(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges);

  // Segment i as a new object owned by the caller; null when i + 1 >= the vertex count (or
  // memory fails).
  MyGePolyline2dCurveSeg* GetSegment(int32_t i) const;

  // Where a parameter falls (start and end are the polyline's first and last parameter): on a
  // vertex, or inside a segment. point, bulge (of the vertex or the segment), segment index and
  // local parameter are written when given; preferNext moves a parameter on a joint to the
  // start of the following segment. False when no segment holds it.
  bool LocateParam(double t, double start, double end, QyGePoint2d* point, double* bulge,
                   int32_t* segment, double* local, bool* onVertex, bool preferNext) const;
  // The pieces and offsets below are new curves of this class, owned by the caller; each
  // family's 2d polyline wraps them into its own polyline objects (AdoptPieces).

  // The part between parameters a <= b as a new curve.
  bool ExtractPiece(double a, double b, MyGePolyline2d** out) const;
  // The polyline cut at the parameters into new curves appended to out; one copy for no
  // parameter. On failure nothing is appended.
  bool GetSplitCurves(const QyArray<double>& params, std::vector<MyGePolyline2d*>& out) const;
  // The offset polylines at distance d on the side of the point (flip takes the other side),
  // appended to out as new curves. On failure nothing is appended.
  bool GetOffsetCurves(double d, QyGePoint3d side, std::vector<MyGePolyline2d*>& out,
                       bool flip) const;
  // The polyline as a path of lines and circular arcs: segments shorter than 1e-6 are left out.
  // -1 with fewer than two vertices.
  GeoStatus ToPath(CPath& path) const;

 private:
  struct SegmentInfo {
    double start = 0.0;  // the parameter at the segment's start
    double span = 0.0;
    double length = 0.0;
    bool built = false;  // false: the segment could not be built (skipped by the walks)
  };
  void Measure();
  // The segment that holds t: the first whose end lies beyond t or equals it within 1e-10.
  int32_t SegmentOf(double t) const;

  QyArray<QyGePoint2d> m_vertices;
  QyArray<double> m_bulges;
  std::vector<SegmentInfo> m_segments;
};

// Wraps every curve of pieces into a new polyline of the caller's family (its constructor from a
// MyGePolyline2d* takes the curve), appended to out. When memory fails, every piece and every
// polyline of this call is deleted, out keeps only what it held before, and the result is false.
template <class Polyline>
bool AdoptPieces(std::vector<MyGePolyline2d*>& pieces, std::vector<Polyline*>& out) {
  const size_t first = out.size();
  for (size_t i = 0; i < pieces.size(); ++i) {
    Polyline* polyline = new (std::nothrow) Polyline(pieces[i]);
    if (polyline == nullptr) {
      for (size_t k = i; k < pieces.size(); ++k) delete pieces[k];
      for (size_t k = first; k < out.size(); ++k) delete out[k];
      out.resize(first);
      pieces.clear();
      return false;
    }
    out.push_back(polyline);
  }
  pieces.clear();
  return true;
}
