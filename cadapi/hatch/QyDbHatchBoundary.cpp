// The hatch's loops as point polygons, and the operations built on them: boundary polylines,
// area and perimeter, the hit test and explode.
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/core/KvNumeric.h"
#include "cadapi/entities/QyDbLine.h"
#include "cadapi/entities/QyDbPolyline.h"
#include "cadapi/hatch/KvHatchBuilder.h"
#include "cadapi/hatch/QyDbHatch.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/core/KvKernel.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/space/KvClip.h"

using Qycore::ErrorStatus;

namespace {

// A null matrix leaves the point as it is. Otherwise the point is taken at z = 0, transformed, and
// its resulting z dropped, so a tilted plane gives the outline projected onto XY.
QyGePoint2d Mapped(const QyGePoint2d& p, const QyGeMatrix3d* matrix) {
  if (matrix == nullptr) return p;
  QyGePoint3d q(p.x, p.y, 0.0);
  q.transformBy(*matrix);
  return QyGePoint2d(q.x, q.y);
}

// Extends the polygon's box and the running extents by a box, before its points are appended.
void GrowBy(GraphUnitOpt::stuLoop& polygon, KvHatchPolygons& out, bool& first,
            const QyGePoint2d& lo, const QyGePoint2d& hi) {
  // The first box replaces the polygon's corners instead of being merged with them, so their
  // initial values never enter the result. A straight vertex passes itself as both corners; an arc
  // passes a box that can reach beyond its end points.
  if (first) {
    polygon.minPoint = lo;
    polygon.maxPoint = hi;
    first = false;
  } else {
    polygon.minPoint.x = std::min(polygon.minPoint.x, lo.x);
    polygon.minPoint.y = std::min(polygon.minPoint.y, lo.y);
    polygon.maxPoint.x = std::max(polygon.maxPoint.x, hi.x);
    polygon.maxPoint.y = std::max(polygon.maxPoint.y, hi.y);
  }
  // These extents run over all loops of the walk, unlike the polygon's own box.
  out.Extend(lo.x, lo.y);
  out.Extend(hi.x, hi.y);
}

// Judges the extents gathered over the loops so far, not one polygon alone. No extents, or a width
// or height of at most 1e-6, counts as degenerate.
bool Degenerate(const KvHatchPolygons& out) {
  return !out.hasExtents || std::fabs(out.maxX - out.minX) <= 1e-6 ||
         std::fabs(out.maxY - out.minY) <= 1e-6;
}

// The 2d form of a plane-to-world matrix (its XY part).
QyGeMatrix2d Planar(const QyGeMatrix3d& m) {
  // convertToLocal also fills in a normal and an elevation, which are dropped here because only
  // the 2d matrix is wanted.
  QyGeVector3d normal = QyGeVector3d::kZAxis;
  double elevation = 0.0;
  return m.convertToLocal(normal, elevation);
}

// The edge is stored untyped, so Curve must be the class that the loop's edge type stands for. The
// transform goes to a copy because the stored edge belongs to the hatch and must keep its plane
// coordinates.
template <class Curve>
std::unique_ptr<Curve> MappedCopy(const void* edge, const QyGeMatrix2d* planar) {
  auto copy = std::make_unique<Curve>(*static_cast<const Curve*>(edge));
  if (planar != nullptr) copy->transformBy(*planar);
  return copy;
}

}  // namespace

