#include "kernel/builder/KvDashedLine.h"

#include <cfloat>
#include <cmath>

namespace {

// A pattern too fine for its segment stops being walked after this many elements.
constexpr int kMaxWalkSteps = 800;
// A segment shorter than this along its driving axis is not cut.
constexpr double kMinDriveExtent = 1e-4;
// Patterns longer than this keep their steps on the heap.
constexpr int kStackSteps = 32;

inline double ToFloatPrecision(double v) {
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return v;
  return static_cast<double>(static_cast<float>(v));
}

inline void Append(std::vector<Kv::stuLineSeg>& output, double x1, double y1, double x2,
                   double y2) {
  Kv::stuLineSeg seg;
  seg.x1 = ToFloatPrecision(x1);
  seg.y1 = ToFloatPrecision(y1);
  seg.x2 = ToFloatPrecision(x2);
  seg.y2 = ToFloatPrecision(y2);
  output.push_back(seg);
}

// The geometry of one walk: offsets from the start grow along both axes and are applied with
// the signs of the segment's direction.
class DashWalk {
 public:
  DashWalk(double x0, double y0, double x1, double y1, const double* pattern, int count)
      : m_x0(x0), m_y0(y0), m_x1(x1), m_y1(y1), m_pattern(pattern), m_count(count) {
    m_dx = std::fabs(x1 - x0);
    m_dy = std::fabs(y1 - y0);
    m_xDriven = m_dx > m_dy;
    m_drive = m_xDriven ? m_dx : m_dy;
    m_sx = x1 >= x0 ? 1.0 : -1.0;
    m_sy = y1 >= y0 ? 1.0 : -1.0;
  }
  DashWalk(const DashWalk&) = delete;
  DashWalk& operator=(const DashWalk&) = delete;

  // Whether the segment is cut at all; prepares the per-element steps when it is.
  bool Prepare() {
    if (m_count < 2 || !(m_drive >= kMinDriveExtent) || !std::isfinite(m_drive)) return false;
    m_len = std::sqrt(m_dx * m_dx + m_dy * m_dy);
    if (m_count <= kStackSteps) {
      m_stepX = m_stackX;
      m_stepY = m_stackY;
    } else {
      m_heapX.resize(static_cast<size_t>(m_count));
      m_heapY.resize(static_cast<size_t>(m_count));
      m_stepX = m_heapX.data();
      m_stepY = m_heapY.data();
    }
    for (int j = 0; j < m_count; ++j) {
      const double a = std::fabs(m_pattern[j]);
      m_stepX[j] = a * m_dx / m_len;
      m_stepY[j] = a * m_dy / m_len;
      // A pattern of no finite length cannot be walked: the segment stays whole.
      if (!std::isfinite(m_stepX[j]) || !std::isfinite(m_stepY[j])) return false;
    }
    return true;
  }

  double X(double offsetX) const { return m_x0 + m_sx * offsetX; }
  double Y(double offsetY) const { return m_y0 + m_sy * offsetY; }
  double Drive(double offsetX, double offsetY) const { return m_xDriven ? offsetX : offsetY; }

  double m_x0, m_y0, m_x1, m_y1;
  const double* m_pattern;
  int m_count;
  double m_dx = 0.0, m_dy = 0.0, m_drive = 0.0, m_len = 0.0, m_sx = 1.0, m_sy = 1.0;
  bool m_xDriven = false;
  double* m_stepX = nullptr;
  double* m_stepY = nullptr;

 private:
  double m_stackX[kStackSteps];
  double m_stackY[kStackSteps];
  std::vector<double> m_heapX;
  std::vector<double> m_heapY;
};

bool CalcDashed(double x0, double y0, double x1, double y1, const double* pattern, int count,
                std::vector<Kv::stuLineSeg>& output, bool bKeepEnds) {
  const size_t before = output.size();
  DashWalk walk(x0, y0, x1, y1, pattern, count);
  if (!walk.Prepare()) {
    Append(output, x0, y0, x1, y1);
    return true;
  }
  double ax = 0.0, ay = 0.0;
  int j = 0;
  bool reachedEnd = false;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const double nx = ax + walk.m_stepX[j];
    const double ny = ay + walk.m_stepY[j];
    if (walk.Drive(nx, ny) >= walk.m_drive) {
      if (bKeepEnds || pattern[j] > 0) Append(output, walk.X(ax), walk.Y(ay), x1, y1);
      reachedEnd = true;
      break;
    }
    // The first element starts the segment with ink when the ends are kept, even a gap.
    if (pattern[j] > 0 || (step == 0 && bKeepEnds))
      Append(output, walk.X(ax), walk.Y(ay), walk.X(nx), walk.Y(ny));
    ax = nx;
    ay = ny;
    j = j + 1 < count ? j + 1 : 0;
  }
  // A pattern too fine to reach the end: the rest of the segment is drawn solid rather than
  // left out.
  if (!reachedEnd) Append(output, walk.X(ax), walk.Y(ay), x1, y1);
  if (output.size() == before) Append(output, x0, y0, x1, y1);
  return true;
}

