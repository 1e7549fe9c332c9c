// Simple line types: when dashes are drawn, and how lines, polylines, circles and arcs are cut
// into dash runs in integer logic coordinates (points 2k and 2k + 1 are the ends of dash k).
#include <cmath>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/builder/KvArcChords.h"
#include "kernel/builder/KvBuilderRuns.h"
#include "kernel/builder/KvComplexDashedLine.h"
#include "kernel/builder/KvDashedLine.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/view/KvViewData.h"

using KvBuilder::PoolNew;
using DashRuns = KvBuilder::RunGatherer<SpaceData::stuDashedLineProperyUnit>;

namespace {

// A property holding the gathered runs, or null when there are none.
SpaceData::stuDashedLinePropery* PropertyOf(DashRuns& runs) {
  // Close comes first because points still waiting in the arrays belong to no run yet, and First
  // would miss them. A null result means that nothing was gathered; circle and Arc then free their
  // unit rather than keep an empty one.
  runs.Close();
  if (runs.First() == nullptr) return nullptr;
  SpaceData::stuDashedLinePropery* prop = PoolNew<SpaceData::stuDashedLinePropery>();
  prop->first = runs.Release();
  return prop;
}

// Appends the dashes of `segs` to the gathered points.
void GatherSegments(DashRuns& runs, const std::vector<Kv::stuLineSeg>& segs) {
  // Each piece goes in as a pair, which keeps the point count even and lets points 2k and 2k + 1
  // stay the ends of dash k.
  for (const Kv::stuLineSeg& s : segs) runs.AddPair(s.x1, s.y1, s.x2, s.y2);
}

// The property of a joined polyline: the runs and text units of each segment's property are
// moved behind those before; the segment's head is released.
class PropertyJoiner {
 public:
  PropertyJoiner() = default;
  PropertyJoiner(const PropertyJoiner&) = delete;
  PropertyJoiner& operator=(const PropertyJoiner&) = delete;
  // Frees whatever has been joined if the caller leaves without calling Release. After Release
  // m_result is null, so the list handed out is not freed here.
  ~PropertyJoiner() { SpaceData::FreePropDataDashedLine(m_result); }

  // Takes ownership of `prop`, which must not be used afterwards. `lastRun` must be null or the
  // true end of prop->first, because the next call overwrites its `next` link and would cut off
  // anything behind it.
  void Take(SpaceData::stuDashedLinePropery* prop, SpaceData::stuDashedLineProperyUnit* lastRun) {
    if (prop == nullptr) return;
    if (prop->first != nullptr || prop->firstText != nullptr) {
      // The result is created only for the first property that holds something, so a polyline with
      // no visible part gives null from Release.
      if (m_result == nullptr) m_result = PoolNew<SpaceData::stuDashedLinePropery>();
      if (prop->first != nullptr) {
        // The caller's last run, or the end of the list when it was not reported.
        SpaceData::stuDashedLineProperyUnit* last = lastRun;
        if (last == nullptr)
          for (last = prop->first; last->next != nullptr; last = last->next) {
          }
        if (m_lastRun != nullptr)
          m_lastRun->next = prop->first;
        else
          m_result->first = prop->first;
        // Remembering the end lets the next segment be linked on directly, without walking the
        // list joined so far.
        m_lastRun = last;
      }
      if (prop->firstText != nullptr) {
        SpaceData::stuShxTextProperyUnit* last = prop->firstText;
        while (last->next != nullptr) last = last->next;
        if (m_lastText != nullptr)
          m_lastText->next = prop->firstText;
        else
          m_result->firstText = prop->firstText;
        m_lastText = last;
      }
      // The lists now belong to m_result. They are unhooked before the head is freed, or the free
      // below would take the moved runs and texts with it.
      prop->first = nullptr;
      prop->firstText = nullptr;
    }
    SpaceData::FreePropDataDashedLine(prop);
  }

  // Hands ownership to the caller and must be the last call: m_lastRun and m_lastText still point
  // into the released list, so a later Take would link onto it.
  SpaceData::stuDashedLinePropery* Release() {
    SpaceData::stuDashedLinePropery* result = m_result;
    m_result = nullptr;
    return result;
  }

