#include "dwgbridge/sdk/OdPdfHatchLines.h"

#include <algorithm>
#include <cmath>

#include "geometry/kit/OdError.h"
#include "geometry/kit/OdGeLineSeg2d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kCurveSamples = 64;

// The bulge segment from p to q, without p.
void BulgePoints(OdPdfHatch::Outline& out, const OdGePoint2d& p, const OdGePoint2d& q,
                 double bulge) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  if (std::fabs(bulge) < 1e-12 || chord < 1e-12 || !std::isfinite(bulge)) {
    out.push_back(q);
    return;
  }
  const double sweep = 4 * std::atan(bulge);
  const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  const double h = radius * std::cos(sweep / 2);
  const double sign = bulge > 0 ? 1.0 : -1.0;
  const double cx = (p.x + q.x) / 2 - sign * h * dy / chord;
  const double cy = (p.y + q.y) / 2 + sign * h * dx / chord;
  const double start = std::atan2(p.y - cy, p.x - cx);
  const int n = std::max(8, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * 96)));
  for (int i = 1; i <= n; ++i) {
    const double t = start + sweep * i / n;
    out.push_back(OdGePoint2d(cx + radius * std::cos(t), cy + radius * std::sin(t)));
  }
}

OdPdfHatch::Outline PolylineLoop(const OdGePoint2dArray& vertices,
                                 const std::vector<double>& bulges) {
  OdPdfHatch::Outline out;
  if (vertices.empty()) return out;
  out.push_back(vertices[0]);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    BulgePoints(out, vertices[i], vertices[(i + 1) % vertices.size()], bulge);
  }
  return out;
}

// The edges' points in turn; raises the kit's error for a curve it cannot sample.
OdPdfHatch::Outline EdgeLoop(const OdDbHatch::EdgeArray& edges) {
  OdPdfHatch::Outline out;
  for (const OdGeCurve2d* edge : edges) {
    if (edge == nullptr) continue;
    OdGeInterval interval;
    edge->getInterval(interval);
    if (!interval.isBounded()) continue;
    OdGePoint2dArray points;
    const bool straight = dynamic_cast<const OdGeLineSeg2d*>(edge) != nullptr;
    edge->getSamplePoints(straight ? 2 : kCurveSamples, points);
    out.insert(out.end(), points.begin(), points.end());
  }
  return out;
}

bool Finite(const OdPdfHatch::Outline& outline) {
  return std::all_of(outline.begin(), outline.end(),
                     [](const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

}  // namespace

std::vector<OdPdfHatch::Outline> OdPdfHatch::loops(const OdDbHatch& hatch) {
  std::vector<Outline> out;
  for (int i = 0; i < hatch.numLoops(); ++i) {
    Outline outline;
    int32_t type = 0;
    try {
      if ((hatch.loopTypeAt(i) & OdDbHatch::kPolyline) != 0) {
        OdGePoint2dArray vertices;
        std::vector<double> bulges;
        hatch.getLoopAt(i, type, vertices, bulges);
        outline = PolylineLoop(vertices, bulges);
      } else {
        OdDbHatch::EdgeArray edges;
        hatch.getLoopAt(i, type, edges);
        outline = EdgeLoop(edges);
      }
    } catch (const OdError&) {
      // A degenerate curve of one loop leaves that loop out; the others still draw.
      continue;
    }
    if (outline.size() >= 3 && Finite(outline)) out.push_back(std::move(outline));
  }
  return out;
}

namespace {

// The range of the projections of the box's corners, less `origin`, onto the direction.
void Project(const OdGePoint2d& low, const OdGePoint2d& high, const OdGePoint2d& origin, double ux,
             double uy, double& from, double& to) {
  from = 1e300;
  to = -1e300;
  for (const OdGePoint2d& c : {low, OdGePoint2d(high.x, low.y), high, OdGePoint2d(low.x, high.y)}) {
    const double d = (c.x - origin.x) * ux + (c.y - origin.y) * uy;
    from = std::min(from, d);
    to = std::max(to, d);
  }
}

}  // namespace

bool OdPdfHatch::patternSegments(const OdDbHatch& hatch, const OdGePoint2d& low,
                                 const OdGePoint2d& high, std::size_t maxSegments,
                                 std::vector<Segment>& out) {
  out.clear();
  for (int i = 0; i < hatch.numPatternDefinitions(); ++i) {
    double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
    std::vector<double> dashes;
    hatch.getPatternDefinitionAt(i, angle, bx, by, ox, oy, dashes);
    const double ux = std::cos(angle), uy = std::sin(angle);
    // The lines repeat across themselves by the offset's part normal to them.
    const double across = -uy * ox + ux * oy;
    if (!std::isfinite(across) || std::fabs(across) < 1e-9 || !std::isfinite(bx + by)) continue;
    double period = 0;
    for (double dash : dashes) period += std::fabs(dash);
    if (!std::isfinite(period)) continue;
    double nearest = 0, farthest = 0;
    Project(low, high, OdGePoint2d(bx, by), -uy, ux, nearest, farthest);
    const double k0 = std::floor(std::min(nearest, farthest) / std::fabs(across));
    const double k1 = std::ceil(std::max(nearest, farthest) / std::fabs(across));
    if (!std::isfinite(k0) || !std::isfinite(k1) || k1 - k0 > static_cast<double>(maxSegments)) {
      out.clear();
      return false;
    }
    // The lines are counted, not stepped by adding, so that no rounding can stall the walk.
    const double sign = across > 0 ? 1.0 : -1.0;
    const auto lineCount = static_cast<long long>(k1 - k0);
    for (long long line = 0; line <= lineCount; ++line) {
      const double k = sign * (k0 + static_cast<double>(line));
      const OdGePoint2d origin(bx + k * ox, by + k * oy);
      double from = 0, to = 0;
      Project(low, high, origin, ux, uy, from, to);
      const auto at = [&](double t) { return OdGePoint2d(origin.x + t * ux, origin.y + t * uy); };
      if (dashes.empty() || period < 1e-9) {
        out.push_back({at(from), at(to)});
      } else {
        const double first = std::floor(from / period);
        const double periods = std::ceil(to / period) - first;
        if (!std::isfinite(periods) ||
            periods * static_cast<double>(dashes.size()) > static_cast<double>(maxSegments)) {
          out.clear();
          return false;
        }
        // The dashes start at the line's origin, so the pattern lines up from line to line.
        for (long long p = 0; p <= static_cast<long long>(periods); ++p) {
          double t = (first + static_cast<double>(p)) * period;
          for (double dash : dashes) {
            if (dash >= 0 && t + dash >= from && t <= to)
              out.push_back({at(std::max(t, from)), at(std::min(t + dash, to))});
            t += std::fabs(dash);
          }
        }
      }
      if (out.size() > maxSegments) {
        out.clear();
        return false;
      }
    }
  }
  return true;
}
