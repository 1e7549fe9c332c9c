#include "kernel/units/KvGraphUnitLine.h"

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitRuns.h"
#include "kernel/view/KvViewData.h"

using KvGraphUnitBuild::Segment;
using KvGraphUnitBuild::Target;

using KvGraphUnitBuild::AppendPairs;
using KvGraphUnitBuild::AppendRun;

bool KvGraphUnitLine::BuildLines3d(const std::vector<QyGePoint3d>& points, GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (points.size() < 2 || !KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const QyGeMatrix3d toLogic = builder->GetViewData()->GetMatDToL();
  std::vector<QyGePoint3d> logic(points);
  for (QyGePoint3d& p : logic) p.transformBy(toLogic);
  return KvGraphUnitBuild::AppendLineSegments(
      target, logic.size() - 1,
      [&](uint64_t k) {
        return Segment{logic[k].x,     logic[k].y,     logic[k].z,
                       logic[k + 1].x, logic[k + 1].y, logic[k + 1].z};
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
  std::vector<QyGePoint3d> logic;
  logic.reserve(points.size());
  for (const QyGePoint2d& p : points)
    logic.push_back(QyGePoint3d(p.x, p.y, 0.0).transformBy(toLogic));
  return KvGraphUnitBuild::AppendLineSegments(
      target, logic.size() - 1,
      [&](uint64_t k) {
        return Segment{logic[k].x, logic[k].y, z, logic[k + 1].x, logic[k + 1].y, z};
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
