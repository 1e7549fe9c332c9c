// The polyline offset of the 2d API: the polyline becomes a path of lines and circular arcs, the
// curve library offsets the path, and every resulting chain becomes a new polyline curve. The
// steps on vertex and bulge lists are KvPolylinePath.
#include <cmath>
#include <memory>
#include <new>

#include "base/core/KvNumeric.h"
#include "geometry/api/KvPolylinePath.h"
#include "geometry/api/MyGePolyline2d.h"
#include "geometry/curves/EllipArc.h"
#include "geometry/curves/Line.h"
#include "geometry/curves/Path.h"
#include "geometry/curves/Vector.h"

GeoStatus KvPolylinePath::FromBulges(const QyArray<QyGePoint2d>& vertices,
                                     const QyArray<double>& bulges, CPath& path) {
  if (vertices.length() < 2) return kGeoNotAvailable;
  path.SetGrowBy(vertices.length());
  for (int32_t i = 0; i + 1 < vertices.length(); ++i) {
    const C3Point P(vertices[i].x, vertices[i].y, 0.0);
    const C3Point Q(vertices[i + 1].x, vertices[i + 1].y, 0.0);
    if (CVector::Distance(P, Q) < kGeoParamEqual) continue;
    const double b = i < bulges.length() ? bulges[i] : 0.0;
    CCurve* curve = nullptr;
    if (!KvT::IsZero(b, KvBase::kDblEpsilon)) {
      GeoStatus st = kGeoOk;
      auto* arc = new (std::nothrow) CEllipArc(P, Q, b, &st);
      if (arc != nullptr && st == kGeoOk)
        curve = arc;
      else
        delete arc;
    }
    if (curve == nullptr) curve = new (std::nothrow) CLine(P, Q);
    if (curve == nullptr) return kGeoNoMemory;
    const GeoStatus st = path.AddCurve(curve, 1);
    if (st != kGeoOk) {
      delete curve;
      return st;
    }
  }
  return path.UpdateDomain();
}

GeoStatus KvPolylinePath::ToBulges(const CPath& path, QyArray<QyGePoint2d>& vertices,
                                   QyArray<double>& bulges) {
  if (path.Count() == 0) return kGeoNotAvailable;
  C3Point last;
  for (int32_t i = 0; i < path.Count(); ++i) {
    const CCurve* c = path.GetAt(i);
    if (c == nullptr) return kGeoNotAvailable;
    const int32_t kind = c->Kind();
    const bool straight = kind == kCurveSegment ||
                          ((kind == kCurveRay || kind == kCurveUnboundedLine) && c->IsBounded());
    const bool circular = kind == kCurveEllipArc && static_cast<const CEllipArc*>(c)->IsCircular();
    if (!straight && !circular) return kGeoNotAvailable;
    C3Point points[2];
    double values[2] = {0.0, 0.0};
    int32_t count = 0;
    const GeoStatus st = c->ToBulges(points, values, &count);
    if (st != kGeoOk) return st;
    for (int32_t k = 0; k < count; ++k) {
      vertices.append(QyGePoint2d(points[k].x, points[k].y));
      bulges.append(values[k]);
    }
    if (c->EndPoint(last) != kGeoOk) return kGeoNotAvailable;
  }
  if (path.IsClosed()) {
    if (vertices.length() >= 2) {
      vertices.append(vertices[0]);
      bulges.append(0.0);
    }
  } else {
    vertices.append(QyGePoint2d(last.x, last.y));
    bulges.append(0.0);
  }
  return kGeoOk;
}

bool KvPolylinePath::Offset(const QyArray<QyGePoint2d>& vertices, const QyArray<double>& bulges,
                            double d, const QyGePoint3d& side, bool flip,
                            std::vector<Polyline>& out) {
  CPath path;
  if (FromBulges(vertices, bulges, path) != kGeoOk) return false;
  CGeoObjectArray chains;
  if (CPath::OffsetPath(path, d, C3Point(side.x, side.y, 0.0), flip, chains) != kGeoOk)
    return false;
  std::vector<Polyline> lines;
  lines.reserve(static_cast<size_t>(chains.Count()));
  for (int32_t i = 0; i < chains.Count(); ++i) {
    const auto* chain = static_cast<const CPath*>(chains.GetAt(i));
    if (chain == nullptr || chain->Count() == 0) continue;
    Polyline& line = lines.emplace_back();
    if (ToBulges(*chain, line.vertices, line.bulges) != kGeoOk) return false;
    // A chain of curves too short to give a vertex each gives no polyline.
    if (line.vertices.length() < 2) lines.pop_back();
  }
  for (Polyline& line : lines) out.push_back(std::move(line));
  return true;
}

GeoStatus MyGePolyline2d::ToPath(CPath& path) const {
  return KvPolylinePath::FromBulges(m_vertices, m_bulges, path);
}

bool MyGePolyline2d::GetOffsetCurves(double d, QyGePoint3d side, std::vector<MyGePolyline2d*>& out,
                                     bool flip) const {
  std::vector<KvPolylinePath::Polyline> lines;
  if (!KvPolylinePath::Offset(m_vertices, m_bulges, d, side, flip, lines)) return false;
  const size_t first = out.size();
  for (const KvPolylinePath::Polyline& line : lines) {
    auto* polyline = new (std::nothrow) MyGePolyline2d(line.vertices, line.bulges);
    if (polyline == nullptr) {
      for (size_t k = first; k < out.size(); ++k) delete out[k];
      out.resize(first);
      return false;
    }
    out.push_back(polyline);
  }
  return true;
}