 private:
  SpaceData::stuDashedLinePropery* m_result = nullptr;
  SpaceData::stuDashedLineProperyUnit* m_lastRun = nullptr;
  SpaceData::stuShxTextProperyUnit* m_lastText = nullptr;
};

}  // namespace

// --- The dash test ---

bool GraphUnitOpt::IsCreateDashed() const {
  if (displayParam == nullptr || viewData == nullptr) return false;
  // One of the two lists is enough. A line type with only complex elements therefore passes this
  // test, which is why circle and Arc also check `dashes` before they cut a curve into dashes.
  if (displayParam->dashes.empty() && displayParam->complexDashes.empty()) return false;
  return viewData->DlongToLlong(displayParam->lineTypeSpace) >= c_dMinLineTypeSpace;
}

// Differs from IsCreateDashed only at the limit: a spacing of exactly c_dMinLineTypeSpace counts
// as dashed there but not here.
bool GraphUnitOpt::TestCurrentIsDrawDashedLine() const {
  if (displayParam == nullptr || viewData == nullptr) return false;
  if (displayParam->dashes.empty() && displayParam->complexDashes.empty()) return false;
  return viewData->DlongToLlong(displayParam->lineTypeSpace) > c_dMinLineTypeSpace;
}

// --- One segment ---

SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateDashedLine(
    double x1, double y1, double x2, double y2, const std::vector<double>* pattern,
    bool bSolidIfShort, SpaceData::stuDashedLineProperyUnit** lastRun) const {
  // The null returns here and below leave *lastRun unwritten, so callers set it to null before the
  // call.
  if (spaceData == nullptr || viewData == nullptr || pattern == nullptr || pattern->empty())
    return nullptr;
  unsigned ox1, oy1, ox2, oy2;
  unsigned char code1 = 0, code2 = 0;
  if (!spaceData->LineClip(x1, y1, x2, y2, ox1, oy1, ox2, oy2, code1, code2)) return nullptr;
  // The walk always runs from the end with the smaller x.
  const bool swapEnds = ox2 < ox1;
  // Start and end are the clipped ends, so the pattern begins where the line enters the logic
  // range and not at its original end point. After the swap dx is never negative, and only y needs
  // a direction.
  const double sx = swapEnds ? ox2 : ox1, sy = swapEnds ? oy2 : oy1;
  const double ex = swapEnds ? ox1 : ox2, ey = swapEnds ? oy1 : oy2;
  const bool yUp = ey >= sy;
  const double dx = ex - sx;
  const double ady = std::fabs(ey - sy);
  // The longer axis decides when the end is reached. On a vertical line x never advances, so a
  // test on x would already hold at the first step.
  const bool xDriven = dx > ady;

  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  // Shared exit of each path that draws something. Last is read before Release gives the runs
  // away, and since a pair has been added by then, the property is never empty.
  auto finish = [&]() -> SpaceData::stuDashedLinePropery* {
    runs.Close();
    if (lastRun != nullptr) *lastRun = runs.Last();
    SpaceData::stuDashedLinePropery* prop = PoolNew<SpaceData::stuDashedLinePropery>();
    prop->first = runs.Release();
    return prop;
  };

  // The test is on the longer axis, not on the true length. A short segment is either drawn as one
  // solid piece, as the polyline callers ask, or reported as null.
  if ((xDriven ? dx : ady) < c_dMinLineTypeSpace) {
    if (!bSolidIfShort) return nullptr;
    runs.AddPair(sx, sy, ex, ey);
    return finish();
  }

  const std::vector<double>& p = *pattern;
  const size_t n = p.size();
  // Splits each pattern length along the line by similar triangles. With dx 30 and ady 40, len is
  // 50, and an element of 10 logic units becomes a step of 6 in x and 8 in y. The sign of the
  // element is dropped here and read again in the walk, where it tells ink from gap.
  const double len = std::sqrt(dx * dx + ady * ady);
  std::vector<double> stepX(n), stepY(n);
  bool walkable = true;
  for (size_t j = 0; j < n; ++j) {
    const double logic = viewData->DlongToLlong(std::fabs(p[j]));
    stepX[j] = logic * dx / len;
    stepY[j] = logic * ady / len;
    // A segment of no length gives 0 / 0 here, which is no number. This check then turns it into a
    // solid piece instead of a walk that could never meet its end.
    walkable = walkable && std::isfinite(stepX[j]) && std::isfinite(stepY[j]);
  }
  // A pattern of no finite length cannot be walked: the segment is drawn solid.
  if (!walkable) {
    runs.AddPair(sx, sy, ex, ey);
    return finish();
  }
  double t = sx, u = sy;
  size_t k = 0;
  bool reachedEnd = false;
  // The step limit ends the walk even for a pattern whose lengths are all zero, where t and u
  // would never move.
  for (uint32_t i = 0; i < maxDashedLineNum; ++i) {
    const double nx = t + stepX[k];
    const double ny = yUp ? u + stepY[k] : u - stepY[k];
    const bool atEnd = xDriven ? nx >= ex : (yUp ? ny >= ey : ny <= ey);
    if (atEnd) {
      // The line always ends with ink up to its end.
      runs.AddPair(t, u, ex, ey);
      reachedEnd = true;
      break;
    }
    // Gaps stay empty, also at the start; a dot is drawn where the pattern starts again.
    if (p[k] > 0 || (k == 0 && p[k] == 0)) runs.AddPair(t, u, nx, ny);
    // The position is kept in doubles and advances over gaps too, so rounding to whole coordinates
    // does not add up along the line.
    t = nx;
    u = ny;
    k = k + 1 < n ? k + 1 : 0;
  }
  // A pattern too fine to reach the end within the step limit: the rest is drawn solid
  // rather than left out.
  if (!reachedEnd) runs.AddPair(t, u, ex, ey);
  return finish();
}

