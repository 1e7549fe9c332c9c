#pragma once
// The data behind a lightweight polyline: a singly linked list of vertex records. A record's
// kind says which values it holds and never changes; a change of bulge or widths that needs
// another kind replaces the record.
#include <vector>

#include "cadapi/entities/QyDbPolyline.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"
#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/core/KvExtents.h"

// The geometry kit's 2d polyline that the polyline's curve queries are built on, under its name
// in each family.
#ifdef KV_SERVER_FAMILY
#include "geometry/api/QyOdNames.h"
using KvPolylineCurve2d = QyOd::QyGePolyline2d;
#else
class QyGePolyline2d;
using KvPolylineCurve2d = QyGePolyline2d;
#endif

class QyDbLine;
class QyGeMatrix2d;
class QyGeMatrix3d;

// The geometry kit's arc, under its name in each family.
#ifdef KV_SERVER_FAMILY
using KvPolylineKitArc = QyOdCircArc2d;
#else
using KvPolylineKitArc = QyGeCircArc2d;
#endif

struct PolylineVertexNode {
  // 1 plain, 2 with widths, 3 with a bulge, 4 with a bulge and widths. The kind numbers are
  // also the tags of the filed vertex list.
  int32_t kind = 1;
  PolylineVertexNode* next = nullptr;
  double x = 0;
  double y = 0;
  double z = 0;
#ifndef KV_SERVER_FAMILY
  // Carries the vertex's extended data (an entity used only for its extended-data list).
  QyDbEntity* carrier = nullptr;
#endif
  double bulge = 0;
  double startWidth = 0;
  double endWidth = 0;

  bool hasBulge() const { return kind == 3 || kind == 4; }
  bool hasWidths() const { return kind == 2 || kind == 4; }
};

// The circle of a bulged segment, its angles counter-clockwise in [0, 2 pi) whichever way the
// segment runs.
struct KvPolylineArc {
  double cx = 0, cy = 0, radius = 0, startAngle = 0, endAngle = 0;
  // False for a bulge of 0 or ends that coincide.
  static bool From(double px, double py, double qx, double qy, double bulge, KvPolylineArc& arc);
};

class QyDbPolylineImp {
 public:
  explicit QyDbPolylineImp(QyDbPolyline::PolylineType type) : type(type) {}
  QyDbPolylineImp(const QyDbPolylineImp&) = delete;
  QyDbPolylineImp& operator=(const QyDbPolylineImp&) = delete;
  ~QyDbPolylineImp();

