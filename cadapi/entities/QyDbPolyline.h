#pragma once
// The lightweight polyline: straight and circular-arc segments between vertices in one plane.
// Each vertex carries the bulge and the two widths of the segment that starts at it; the
// polyline carries a closed flag, a constant width, a per-vertex z and a conversion type (and,
// in the desktop family, a linetype-generation flag, elevation, thickness and extended data).
// All data lives in the implementation object.
//
// Width -1 passed to the vertex API, or read from a file, asks for the constant width when that
// is above 0; any width not above 0 is stored as 0.
#include "cadapi/entities/QyDbCurve.h"
#include "geometry/api/QyGePoint2d.h"

class QyDbPolylineImp;
struct PolylineVertexNode;

class QyDbPolyline : public QyDbCurve {
  QYRX_DECLARE_MEMBERS(QyDbPolyline)
 public:
  // What a polyline stands for: a lightweight one, or a drawing's 2D or 3D polyline. The
  // last two keep extended data per vertex.
  enum PolylineType : int32_t { kLwPolyline = 0, k2dPolyline = 1, k3dPolyline = 2 };
  enum SegType : int32_t { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  explicit QyDbPolyline(PolylineType type = kLwPolyline);
  // `count` vertices at the origin with bulge 0 and widths -1.
  explicit QyDbPolyline(unsigned int count);
  QyDbPolyline(const QyDbPolyline&) = delete;
  QyDbPolyline& operator=(const QyDbPolyline&) = delete;
  ~QyDbPolyline() override;

  Qycore::ErrorStatus dwgInFields(QyDbDwgFiler* filer) override;
  Qycore::ErrorStatus dwgOutFields(QyDbDwgFiler* filer) const override;
  // Hands the polyline to the geometry's pline; seen from -Z it draws through a mirror.
  bool worldDraw(QyGiWorldDraw* worldDraw) override;
  // Vertex 0, then per following vertex the middle of the arc that reaches it (at the z of
  // the arc's start) and the vertex; the closing arc has no middle grip. None for fewer than
  // two vertices.
  Qycore::ErrorStatus getGripPoints(QyArray<QyGePoint3d>& points, QyArray<int>& osnapModes,
                                    QyArray<int>& geomIds) const override;
  // Only the first index counts; the offset is taken in the XY plane. A vertex moves with its
  // arcs still through their old middles; an arc's middle grip changes only that bulge. With
  // undo recording, each change first files a partial-undo record (opcode 1 position, 2
  // position and bulge, 3 bulge) instead of a copy of the whole object.
  Qycore::ErrorStatus moveGripPointsAt(const QyArray<int>& indices,
                                       const QyGeVector3d& offset) override;
  // The plan box over every segment (arcs by their box), cached on the id record until the
  // object is closed after a change; 3 for fewer than two vertices. Z as passed in.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // Points by the matrix in the XY plane, z values kept; a bulge changes only when the
  // transformation turns its arc the other way round.
  Qycore::ErrorStatus transformBy(const QyGeMatrix3d& transform) override;
  // The enclosed area, an open polyline closed by a chord; 291 for fewer than two points.
  Qycore::ErrorStatus getArea(double& area) const override;
#ifndef KV_SERVER_FAMILY
  // Appends a line or an arc (geometry only, z 0) per segment; 3 when none was made.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
  // About the line through the points (z ignored); every arc turns round.
  Qycore::ErrorStatus Mirror(QyGePoint3d p1, QyGePoint3d p2) override;
  // The curve's first derivative, x and y only.
  Qycore::ErrorStatus getFirstDeriv(double param, QyGeVector3d& deriv) const override;
  Qycore::ErrorStatus getFirstDeriv(const QyGePoint3d& point, QyGeVector3d& deriv) const override;
#endif