// --- Polylines ---

SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateDashedLines(
    const std::vector<QyGePoint2d>& points, double& minX, double& minY, double& maxX, double& maxY,
    const std::vector<double>* pattern) {
  // On this return the box arguments are left unset, so the caller must look at the result before
  // using them.
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr) return nullptr;
  QyGePoint3d prev = ToLogic(points[0].x, points[0].y);
  minX = maxX = prev.x;
  minY = maxY = prev.y;
  PropertyJoiner joined;
  for (size_t i = 1; i < points.size(); ++i) {
    const QyGePoint3d cur = ToLogic(points[i].x, points[i].y);
    // The box covers the points before clipping, so it can be larger than what is drawn.
    minX = std::fmin(minX, cur.x);
    minY = std::fmin(minY, cur.y);
    maxX = std::fmax(maxX, cur.x);
    maxY = std::fmax(maxY, cur.y);
    SpaceData::stuDashedLineProperyUnit* last = nullptr;
    // The pattern starts afresh on each segment, and short ones are drawn solid so that no side of
    // the polyline vanishes. The order in which the two arguments are evaluated is not fixed:
    // `last` may be read while still null, and Take then finds the end of the list itself.
    joined.Take(CreateDashedLine(prev.x, prev.y, cur.x, cur.y, pattern, true, &last), last);
    prev = cur;
  }
  return joined.Release();
}

// Unlike CreateDashedLines, this carries the pattern across the vertices, so a polyline of many
// short segments still shows its gaps instead of turning solid.
SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateContinueDashedLines(
    const std::vector<QyGePoint2d>& points, double& minX, double& minY, double& maxX, double& maxY,
    const std::vector<double>* pattern) {
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr || pattern == nullptr)
    return nullptr;
  QyArray<double> logicPattern(static_cast<int32_t>(pattern->size()));
  for (double v : *pattern) logicPattern.append(viewData->DlongToLlong(v));

  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  std::vector<Kv::stuLineSeg> segs;
  // The place reached in the pattern is declared outside the loop so that each segment goes on
  // where the one before stopped. A segment wholly outside the logic range is skipped and does not
  // move it.
  int phaseIndex = 0;
  double phaseLength = 0.0;
  QyGePoint3d prev = ToLogic(points[0].x, points[0].y);
  minX = maxX = prev.x;
  minY = maxY = prev.y;
  for (size_t i = 1; i < points.size(); ++i) {
    const QyGePoint3d cur = ToLogic(points[i].x, points[i].y);
    minX = std::fmin(minX, cur.x);
    minY = std::fmin(minY, cur.y);
    maxX = std::fmax(maxX, cur.x);
    maxY = std::fmax(maxY, cur.y);
    double ax = prev.x, ay = prev.y, bx = cur.x, by = cur.y;
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (spaceData->LineClip(ax, ay, bx, by, ox1, oy1, ox2, oy2, code1, code2)) {
      segs.clear();
      KvT::CalcDashedLine2(ox1, oy1, ox2, oy2, logicPattern, segs, phaseIndex, phaseLength, false);
      GatherSegments(runs, segs);
    }
    prev = cur;
  }
  return PropertyOf(runs);
}

