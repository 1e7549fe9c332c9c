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
