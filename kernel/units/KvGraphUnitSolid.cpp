#include "kernel/units/KvGraphUnitSolid.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/space/SpaceDataPropery.h"
#include "kernel/units/KvGraphUnitBuild.h"
#include "kernel/view/KvViewData.h"
#include "platform/server/KvTriangulation.h"

using KvGraphUnitBuild::Segment;
using KvGraphUnitBuild::Target;
using Loop = SpaceData::stuLoopData;

namespace {

constexpr int32_t kOuterLoop = 0;
constexpr int32_t kHoleLoop = 1;

uint32_t PointCount(const Loop* loop) {
  return loop->x != nullptr && loop->y != nullptr ? loop->count : 0;
}

// The loop's points relative to the origin. The triangulation works in single precision, so
// document coordinates far from the origin would otherwise lose their detail.
std::vector<Kv2dPoint> Relative(const Loop* loop, double originX, double originY) {
  std::vector<Kv2dPoint> points;
  const uint32_t n = PointCount(loop);
  points.reserve(n);
  for (uint32_t i = 0; i < n; ++i) points.emplace_back(loop->x[i] - originX, loop->y[i] - originY);
  return points;
}

// The closed outline of the loop as one line list (the last point joins the first).
bool AppendOutline(const Target& target, const Loop* loop, const QyGeMatrix3d& toLogic, double z,
                   KvVboList& out) {
  const uint32_t n = PointCount(loop);
  if (n < 2) return false;
  std::vector<QyGePoint3d> logic;
  logic.reserve(n);
  for (uint32_t i = 0; i < n; ++i)
    logic.push_back(QyGePoint3d(loop->x[i], loop->y[i], 0.0).transformBy(toLogic));
  return KvGraphUnitBuild::AppendLineSegments(
      target, n,
      [&](uint64_t k) {
        const QyGePoint3d& a = logic[k];
        const QyGePoint3d& b = logic[(k + 1) % n];
        return Segment{a.x, a.y, z, b.x, b.y, z};
      },
      out);
}

// One outer loop and its holes: triangles when the triangulation can take them, else outlines.
void BuildGroup(const Target& target, const Loop* outer, const std::vector<const Loop*>& holes,
                const QyGeMatrix3d& toLogic, double z, KvVboList& out) {
  uint32_t largest = PointCount(outer);
  for (const Loop* hole : holes) largest = std::max(largest, PointCount(hole));

  if (largest < KvGraphUnitSolid::kMaxTriangulatedLoop && PointCount(outer) > 0) {
    const double originX = outer->x[0];
    const double originY = outer->y[0];
    std::vector<Kv2dPoint> outerPoints = Relative(outer, originX, originY);
    std::vector<std::vector<Kv2dPoint>> holePoints;
    std::vector<Kv2dPoint*> holeArrays;
    std::vector<int> holeCounts;
    for (const Loop* hole : holes) holePoints.push_back(Relative(hole, originX, originY));
    for (std::vector<Kv2dPoint>& h : holePoints) {
      holeArrays.push_back(h.data());
      holeCounts.push_back(static_cast<int>(h.size()));
    }
    Kv2dPointGL* vertices = nullptr;
    unsigned short* indices = nullptr;
    int vertexCount = 0;
    int indexCount = 0;
    const bool triangulated =
        KvT::DoTriangulation2(outerPoints.data(), static_cast<int>(outerPoints.size()), holeArrays,
                              holeCounts, vertices, vertexCount, indices, indexCount);
    if (triangulated) {
      // A group whose triangles cannot be stored is left out, as the outlines would be
      // drawn over an area the fill does not show either.
      KvGraphUnitBuild::AppendTriangles(target, vertices, vertexCount, indices, indexCount, originX,
                                        originY, &toLogic, z, out);
    }
    std::free(vertices);
    std::free(indices);
    if (triangulated) return;
  }
  for (const Loop* hole : holes) AppendOutline(target, hole, toLogic, z, out);
  AppendOutline(target, outer, toLogic, z, out);
}

}  // namespace

bool KvGraphUnitSolid::BuildSolidFill(const SpaceData::stuLoopData* loops, GraphUnitOpt* builder) {
  FreeVbo();
  Target target;
  if (!KvGraphUnitBuild::TargetOf(builder, m_layerKey, target)) return false;
  const QyGeMatrix3d toLogic = builder->GetViewData()->GetMatDToL();
  const double z = QyGePoint3d(0.0, 0.0, 0.0).transformBy(toLogic).z;

  const Loop* loop = loops;
  while (loop != nullptr) {
    if (loop->kind != kOuterLoop && loop->kind != kHoleLoop) {
      loop = loop->next;
      continue;
    }
    const Loop* outer = loop;
    std::vector<const Loop*> holes;
    loop = loop->next;
    // A hole met without an outer loop before it stands alone.
    if (outer->kind == kOuterLoop) {
      while (loop != nullptr && loop->kind == kHoleLoop) {
        holes.push_back(loop);
        loop = loop->next;
      }
    }
    BuildGroup(target, outer, holes, toLogic, z, m_vbos);
  }
  return !m_vbos.empty();
}