// With `bComplexBySegment` each segment is cut on its own and the properties are joined; otherwise
// the pattern runs on through the whole polyline. Text units alone are enough for a result in both
// cases.
SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateComplexDashedLines(
    const std::vector<QyGePoint2d>& points, double& minX, double& minY, double& maxX, double& maxY,
    const std::vector<Kv::stuComplexLineTypeUnit>* pattern, bool bComplexBySegment) {
  if (points.size() < 2 || viewData == nullptr || spaceData == nullptr || pattern == nullptr)
    return nullptr;
  QyGePoint3d prev = ToLogic(points[0].x, points[0].y);
  minX = maxX = prev.x;
  minY = maxY = prev.y;
  auto widen = [&](const QyGePoint3d& p) {
    minX = std::fmin(minX, p.x);
    minY = std::fmin(minY, p.y);
    maxX = std::fmax(maxX, p.x);
    maxY = std::fmax(maxY, p.y);
  };

  if (bComplexBySegment) {
    PropertyJoiner joined;
    for (size_t i = 1; i < points.size(); ++i) {
      const QyGePoint3d cur = ToLogic(points[i].x, points[i].y);
      widen(cur);
      SpaceData::stuDashedLineProperyUnit* last = nullptr;
      joined.Take(CreateComplexDashedLine(prev.x, prev.y, cur.x, cur.y, pattern, true, &last),
                  last);
      prev = cur;
    }
    return joined.Release();
  }

  // The pattern runs on across vertices: lengths in logic units, and the length of the
  // polyline still to come decides where shapes and texts fit.
  std::vector<Kv::stuComplexLineTypeUnit> logicPattern(*pattern);
  // Only the copy is converted; the caller's pattern keeps its document lengths.
  for (Kv::stuComplexLineTypeUnit& unit : logicPattern)
    unit.length = viewData->DlongToLlong(unit.length);
  double total = 0.0;
  for (size_t i = 1; i < points.size(); ++i) total += points[i - 1].distanceTo(points[i]);
  const double totalLogic = viewData->DlongToLlong(total);

  // Runs are closed early enough that the two vertex marks and a piece always fit.
  constexpr uint32_t kMarksBelow = 5116;
  // Counts grow in twos, so a segment starts with at most 5110 points. Its two marks bring that to
  // 5114, which is above the limit and closes the run before dashes are added, well inside the
  // 5120 entries of the arrays.
  constexpr uint32_t kCloseAbove = 5111;
  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  std::vector<Kv::stuLineSeg> segs;
  SpaceData::stuShxTextProperyUnit* textHead = nullptr;
  SpaceData::stuShxTextProperyUnit* textTail = nullptr;
  int32_t phaseIndex = 0;
  double phaseLength = 0.0;
  double running = 0.0;
  for (size_t i = 1; i < points.size(); ++i) {
    // Counted before clipping, so that segments outside the range also use up their length. For
    // segments of 30, 40 and 30 logic units, the length still to come is passed as 70, 30 and 0.
    running += viewData->DlongToLlong(points[i - 1].distanceTo(points[i]));
    const QyGePoint3d cur = ToLogic(points[i].x, points[i].y);
    widen(cur);
    double ax = prev.x, ay = prev.y, bx = cur.x, by = cur.y;
    unsigned ox1, oy1, ox2, oy2;
    unsigned char code1 = 0, code2 = 0;
    if (spaceData->LineClip(ax, ay, bx, by, ox1, oy1, ox2, oy2, code1, code2)) {
      if (runs.Count() < kMarksBelow) {
        // Each mark is a pair with both ends on the same point, at the clipped ends of the
        // segment. A visible segment thus leaves a run even when the pattern yields no piece for
        // it.
        runs.AddPair(ox1, oy1, ox1, oy1);
        runs.AddPair(ox2, oy2, ox2, oy2);
      }
      if (runs.Count() > kCloseAbove) runs.Close();
      segs.clear();
      KvT::CalcComplexDashedLine2(ox1, oy1, ox2, oy2, logicPattern, this, segs, textTail, textHead,
                                  phaseIndex, phaseLength, totalLogic - running, false, nullptr,
                                  true);
      for (const Kv::stuLineSeg& s : segs) {
        runs.AddPair(s.x1, s.y1, s.x2, s.y2);
        if (runs.Count() > kCloseAbove) runs.Close();
      }
    }
    prev = cur;
  }
  runs.Close();
  // Texts can exist without runs, so both must be missing before the result is null.
  if (runs.First() == nullptr && textHead == nullptr) return nullptr;
  SpaceData::stuDashedLinePropery* prop = PoolNew<SpaceData::stuDashedLinePropery>();
  prop->first = runs.Release();
  prop->firstText = textHead;
  return prop;
}