// Turns a loop of vertices and bulges into one closed point polygon. False tells ListPolygons to
// leave the loop out: an arc could not be sampled, the extents are degenerate, or no more than two
// points came out.
bool QyDbHatchImp::SamplePolylineLoop(const QyDbHatchLoopRecord& loop, const QyGeMatrix3d* matrix,
                                      KvHatchBuilder& builder, KvHatchPolygons& out,
                                      GraphUnitOpt::stuLoop& polygon, double precision) const {
  // A mirroring plane turns the arcs over.
  const bool mirrored = matrix != nullptr && (((*matrix)(0, 0) < 0 && (*matrix)(1, 1) > 0) ||
                                              ((*matrix)(0, 0) > 0 && (*matrix)(1, 1) < 0));
  const int n = loop.vertices.length();
  QyGePoint2d previous;
  bool firstBox = true;
  for (int i = 0; i < n; ++i) {
    const QyGePoint2d p = Mapped(loop.vertices[i], matrix);
    // Consecutive vertices that coincide after mapping give one point, and the bulge of the
    // repeated vertex is dropped with it. The first vertex is exempt because previous holds no
    // vertex yet.
    if (i != 0 && p.isEqualTo(previous)) continue;
    previous = p;
    // The bulge list may be shorter than the vertex list; a vertex without an entry starts a
    // straight segment.
    double bulge = i < loop.bulges.length() ? loop.bulges[i] : 0.0;
    if (mirrored) bulge = -bulge;
    if (std::fabs(bulge) <= KvBase::kDblEpsilon) {
      GrowBy(polygon, out, firstBox, p, p);
      polygon.points.append(p);
      continue;
    }
    // The last vertex joins back to the first: with four vertices, i = 3 takes vertex 0. A bulge
    // on the last vertex therefore shapes the closing segment.
    const QyGePoint2d next = Mapped(loop.vertices[(i + 1) % n], matrix);
    QyArray<QyGePoint2d> samples;
    QyGePoint2d lo, hi;
    if (!builder.DisperseArc(p, next, bulge, samples, lo, hi, precision)) return false;
    GrowBy(polygon, out, firstBox, lo, hi);
    for (const QyGePoint2d& s : samples) polygon.points.append(s);
  }
  const int count = polygon.points.length();
  // A square given as four vertices gets a fifth point equal to its first. A loop that already
  // ends where it starts is left alone.
  if (count > 2 && polygon.points[0].distanceTo(polygon.points[count - 1]) > KvBase::kDblEpsilon)
    polygon.points.append(polygon.points[0]);
  // Tested before the points are stored, so a rejected loop adds neither a chain nor a text box.
  if (Degenerate(out)) return false;
  if ((loop.type & KvHatchLoop::kTextBox) != 0)
    out.textBoxes.push_back(polygon.points);
  else
    out.chains.push_back(polygon.points);
  return polygon.points.length() > 2;
}

// Builds the polygon from separate edges. Each edge also becomes a chain of its own, except in a
// text box, which is stored whole. closedByAppending reports that the edges did not meet, and
// DrawFill then does not fall back to a solid fill when no pattern line crosses the hatch.
bool QyDbHatchImp::SampleEdgeLoop(const QyDbHatchLoopRecord& loop, const QyGeMatrix3d* matrix,
                                  KvHatchBuilder& builder, KvHatchPolygons& out,
                                  GraphUnitOpt::stuLoop& polygon, bool& closedByAppending,
                                  double /*precision*/) const {
  closedByAppending = false;
  QyGeMatrix2d planarMatrix;
  const QyGeMatrix2d* planar = nullptr;
  if (matrix != nullptr) {
    planarMatrix = Planar(*matrix);
    planar = &planarMatrix;
  }
  const bool textBox = (loop.type & KvHatchLoop::kTextBox) != 0;
  // Edges and their types are parallel arrays, so only indices present in both are read.
  const int n = std::min(loop.edges.length(), loop.edgeTypes.length());
  bool firstBox = true;
  for (int i = 0; i < n; ++i) {
    const void* edge = loop.edges[i];
    const int type = loop.edgeTypes[i];
    if (edge == nullptr) return false;
    QyArray<QyGePoint2d> chain;
    QyGePoint2d lo, hi;
    switch (type) {
      case KvHatchEdge::kLine: {
        auto line = MappedCopy<KvHatchEdge::LineSeg>(edge, planar);
        chain.append(line->startPoint()).append(line->endPoint());
        // A line adds just its start, since the next edge supplies the point where it ends; only
        // the last line adds its end. Three lines A-B, B-C, C-A give A, B, C, A, which needs no
        // closing point.
        polygon.points.append(line->startPoint());
        if (i == n - 1) polygon.points.append(line->endPoint());
        line->orthoBoundBlock().getMinMaxPoints(lo, hi);
        break;
      }
      case KvHatchEdge::kCircArc: {
        auto arc = MappedCopy<KvHatchEdge::CircArc>(edge, planar);
        builder.DisperseArc(*arc, chain, lo, hi, 1.0, -1.0);
        break;
      }
      case KvHatchEdge::kEllipArc: {
        auto arc = MappedCopy<KvHatchEdge::EllipArc>(edge, planar);
        builder.DisperseEllipArc(*arc, chain, lo, hi, -1.0);
        break;
      }
      case KvHatchEdge::kNurbs: {
        auto curve = MappedCopy<KvHatchEdge::NurbCurve>(edge, planar);
        builder.DisperseNurbCurve(*curve, chain, lo, hi);
        break;
      }
      default:
        return false;
    }
    if (type != KvHatchEdge::kLine)
      for (const QyGePoint2d& p : chain) polygon.points.append(p);
    if (!textBox) out.chains.push_back(chain);
    GrowBy(polygon, out, firstBox, lo, hi);
  }
  const int count = polygon.points.length();
  if (count >= 3 && polygon.points[0].distanceTo(polygon.points[count - 1]) > KvBase::kDblEpsilon) {
    polygon.points.append(polygon.points[0]);
    closedByAppending = true;
  }
  if (textBox) out.textBoxes.push_back(polygon.points);
  return polygon.points.length() > 2;
}