bool CalcDashed2(double x0, double y0, double x1, double y1, const double* pattern, int count,
                 std::vector<Kv::stuLineSeg>& output, int& phaseIndex, double& phaseLength,
                 bool bKeepEnds) {
  const size_t before = output.size();
  DashWalk walk(x0, y0, x1, y1, pattern, count);
  if (!walk.Prepare()) {
    Append(output, x0, y0, x1, y1);
    phaseIndex = 0;
    phaseLength = 0.0;
    return true;
  }
  // A phase that does not belong to this pattern starts it afresh.
  if (phaseIndex < 0 || phaseIndex >= count || !(phaseLength >= 0.0) ||
      !std::isfinite(phaseLength)) {
    phaseIndex = 0;
    phaseLength = 0.0;
  }
  const int k = phaseIndex;
  // What is left of element k after the segments before.
  const double remX = std::fmax(0.0, walk.m_stepX[k] - phaseLength * walk.m_dx / walk.m_len);
  const double remY = std::fmax(0.0, walk.m_stepY[k] - phaseLength * walk.m_dy / walk.m_len);
  if (walk.Drive(remX, remY) >= walk.m_drive) {
    if (pattern[k] > 0 || bKeepEnds) Append(output, x0, y0, x1, y1);
    phaseLength += walk.m_len;
    return output.size() > before;
  }
  if (pattern[k] > 0) Append(output, x0, y0, walk.X(remX), walk.Y(remY));
  phaseIndex = 0;
  phaseLength = 0.0;
  double ax = remX, ay = remY;
  int j = k + 1 < count ? k + 1 : 0;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const double nx = ax + walk.m_stepX[j];
    const double ny = ay + walk.m_stepY[j];
    const double driveNext = walk.Drive(nx, ny);
    if (driveNext >= walk.m_drive) {
      if (pattern[j] > 0 || bKeepEnds) Append(output, walk.X(ax), walk.Y(ay), x1, y1);
      phaseIndex = j;
      phaseLength = std::fabs(pattern[j]) - (driveNext - walk.m_drive) * walk.m_len / walk.m_drive;
      if (phaseLength < 0.0) phaseLength = 0.0;
      return output.size() > before;
    }
    if (pattern[j] > 0) Append(output, walk.X(ax), walk.Y(ay), walk.X(nx), walk.Y(ny));
    ax = nx;
    ay = ny;
    j = j + 1 < count ? j + 1 : 0;
  }
  // A pattern too fine to reach the end: the rest is drawn solid and the pattern starts
  // afresh on the next segment.
  Append(output, walk.X(ax), walk.Y(ay), x1, y1);
  return output.size() > before;
}

}  // namespace

namespace KvT {

bool CalcDashedLine(double x0, double y0, double x1, double y1, const std::vector<double>& pattern,
                    std::vector<Kv::stuLineSeg>& output, bool bKeepEnds) {
  return CalcDashed(x0, y0, x1, y1, pattern.data(), static_cast<int>(pattern.size()), output,
                    bKeepEnds);
}

bool CalcDashedLine(double x0, double y0, double x1, double y1, const QyArray<double>& pattern,
                    std::vector<Kv::stuLineSeg>& output, bool bKeepEnds) {
  return CalcDashed(x0, y0, x1, y1, pattern.asArrayPtr(), pattern.length(), output, bKeepEnds);
}

bool CalcDashedLine2(double x0, double y0, double x1, double y1, const std::vector<double>& pattern,
                     std::vector<Kv::stuLineSeg>& output, int& phaseIndex, double& phaseLength,
                     bool bKeepEnds) {
  return CalcDashed2(x0, y0, x1, y1, pattern.data(), static_cast<int>(pattern.size()), output,
                     phaseIndex, phaseLength, bKeepEnds);
}

bool CalcDashedLine2(double x0, double y0, double x1, double y1, const QyArray<double>& pattern,
                     std::vector<Kv::stuLineSeg>& output, int& phaseIndex, double& phaseLength,
                     bool bKeepEnds) {
  return CalcDashed2(x0, y0, x1, y1, pattern.asArrayPtr(), pattern.length(), output, phaseIndex,
                     phaseLength, bKeepEnds);
}

}  // namespace KvT