// --- Circles and arcs ---

SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateDashedCircle(
    const QyGePoint3d& centre, double radius, const std::vector<double>* pattern) const {
  // Centre and radius are already in logic units here, as circle passes them; only the pattern is
  // converted.
  if (spaceData == nullptr || viewData == nullptr || pattern == nullptr) return nullptr;
  QyArray<double> logicPattern(static_cast<int32_t>(pattern->size()));
  for (double v : *pattern) logicPattern.append(viewData->DlongToLlong(v));
  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  std::vector<Kv::stuLineSeg> segs;
  // Carried from chord to chord, since a chord is often shorter than a dash. Starting again at
  // each chord would lose the gaps.
  int phaseIndex = 0;
  double phaseLength = 0.0;
  KvBuilder::ForEachCircleChord(
      centre.x, centre.y, radius, DisperseStep(radius),
      [&](double px, double py, double qx, double qy) {
        unsigned ox1, oy1, ox2, oy2;
        unsigned char code1 = 0, code2 = 0;
        // Leaves only this chord out; the walk goes on with the next, so a circle partly outside
        // the range keeps its visible parts.
        if (!spaceData->LineClip(px, py, qx, qy, ox1, oy1, ox2, oy2, code1, code2)) return;
        segs.clear();
        KvT::CalcDashedLine2(ox1, oy1, ox2, oy2, logicPattern, segs, phaseIndex, phaseLength,
                             false);
        GatherSegments(runs, segs);
      });
  return PropertyOf(runs);
}

// Takes centre and radius in document units, unlike CreateDashedCircle, and converts them itself.
// Passing logic values would scale them twice.
SpaceData::stuDashedLinePropery* GraphUnitOpt::CreateDashedArc(
    QyGePoint2d centre, double radius, double startAngle, double endAngle,
    const std::vector<double>* pattern) const {
  if (spaceData == nullptr || viewData == nullptr || pattern == nullptr) return nullptr;
  const double r = ToLogicLength(radius);
  const QyGePoint3d c = ToLogic(centre.x, centre.y);
  QyArray<double> logicPattern(static_cast<int32_t>(pattern->size()));
  for (double v : *pattern) logicPattern.append(viewData->DlongToLlong(v));
  static uint32_t s_xs[5120];
  static uint32_t s_ys[5120];
  DashRuns runs(s_xs, s_ys, c_uiMaxCoordArraySize);
  std::vector<Kv::stuLineSeg> segs;
  int phaseIndex = 0;
  double phaseLength = 0.0;
  KvBuilder::ForEachArcChord(
      c.x, c.y, r, KvBuilder::NormalizeAngle(startAngle), KvBuilder::NormalizeAngle(endAngle),
      DisperseStep(r), [&](double px, double py, double qx, double qy) {
        unsigned ox1, oy1, ox2, oy2;
        unsigned char code1 = 0, code2 = 0;
        if (!spaceData->LineClip(px, py, qx, qy, ox1, oy1, ox2, oy2, code1, code2)) return;
        segs.clear();
        KvT::CalcDashedLine2(ox1, oy1, ox2, oy2, logicPattern, segs, phaseIndex, phaseLength,
                             false);
        GatherSegments(runs, segs);
      });
  return PropertyOf(runs);
}
