/*
 * Generates hatch lines one definition at a time and cuts them to the boundary. RunDefinitions
 * sets base, offset, direction and line style, then GenerateFamily numbers the lines crossing the
 * box, collects sorted boundary crossings on each, cuts out the text boxes and lets the style emit
 * the pieces between pairs of crossings. These steps share the family members, so SetUpFamily must
 * succeed before a line number is computed, and crossings must be complete before text boxes are
 * cut.
 */
#include "cadapi/hatch/CHpCreate.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvNumeric.h"
#include "cadapi/hatch/CHpDash.h"
#include "cadapi/hatch/CHpFillLineVector.h"
#include "cadapi/hatch/CHpInstance.h"
#include "cadapi/hatch/CHpSolid.h"

namespace {

// The shortest dash period that is drawn.
constexpr double kMinPeriod = 1e-9;

double Dot(const double a[2], double x, double y) { return a[0] * x + a[1] * y; }

}  // namespace

CHpCreate::CHpCreate(const std::vector<GraphUnitOpt::stuLoop>& loops, const PointChains& chains,
                     const PointChains& textBoxes, double minX, double minY, double maxX,
                     double maxY, const std::vector<KvHatchPatternLine>& definitions)
    : m_loops(&loops),
      m_chains(&chains),
      m_textBoxes(&textBoxes),
      m_definitions(&definitions),
      m_box{minX, maxX, minY, maxY} {}

CHpCreate::~CHpCreate() {
  FreeLines();
  delete m_lineStyle;
}

bool CHpCreate::GeneratePatternSegments(const std::vector<GraphUnitOpt::stuLoop>& loops,
                                        const PointChains& chains, const PointChains& textBoxes,
                                        double minX, double minY, double maxX, double maxY,
                                        const std::vector<KvHatchPatternLine>& definitions,
                                        std::vector<Kv::stuLineSeg>& output,
                                        const QyGeMatrix3d* plane, double elevation) {
  if (loops.empty()) return false;
  if (std::fabs(maxX - minX) <= KvBase::kDblEpsilon ||
      std::fabs(maxY - minY) <= KvBase::kDblEpsilon)
    return false;
  output.clear();
  CHpCreate generator(loops, chains, textBoxes, minX, minY, maxX, maxY, definitions);
  return generator.RunDefinitions(output, plane, elevation);
}

bool CHpCreate::RunDefinitions(std::vector<Kv::stuLineSeg>& output, const QyGeMatrix3d* plane,
                               double elevation) {
  CHpFillLineVector fillLines(&output, plane, elevation);
  // The lines and their segments go through this local object, so the pointer is reset before the
  // function returns.
  m_output = &fillLines;
  bool any = false;
  for (const KvHatchPatternLine& definition : *m_definitions) {
    const int count = std::min(definition.dashes.length(), kMaxDashes);
    // CHpDash keeps a pointer into this vector, so the style has to be deleted within the same
    // iteration, before the vector goes.
    std::vector<double> dashes(static_cast<size_t>(count));
    double period = 0.0;
    bool drawn = false;
    for (int i = 0; i < count; ++i) {
      dashes[static_cast<size_t>(i)] = definition.dashes[i];
      // Gaps are negative and count by length: dashes 5 and -3 give a period of 8. A zero dash
      // counts as drawn, so 0 and -2 pass as dots 2 apart.
      period += std::fabs(definition.dashes[i]);
      drawn = drawn || definition.dashes[i] >= 0.0;
    }
    m_base[0] = definition.baseX;
    m_base[1] = definition.baseY;
    m_offset[0] = definition.offsetX;
    m_offset[1] = definition.offsetY;
    m_direction[0] = std::cos(definition.angle);
    m_direction[1] = std::sin(definition.angle);
    if (count == 0) {
      m_lineStyle = new CHpSolid();
    } else {
      // Dashes too short to repeat, or only gaps, draw nothing.
      if (!(period >= kMinPeriod) || !std::isfinite(period) || !drawn) continue;
      m_lineStyle = new CHpDash(dashes.data(), count, period);
    }
    if (GenerateFamily()) any = true;
    delete m_lineStyle;
    m_lineStyle = nullptr;
  }
  m_output = nullptr;
  return any;
}