// Orders the polygons so that the first one of kind 0 leads and the marked ones met before it
// follow. Marked a, unmarked b, marked c come out as b, a, c.
void QyDbHatchImp::ListPolygons(KvHatchBuilder& builder, const QyGeMatrix3d* matrix,
                                double precision, bool forDrawing, bool reverseTextBoxes,
                                KvHatchPolygons& out) const {
  std::vector<GraphUnitOpt::stuLoop> held;
  bool unmarkedSeen = false;
  bool allPlainExternal = true;
  for (const QyDbHatchLoopRecord* loop : m_loops) {
    const int32_t type = loop->type;
    // Updated ahead of the filters below, so a skipped loop of another type also ends the run of
    // plain external loops.
    const bool plainSoFar = allPlainExternal && type == KvHatchLoop::kExternal;
    allPlainExternal = plainSoFar;
    if (!Participates(type)) continue;
    // All bits of the mask must be set; a loop with only some of them is still drawn.
    if ((type & KvHatchLoop::kTextIsland) == KvHatchLoop::kTextIsland) continue;
    GraphUnitOpt::stuLoop polygon;
    // An external loop is grouped with the outer polygon when it is a text box, any other
    // loop when it is an outermost one.
    polygon.kind = (type & KvHatchLoop::kExternal) != 0 ? ((type & KvHatchLoop::kTextBox) != 0)
                                                        : ((type & KvHatchLoop::kOutermost) != 0);
    // Two plain external loops are both held; the end of the walk makes the first the outer
    // one, so the second draws as its island.
    if (forDrawing && type == KvHatchLoop::kExternal && m_loops.size() == 2 && plainSoFar)
      polygon.kind = 1;
    // Stays false for a loop that is neither a polyline nor an edge loop, which is then skipped.
    bool sampled = false;
    if (loop->kind == KvHatchLoop::kPolylineKind) {
      sampled = SamplePolylineLoop(*loop, matrix, builder, out, polygon, precision);
    } else if (loop->kind == KvHatchLoop::kEdgeKind) {
      bool appended = false;
      sampled = SampleEdgeLoop(*loop, matrix, builder, out, polygon, appended, precision);
      polygon.closedByAppending = appended ? 1 : 0;
    }
    if (!sampled) continue;
    if (reverseTextBoxes && (type & KvHatchLoop::kTextBox) != 0)
      std::reverse(polygon.points.begin(), polygon.points.end());
    if (polygon.kind == 0) {
      out.loops.push_back(polygon);
      if (!unmarkedSeen) {
        unmarkedSeen = true;
        for (GraphUnitOpt::stuLoop& h : held) out.loops.push_back(h);
        held.clear();
      }
    } else if (unmarkedSeen) {
      out.loops.push_back(polygon);
    } else {
      held.push_back(polygon);
    }
  }
  // Without an unmarked loop the held ones keep their original order.
  if (!unmarkedSeen) {
    for (GraphUnitOpt::stuLoop& h : held) out.loops.push_back(h);
    // A fill needs an outer loop to start with.
    if (forDrawing && !out.loops.empty()) out.loops.front().kind = 0;
  }
}

// Appends new polylines to out, which the caller must delete or pass on. They lie in plane
// coordinates because no matrix is given. Returns false when no loop gave a polygon.
bool QyDbHatchImp::BuildBoundaryPolylines(KvHatchBuilder& builder,
                                          std::vector<QyDbPolyline*>& out) const {
  KvHatchPolygons polygons;
  ListPolygons(builder, nullptr, 1.0, false, false, polygons);
  bool any = false;
  for (const GraphUnitOpt::stuLoop& polygon : polygons.loops) {
    auto* polyline = new QyDbPolyline();
    for (int i = 0; i < polygon.points.length(); ++i)
      polyline->addVertexAt(polygon.points[i], 0.0, -1.0, -1.0);
    // The bulges are zero because arcs are already sampled into points, so lengths and areas taken
    // from these polylines follow the chords.
    polyline->setClosed(true);
    out.push_back(polyline);
    any = true;
  }
  return any;
}
