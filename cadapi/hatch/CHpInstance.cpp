#include "cadapi/hatch/CHpInstance.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "cadapi/hatch/CHpFillLineVector.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

namespace {

// Most segments a run may hold; emission is refused beyond it.
constexpr size_t kMaxSegments = 100000;

}  // namespace

bool CHpInstance::EmitSegment(const double direction[2], double a, double b) {
  std::vector<Kv::stuLineSeg>* segments = m_output->Segments();
  if (segments->size() > kMaxSegments) return false;
  Kv::stuLineSeg segment;
  segment.x1 = m_originX + a * direction[0];
  segment.y1 = m_originY + a * direction[1];
  segment.x2 = m_originX + b * direction[0];
  segment.y2 = m_originY + b * direction[1];
  if (const QyGeMatrix3d* plane = m_output->Plane()) {
    QyGePoint3d start(segment.x1, segment.y1, m_output->Elevation());
    QyGePoint3d end(segment.x2, segment.y2, m_output->Elevation());
    start.transformBy(*plane);
    end.transformBy(*plane);
    segment.x1 = start.x;
    segment.y1 = start.y;
    segment.x2 = end.x;
    segment.y2 = end.y;
  }
  segments->push_back(segment);
  return true;
}

int CHpInstance::CutInterval(const double direction[2], const QyGePoint2d points[5],
                             const double projections[5], double tolerance) {
  if (Count() < 2) return 0;
  // Where the box's edges meet the line; a corner exactly on the line counts as just below it.
  double lo = DBL_MAX;
  double hi = -DBL_MAX;
  double before = projections[0] - m_across;
  if (before == 0.0) before -= tolerance;
  for (int k = 1; k < 5; ++k) {
    double now = projections[k] - m_across;
    if (now == 0.0) now -= tolerance;
    if (before * now < 0.0) {
      const double wb = std::fabs(before);
      const double wn = std::fabs(now);
      const double x = wb * points[k].x + wn * points[k - 1].x;
      const double y = wb * points[k].y + wn * points[k - 1].y;
      const double u = (x * direction[0] + y * direction[1]) / (wb + wn) - m_along;
      lo = std::min(lo, u);
      hi = std::max(hi, u);
    }
    before = now;
  }
  if (!(lo < hi)) return 0;

  // Crossings up to lo stay, lo closes an interval it lies in, crossings strictly inside
  // (lo, hi) go, hi opens the interval it lies in again.
  const int32_t count = Count();
  const double* x = Data();
  int32_t e = -1;
  int32_t f = -1;
  for (int32_t i = 0; i < count; ++i) {
    if (x[i] <= lo) e = i;
    if (x[i] <= hi) f = i;
  }
  std::vector<double> kept;
  kept.reserve(static_cast<size_t>(count) + 2);
  for (int32_t i = 0; i < count; ++i) {
    if (!(x[i] > lo && x[i] < hi)) kept.push_back(x[i]);
    if (i == e && e % 2 == 0) kept.push_back(lo);
    if (i == f && f % 2 == 0) kept.push_back(hi);
  }
  if (SetSize(static_cast<int32_t>(kept.size())) != kGeoOk) return 2;
  for (size_t i = 0; i < kept.size(); ++i) Data()[i] = kept[i];
  return 0;
}