bool CHpCreate::SetUpFamily() {
  m_normal[0] = -m_direction[1];
  m_normal[1] = m_direction[0];
  double spacing = Dot(m_normal, m_offset[0], m_offset[1]);
  // The normal is flipped so that line numbers rise along it. With direction (1, 0) and offset (2,
  // -3) the spacing becomes 3 and the normal (0, -1); for base (0, 0) and a box from y = 0 to 10,
  // the levels run from -10 to 0, giving lines -3 to 0 at y = 9, 6, 3 and 0.
  if (spacing < 0.0) {
    spacing = -spacing;
    m_normal[0] = -m_normal[0];
    m_normal[1] = -m_normal[1];
  }
  // An empty range is set first, so the failing returns below leave no line to generate.
  m_firstIndex = 0;
  m_lastIndex = -1;
  // An offset along the lines steps nowhere across them: no family.
  if (!(spacing > 0.0) || !std::isfinite(spacing)) return false;
  m_baseLevel = Dot(m_normal, m_base[0], m_base[1]);
  const double corners[4] = {Dot(m_normal, m_box[0], m_box[2]), Dot(m_normal, m_box[1], m_box[2]),
                             Dot(m_normal, m_box[1], m_box[3]), Dot(m_normal, m_box[0], m_box[3])};
  const double hi = *std::max_element(corners, corners + 4);
  const double lo = *std::min_element(corners, corners + 4);
  m_inverseSpacing = 1.0 / spacing;
  const double first = std::ceil((lo - m_baseLevel) * m_inverseSpacing);
  const double last = std::floor((hi - m_baseLevel) * m_inverseSpacing);
  if (!std::isfinite(first) || !std::isfinite(last) || first > last) return false;
  // A family denser than the limit is not drawn at all rather than drawn in part.
  if (last - first + 1.0 > kMaxLinesPerFamily) return false;
  // The limits are tested as doubles, because converting a value outside the integer's range is
  // undefined.
  if (first < INT32_MIN || last > INT32_MAX) return false;
  m_firstIndex = static_cast<int32_t>(first);
  m_lastIndex = static_cast<int32_t>(last);
  return true;
}

int32_t CHpCreate::LineNumberOf(double across) const {
  // With base level 0, spacing 3 and lines -3 to 0, a level of -7.5 floors to -3 and returns 0,
  // while 20 floors to 6, is clamped to 0 and returns 3. The result can therefore index m_lines
  // directly.
  double number = std::floor((across - m_baseLevel) * m_inverseSpacing);
  if (!(number >= m_firstIndex)) number = m_firstIndex;  // NaN included
  if (number > m_lastIndex) number = m_lastIndex;
  return static_cast<int32_t>(number) - m_firstIndex;
}

bool CHpCreate::GenerateFamily() {
  if (!SetUpFamily()) return false;
  const int32_t count = m_lastIndex - m_firstIndex + 1;
  if (count > kMaxLinesPerFamily) return false;
  FreeLines();
  m_lines.reserve(static_cast<size_t>(count));
  for (int32_t i = m_firstIndex; i <= m_lastIndex; ++i) {
    // The whole offset is applied, including its part along the line. This shifts each line's
    // origin, and with it the start of the dash pattern, from one line to the next.
    const double x = m_base[0] + i * m_offset[0];
    const double y = m_base[1] + i * m_offset[1];
    m_lines.push_back(
        std::make_unique<CHpInstance>(x, y, Dot(m_normal, x, y), Dot(m_direction, x, y), m_output));
  }
  // Both steps finish before anything is emitted, so a failure in either leaves the output without
  // a segment of this family.
  bool ok = CollectCrossings() && CutTextBoxes();
  for (size_t i = 0; ok && i < m_lines.size(); ++i) {
    CHpInstance& line = *m_lines[i];
    if (line.Count() == 0) continue;
    line.SetCurrentCrossing(0);
    m_lineStyle->Start(line[0]);
    bool done = false;
    while (ok && !done) ok = m_lineStyle->EmitLine(m_direction, line, done);
  }
  FreeLines();
  return ok;
}