  // A new record from the values: a width of exactly -1 takes the constant width when that is
  // above 0, a width not above 0 becomes 0, and the kind follows from what remains.
  PolylineVertexNode* NewVertex(double x, double y, double bulge, double startWidth,
                                double endWidth) const;
  static void FreeVertex(PolylineVertexNode* vertex);
  // Every vertex freed.
  void FreeAll();
  // Every change of the list goes through these, which keep the count and the index of the
  // records (when it is built) in step with it.
  // Links at the end.
  void Append(PolylineVertexNode* vertex);
  // Links so that the record gets the index; false when the index exceeds the count.
  bool Insert(unsigned int index, PolylineVertexNode* vertex);
  // The vertex of the index, or null; through the index of the records, built on first need.
  // Inline, as callers read every vertex by index one call at a time.
  PolylineVertexNode* At(unsigned int at) const {
    if (at < index.size()) return index[at];
    return AtWithoutIndex(at);
  }
  PolylineVertexNode* AtWithoutIndex(unsigned int at) const;
  // The same without building the index: the ends at once, others through the index when it
  // is built, else by walking.
  PolylineVertexNode* Locate(unsigned int index) const;
  // Puts `replacement` in the place of the index's record, which it takes the z and the
  // extended data of, and frees the old record; false when the index has no vertex.
  bool Replace(unsigned int index, PolylineVertexNode* replacement);
  // Unlinks and frees the index's record; false when the index has no vertex.
  bool Remove(unsigned int index);
  unsigned int Count() const { return count; }
  // The outline as points and one bulge per point (the last 0): points that coincide under the
  // merge tolerance (the default one up to 1e-8) become one, a closed outline ends with its
  // first point again, and with minSweep above 1e-7 an arc of a smaller sweep becomes
  // straight. False when fewer than two points remain.
  bool CollectVertices(QyArray<QyGePoint2d>& points, QyArray<double>& bulges, double minSweep,
                       double mergeTol) const;
  // The enclosed area, an open outline closed by a chord; 291 for fewer than two points.
  Qycore::ErrorStatus Area(double& area) const;
  // --- Intersection in the XY plane: points appended to the caller's array; 0 when it holds
  // a point afterwards (points already there count), 3 otherwise and for fewer than two
  // vertices. Bits: 1 this polyline before its start, 2 after its end, 4 the argument before
  // its start, 8 after its end. While the fast-intersection switch is on, a mouse message
  // waiting in the thread's queue ends the walk before the next segment. ---
  Qycore::ErrorStatus intersectWithArc2d(const KvPolylineKitArc& arc, QyDb::Intersect mode,
                                         QyArray<QyGePoint3d>& points, bool excludeSharedEnds,
                                         bool argExtensible, int bits) const;
  Qycore::ErrorStatus intersectWithLine(const QyDbLine& line, QyDb::Intersect mode,
                                        QyArray<QyGePoint3d>& points, bool excludeSharedEnds,
                                        bool lineStartExtensible, bool lineEndExtensible,
                                        int bits) const;
  // Each segment of this polyline against the other one; the same object meets itself only
  // where segments cross away from their shared vertices. A straight segment tries only the
  // other's segments that an index of their boxes leaves it (with the arcs and those the mode
  // extends), in their order, so the answer is that of trying every pair.
  Qycore::ErrorStatus intersectWithPolyline(const QyDbPolylineImp& other, QyDb::Intersect mode,
                                            QyArray<QyGePoint3d>& points, int bits) const;
  // Whether a point found on the infinite line through a segment may be kept: on the segment
  // (1e-10), or beyond the start or the end where both the position (first, last) and the
  // bits allow it; forThis picks this polyline's bits or the argument's.
  static bool isOnSegmentOrExtension(bool isFirst, bool isLast, const QyGePoint2d& point,
                                     const QyGePoint2d& segStart, const QyGePoint2d& segEnd,
                                     int bits, bool forThis);
  static bool isOnSegmentOrExtension(bool isFirst, bool isLast, const QyGePoint3d& point,
                                     const QyGePoint3d& segStart, const QyGePoint3d& segEnd,
                                     int bits, bool forThis);
  // The arc of one bulged segment, counter-clockwise and widened by 1e-7 radian at both ends,
  // on the heap for the caller; a circle of radius 1e-7 about the start when no arc can be made.
  static KvPolylineKitArc* makeSegmentArc(const QyGePoint2d& start, const QyGePoint2d& end,
                                          double bulge);