  // --- The curve: vertex points in order (consecutive duplicates merged), one span per
  // segment (1 for a straight one), the closing segment last. Every answer is computed
  // afresh; 3 when fewer than two distinct points remain or the evaluation fails. ---
  Qycore::ErrorStatus getStartParam(double& param) const override;
  Qycore::ErrorStatus getEndParam(double& param) const override;
  // x and y only; z as the caller set it.
  Qycore::ErrorStatus getStartPoint(QyGePoint3d& point) const override;
  Qycore::ErrorStatus getEndPoint(QyGePoint3d& point) const override;
  // z 0.
  Qycore::ErrorStatus getPointAtParam(double param, QyGePoint3d& point) const override;
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const override;
  Qycore::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Qycore::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const override;
  Qycore::ErrorStatus getPointAtDist(double dist, QyGePoint3d& point) const override;
  using QyDbCurve::getClosestPointTo;
  // x and y only; extend carries an open polyline's ends on.
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend = false) const override;
  // The offset pieces on the side of the point (the other run of the library when the first
  // lies on the far side), pieces that collapse within 1/500 of the extents' diagonal
  // dropped unless nothing else is left; 3 when nothing remains.
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves,
                                        QyGePoint3d sidePoint) const override;
  // The same without dropping collapsed pieces.
  Qycore::ErrorStatus getOffsetCurvesExImp(double dist, QyArray<void*>& curves,
                                           QyGePoint3d sidePoint, bool keepZ = false) const;
  // Pieces appended to the caller's array, widths carried over, each with the polyline's
  // extended data; 3 when a point is off the polyline or nothing was made.
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points,
                                     QyArray<void*>& curves) const override;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params,
                                     QyArray<void*>& curves) const override;
  // The same three with the z switch: with keepZ every new vertex takes the z of this
  // polyline at its foot (interpolated by length between the vertex z values).
  Qycore::ErrorStatus getOffsetCurvesEx(double dist, QyArray<void*>& curves, QyGePoint3d sidePoint,
                                        bool keepZ) const;
  Qycore::ErrorStatus getSplitCurves(const QyArray<QyGePoint3d>& points, QyArray<void*>& curves,
                                     bool keepZ) const;
  Qycore::ErrorStatus getSplitCurves(const QyArray<double>& params, QyArray<void*>& curves,
                                     bool keepZ) const;
  // Vertices and chord points of arcs within the deviation, z 0; params stay untouched.
  Qycore::ErrorStatus QYDB_CURVE_SAMPLES(double approxEps, QyArray<QyGePoint3d>& points,
                                         QyArray<double>& params) const override;
  // End points, midpoints, perpendicular and nearest; always 0.
  Qycore::ErrorStatus getOsnapPoints(QyDb::OsnapMode mode, int gsSelectionMark,
                                     const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                                     const QyGeMatrix3d& viewTransform,
                                     QyArray<QyGePoint3d>& snapPoints,
                                     QyArray<int>& geomIds) const override;

  // --- Vertices (index 0-based; 24 when the index has no vertex) ---
  // The random-access index's length while buffered.
  unsigned int numVerts() const;
  Qycore::ErrorStatus getPointAt(unsigned int index, QyGePoint2d& point) const;
  // With the vertex z.
  Qycore::ErrorStatus getPointAt(unsigned int index, QyGePoint3d& point) const;
  Qycore::ErrorStatus setPointAt(unsigned int index, const QyGePoint2d& point);
  Qycore::ErrorStatus setPointAt(unsigned int index, const QyGePoint3d& point);
  Qycore::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Qycore::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  // Replace the vertex record by one of the kind the new values need; the vertex keeps its
  // position, z and extended data.
  Qycore::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Qycore::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // The new vertex gets the index; 24 when the index exceeds the count.
  Qycore::ErrorStatus addVertexAt(unsigned int index, const QyGePoint2d& point, double bulge = 0,
                                  double startWidth = -1, double endWidth = -1);
  Qycore::ErrorStatus addVertexAt(const QyGePoint2d& point, double bulge = 0,
                                  double startWidth = -1, double endWidth = -1);
  // The vertex z from the point.
  Qycore::ErrorStatus addVertexAt(unsigned int index, const QyGePoint3d& point, double bulge = 0,
                                  double startWidth = -1, double endWidth = -1);
  Qycore::ErrorStatus addVertexAt(const QyGePoint3d& point, double bulge = 0,
                                  double startWidth = -1, double endWidth = -1);
  Qycore::ErrorStatus removeVertexAt(unsigned int index);
  // kPoint for a lone vertex or the last one of an open polyline; kEmpty past the end.
  SegType segType(unsigned int index) const;

  // --- Polyline-wide values (stored as given) ---
  Qycore::ErrorStatus setClosed(bool closed);
  bool isClosed() const;
  // Stores the width and rebuilds every vertex to carry it (or to drop widths for 0).
  Qycore::ErrorStatus setConstantWidth(double width);
  Qycore::ErrorStatus getConstantWidth(double& width) const;
  // What the polyline stands for, in both families.
  void setType(PolylineType type);
  PolylineType getType() const;

#ifndef KV_SERVER_FAMILY
  // Frees every vertex, then appends `count` at the origin; the flag has no effect.
  void reset(bool reuse, unsigned int count);
  void setPointZ(double z);
  // 3 on a lightweight polyline; otherwise the vertex's carrier takes the chain.
  Qycore::ErrorStatus setXDataAt(unsigned int index, const resbuf* chain);
  // Null on a lightweight polyline or a vertex without extended data; the caller frees it.
  resbuf* xDataAt(unsigned int index, const TCHAR* application) const;
  // Build and drop the index of the vertices. Reads by index build it themselves when needed
  // and the edits keep it in step, so these only choose when its cost is paid.
  void beginBuffer();
  void endBuffer();
  Qycore::ErrorStatus setPlinegen(bool on);
  bool hasPlinegen() const;
  Qycore::ErrorStatus setElevation(double elevation);
  double elevation() const;
  Qycore::ErrorStatus setThickness(double thickness);
  double thickness() const;
  // Reads one partial-undo record of this class (opcode, vertex index, values) and puts the
  // values back; a record of another class, or for a missing vertex, reads nothing more.
  Qycore::ErrorStatus applyPartialUndo(QyDbDwgFiler* filer, QyRxClass* cls) override;
  // The request to run the linetype pattern on over the vertices: the application's extended
  // data (1070 1). Only replacing that application's data clears it.
  static constexpr const TCHAR* kContinuousLineApp = _T("_KVDISPLAY");
  bool setCreateContinuousLine();
  // Multiplies the constant width and every stored width; 3 below 1e-7.
  Qycore::ErrorStatus sclaeWidth(double factor);
#endif
  // Whether the linetype pattern is asked to run on over the vertices. Defined in the desktop
  // family only; declared in both because the shared drawing names it in that family's branch.
  bool IsCreateCountLine() const;

  QyDbPolylineImp* imp() const { return m_imp; }

 private:
  void RecordPartialUndo(int opcode, unsigned int index, const PolylineVertexNode* vertex);

  QyDbPolylineImp* m_imp;
};