bool CHpCreate::CollectCrossings() {
  for (const QyArray<QyGePoint2d>& chain : *m_chains) {
    const int32_t n = chain.length();
    if (n < 2) continue;
    // No edge is formed from the last point back to the first; a closed chain has to repeat its
    // first point.
    for (int32_t k = 0; k + 1 < n; ++k) {
      const QyGePoint2d& p0 = chain[k];
      const QyGePoint2d& p1 = chain[k + 1];
      const double a0 = Dot(m_normal, p0.x, p0.y);
      const double a1 = Dot(m_normal, p1.x, p1.y);
      const int32_t m0 = LineNumberOf(a0);
      const int32_t m1 = LineNumberOf(a1);
      const double along0 = Dot(m_direction, p0.x, p0.y);
      const double along1 = Dot(m_direction, p1.x, p1.y);
      // Rounding down and clamping can include a line the edge does not reach; the sign test below
      // drops it.
      for (int32_t m = std::min(m0, m1); m <= std::max(m0, m1); ++m) {
        CHpInstance& line = *m_lines[static_cast<size_t>(m)];
        // A point exactly on the line counts as just below it, so a vertex touching the line
        // from one side gives 0 or 2 crossings and one the boundary passes through gives 1.
        double e = a0 - line.Across();
        double f = a1 - line.Across();
        if (e == 0.0) e -= m_tolerance;
        if (f == 0.0) f -= m_tolerance;
        // An edge lying along the line has both ends moved to the same side and so gives no
        // crossing.
        if (!(e * f <= 0.0)) continue;  // same side, or not a number
        const double we = std::fabs(e);
        const double wf = std::fabs(f);
        // Each end is weighted by the other end's distance from the line. With e = -1, f = 3 and
        // positions 0 and 8 the crossing is at (1 * 8 + 3 * 0) / 4 = 2, then taken relative to the
        // line's origin.
        const double u = (we * along1 + wf * along0) / (we + wf) - line.Along();
        if (std::isnan(u)) continue;
        // In order: after the last crossing not greater than u.
        const double* x = line.Data();
        const int32_t at = static_cast<int32_t>(std::upper_bound(x, x + line.Count(), u) - x);
        if (line.InsertAt(u, at) != kGeoOk) return false;
      }
    }
  }
  // Crossings are used in pairs, so an odd one has to go. Of five the third is removed, and a
  // single crossing leaves the line empty. The parity holds only once all chains are in.
  for (const std::unique_ptr<CHpInstance>& line : m_lines) {
    if (line->Count() % 2 != 0) line->RemoveAt(line->Count() / 2);
  }
  return true;
}

bool CHpCreate::CutTextBoxes() {
  for (const QyArray<QyGePoint2d>& box : *m_textBoxes) {
    // Five points are a four-sided box with its first corner repeated; CutInterval walks just the
    // four edges between them.
    if (box.length() != 5) continue;
    QyGePoint2d points[5];
    double projections[5];
    int32_t low = 0;
    int32_t high = 0;
    for (int k = 0; k < 5; ++k) {
      points[k] = box[k];
      projections[k] = Dot(m_normal, points[k].x, points[k].y);
      const int32_t number = LineNumberOf(projections[k]);
      low = k == 0 ? number : std::min(low, number);
      high = k == 0 ? number : std::max(high, number);
    }
    // A box beyond the family is clamped to its first or last line, where CutInterval finds no
    // edge crossing and changes nothing.
    for (int32_t m = low; m <= high; ++m) {
      if (m_lines[static_cast<size_t>(m)]->CutInterval(m_direction, points, projections,
                                                       m_tolerance) != 0)
        return false;
    }
  }
  return true;
}

void CHpCreate::FreeLines() { m_lines.clear(); }