  // --- The outline as a planar curve (z ignored; every answer computed afresh) ---
  // The collected outline as a new curve the caller deletes; null when fewer than two points
  // remain. reverse runs it from the last point to the first; extend (open outlines only)
  // carries straight ends 1e10 on and turns arc ends round the rest of their circle.
  KvPolylineCurve2d* getGeCurve2d(bool extend, double minSweep, double mergeTol,
                                  bool reverse) const;
  // 3 when no curve can be built or the point has no answer; outputs alone then.
  Qycore::ErrorStatus getParamAtPoint(const QyGePoint3d& point, double& param) const;
  // The length along the outline from its start to the point's foot.
  Qycore::ErrorStatus getDistAtPoint(const QyGePoint3d& point, double& dist) const;
  // x and y of the derivative at the point's foot; z as the caller set it.
  Qycore::ErrorStatus getFirstDerivAtPoint(const QyGePoint3d& point, QyGeVector3d& deriv) const;
  // x and y of the nearest point (of the extended outline with extend); z as the caller set it.
  Qycore::ErrorStatus getClosestPointTo(const QyGePoint3d& point, QyGePoint3d& closest,
                                        bool extend) const;
  // The z at a point of the outline, interpolated by length between the vertex z values; the
  // elevation when the point cannot be measured. The closing segment keeps the last z. (For
  // many points, KvPolylineElevation measures the vertices once.)
  double elevationAtPoint(const QyGePoint3d& point) const;
  // Vertices along straight segments, chord points within the deviation along arcs, z 0,
  // appended; 291 for fewer than two points.
  Qycore::ErrorStatus getSamplePoints(double deviation, QyArray<QyGePoint3d>& points) const;
  // End points (1), midpoints (2), the foot of the perpendicular from the last point (8) and
  // the nearest point to the pick point (10), z 0, appended; other modes add nothing.
  void getOsnapPoints(int mode, const QyGePoint3d& pickPoint, const QyGePoint3d& lastPoint,
                      QyArray<QyGePoint3d>& points) const;
#ifndef KV_SERVER_FAMILY
  // About the line through the points: every arc recomputed through its mirrored middle; 3
  // for fewer than two vertices or coincident points.
  Qycore::ErrorStatus mirror(const QyGePoint3d& p1, const QyGePoint3d& p2);
#endif

  // --- Offset and split: new polylines appended to out, owned by the caller ---
  // Four attempts (exact, then points within 0.01 merged and arcs under 3 degrees straight,
  // then both reversed) until one gives pieces; 3 when none does. sideFlag is the library's
  // other-side flag. keepZ gives each new vertex the z of this outline at its foot.
  Qycore::ErrorStatus getOffsetCurves(double distance, QyArray<void*>& out,
                                      const QyGePoint3d& sidePoint, bool sideFlag,
                                      bool keepZ) const;
  // One attempt: 3 when no curve or no offset, 157 when the offset gave nothing.
  Qycore::ErrorStatus offsetAttempt(double distance, QyArray<void*>& out,
                                    const QyGePoint3d& sidePoint, bool sideFlag, double minSweep,
                                    double mergeTol, bool reverse) const;
  // Pieces between the parameters, with the widths carried over (interpolated inside a
  // segment) and, with keepZ, the z of this outline; 3 when nothing was made.
  Qycore::ErrorStatus getSplitCurvesAtParams(const QyArray<double>& params, QyArray<void*>& out,
                                             bool keepZ) const;
  // As above at the points' parameters; 3 when a point does not lie on the outline.
  Qycore::ErrorStatus getSplitCurvesAtPoints(const QyArray<QyGePoint3d>& points,
                                             QyArray<void*>& out, bool keepZ) const;
  // --- Drawing with widths and linetypes (QyDbPolylineDraw.cpp) ---
  // Writes the polyline into the builder, whose display parameters carry the current linetype:
  // runs of thin straight segments as lines (the pattern running on over their vertices with
  // `continuous`), thin arcs as arcs, wide segments as filled outlines with their joins, or,
  // when the linetype draws as dashes and the budget of dashed wide units has room, as one
  // filled quadrilateral per dash. Every point goes through the transform when one is given;
  // widths are then multiplied by widthScale. Always false.
  bool DrawWidePolyline(GraphUnitOpt* builder, bool continuous, const QyGeMatrix3d* transform,
                        bool arcsAsArcs, double widthScale) const;

