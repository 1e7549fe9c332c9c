#include "kernel/units/KvGraphUnitLine.h"

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"
#include "kernel/view/KvViewData.h"

using KvGraphUnitBuild::Segment;
using KvGraphUnitBuild::Target;

using KvGraphUnitBuild::AppendPairs;
using KvGraphUnitBuild::AppendRun;

namespace {

// The points of a path mapped to logic space as the segments ask for them: each point once,
// since segment k starts where segment k - 1 ended, and without a copy of the path.
template <class PointAt>
class MappedPath {
 public:
  MappedPath(const QyGeMatrix3d& toLogic, PointAt pointAt)
      : m_toLogic(toLogic),
        m_at(pointAt),
        m_affine(toLogic.entry[3][0] == 0.0 && toLogic.entry[3][1] == 0.0 &&
                 toLogic.entry[3][2] == 0.0 && toLogic.entry[3][3] == 1.0) {}

  void Ends(uint64_t k, QyGePoint3d& from, QyGePoint3d& to) {
    if (k != m_next) m_end = Map(k);  // out of order: map the start afresh
    from = m_end;
    m_end = Map(k + 1);
    m_next = k + 1;
    to = m_end;
  }

 private:
  // A view's mapping has no perspective: its rows give the point without the division by the
  // last row (which is 1 for every finite point), and without a call per point.
  QyGePoint3d Map(uint64_t k) {
    const QyGePoint3d p = m_at(k);
    if (!m_affine) return QyGePoint3d(p).transformBy(m_toLogic);
    const double(&e)[4][4] = m_toLogic.entry;
    return QyGePoint3d(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                       e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                       e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
  }

  const QyGeMatrix3d& m_toLogic;
  PointAt m_at;
  bool m_affine;
  uint64_t m_next = ~uint64_t{0};
  QyGePoint3d m_end;
};

}  // namespace

bool KvGraphUnitLine::BuildLines3d(const std::vector<QyGePoint3d>& points, GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (points.size() < 2 || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const QyGeMatrix3d toLogic = builder->GetViewData()->GetMatDToL();
  MappedPath path(toLogic, [&](uint64_t k) { return points[k]; });
  return KvGraphUnitBuild::AppendLineSegments(
      target, points.size() - 1,
      [&](uint64_t k) {
        QyGePoint3d from, to;
        path.Ends(k, from, to);
        return Segment{from.x, from.y, from.z, to.x, to.y, to.z};
      },
      m_vbos);
}

bool KvGraphUnitLine::BuildSegment(const QyGePoint3d& logic1, const QyGePoint3d& logic2,
                                   GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (!KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  return KvGraphUnitBuild::AppendLineSegments(
      target, 1,
      [&](uint64_t) { return Segment{logic1.x, logic1.y, logic1.z, logic2.x, logic2.y, logic2.z}; },
      m_vbos);
}

bool KvGraphUnitLine::BuildLines2d(const std::vector<QyGePoint2d>& points, double z,
                                   GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (points.size() < 2 || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const QyGeMatrix3d toLogic = builder->GetViewData()->GetMatDToL();
  MappedPath path(toLogic, [&](uint64_t k) { return QyGePoint3d(points[k].x, points[k].y, 0.0); });
  return KvGraphUnitBuild::AppendLineSegments(
      target, points.size() - 1,
      [&](uint64_t k) {
        QyGePoint3d from, to;
        path.Ends(k, from, to);
        return Segment{from.x, from.y, z, to.x, to.y, z};
      },
      m_vbos);
}

bool KvGraphUnitLine::BuildQuarteredCircle(
    const SpaceData::stuQuarteredDisperseCirclePropery* circle, double z, GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (circle == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const uint64_t steps =
      circle->count >= 2 && circle->dx != nullptr && circle->dy != nullptr ? circle->count - 1 : 0;
  const double cx = circle->cx;
  const double cy = circle->cy;
  // Four chords per step: the first quadrant's, then its images across the y axis, both
  // axes and the x axis.
  static constexpr double kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  return KvGraphUnitBuild::AppendLineSegments(
      target, 4 * steps,
      [&](uint64_t j) {
        const uint64_t k = 1 + j / 4;
        const double sx = kSigns[j % 4][0];
        const double sy = kSigns[j % 4][1];
        return Segment{cx + sx * circle->dx[k - 1], cy + sy * circle->dy[k - 1], z,
                       cx + sx * circle->dx[k],     cy + sy * circle->dy[k],     z};
      },
      m_vbos);
}

bool KvGraphUnitLine::BuildDisperseArc(const SpaceData::stuDisperseArcPropery* arc, double z,
                                       GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (arc == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  for (const SpaceData::stuDashedLineProperyUnit* run = arc->first; run != nullptr;
       run = run->next) {
    if (!AppendRun(target, run, z, m_vbos)) {
      FreeVbo();
      return false;
    }
  }
  return true;
}

bool KvGraphUnitLine::BuildDashedLine(const SpaceData::stuDashedLinePropery* dashes, double z,
                                      GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (dashes == nullptr || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  for (const SpaceData::stuDashedLineProperyUnit* run = dashes->first; run != nullptr;
       run = run->next) {
    if (!AppendPairs(target, run, z, m_vbos)) {
      FreeVbo();
      return false;
    }
  }
  for (const SpaceData::stuShxTextProperyUnit* run = dashes->firstText; run != nullptr;
       run = run->next) {
    if (run->count >= 2) AppendRun(target, run, z, m_vbos);
  }
  return true;
}