  // One bulged segment as a circular arc: centre, radius, the angle of its start point and the
  // signed sweep to its end (positive counter-clockwise).
  struct SegmentArc {
    double cx = 0, cy = 0, radius = 0, startAngle = 0, sweep = 0;
    // False for a bulge of 0 or ends that coincide.
    static bool From(const QyGePoint2d& start, const QyGePoint2d& end, double bulge,
                     SegmentArc& arc);
    QyGePoint2d PointAt(double angle) const;
    // The counter-clockwise start and end angles, each in [0, 2 pi).
    void CounterClockwise(double& start, double& end) const;
  };
  // The filled outline of a wide straight segment from `start` to `end` with the widths of
  // `start`: start-left, end-left, end-right, start-right (a right corner left out where its
  // width is 0). The corners at each end join the neighbouring segment (the vertex before the
  // start and the one after the end, either null) where it is wide. With a transform, every
  // point goes through it, p1 and p2 are the transformed ends and the width is scaled. False
  // for coincident ends or fewer than three points.
  static bool WideLineOutline(const PolylineVertexNode& start, const PolylineVertexNode& end,
                              const PolylineVertexNode* before, const PolylineVertexNode* after,
                              const QyGeMatrix2d* transform, double widthScale,
                              std::vector<QyGePoint2d>& outline, KvExtents& extents, double& width,
                              QyGePoint2d& p1, QyGePoint2d& p2);
  // The band of a wide arc: outer points from start to end, then inner points back, the half
  // widths running linearly from start to end and clamped to the radius; when both reach the
  // radius, the centre followed by the outer points. False for radius 0 or fewer than three
  // points.
  static bool WideArcOutline(const SegmentArc& arc, double startWidth, double endWidth,
                             double approxEps, const QyGeMatrix2d* transform,
                             std::vector<QyGePoint2d>& outline, KvExtents& extents);
  // One filled quadrilateral per dash of the builder's linetype along a wide straight segment,
  // the pattern starting at p1, with the texts and shapes of a complex linetype appended to
  // `texts` (owned by the caller). True when a unit or a text was made.
  static bool DashWideLineSegment(const QyGePoint2d& p1, const QyGePoint2d& p2,
                                  const GraphUnitOpt& builder, double startWidth, double endWidth,
                                  const QyGeMatrix2d* transform,
                                  std::vector<GraphUnitOpt::stuPlDashedFillUnit>& units,
                                  SpaceData::stuShxTextProperyUnit*& texts, KvExtents& extents);
  // The same along a wide arc: the pattern runs on from chord to chord and restarts with each
  // arc.
  static bool DashWideArcSegment(const SegmentArc& arc, double startWidth, double endWidth,
                                 double approxEps, const GraphUnitOpt& builder,
                                 const QyGeMatrix2d* transform,
                                 std::vector<GraphUnitOpt::stuPlDashedFillUnit>& units,
                                 SpaceData::stuShxTextProperyUnit*& texts, KvExtents& extents);

  // The index of the records: pointers in list order, built from the list on first need and
  // kept in step by the list operations above; a change that rebuilds the records in place
  // (setting a constant width) drops it.
  void BuildIndex() const;
  void DropIndex() { index.clear(); }

  PolylineVertexNode* first = nullptr;
  PolylineVertexNode* last = nullptr;
  bool closed = false;
  bool plinegen = false;
  double elevation = 0;
  double thickness = 0;
  double constantWidth = 0;
  // The number of records in the list.
  unsigned int count = 0;
  // Empty, or a pointer to every record in list order. Built by a reader, so a polyline opened
  // for read is read from one thread at a time, like every object.
  mutable std::vector<PolylineVertexNode*> index;
  double extents[4] = {0, 0, 0, 0};
  QyDbPolyline::PolylineType type;
};

// The z values along a polyline for many points: the outline's curve is built and every vertex
// measured once, so that each point costs one measurement instead of one per vertex.
class KvPolylineElevation {
 public:
  explicit KvPolylineElevation(const QyDbPolylineImp& imp);
  ~KvPolylineElevation();
  KvPolylineElevation(const KvPolylineElevation&) = delete;
  KvPolylineElevation& operator=(const KvPolylineElevation&) = delete;
  // As QyDbPolylineImp::elevationAtPoint.
  double At(const QyGePoint3d& point) const;
  // x and y of the outline's nearest point (not extended); false when there is none.
  bool Foot(const QyGePoint3d& point, QyGePoint3d& foot) const;

 private:
  struct Measured {
    bool ok;
    double length;
  };
  const QyDbPolylineImp& m_imp;
  KvPolylineCurve2d* m_curve;
  std::vector<Measured> m_vertices;
};
