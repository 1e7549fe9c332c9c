#pragma once
// Kind 1: lines, polylines, circles, arcs and dashed lines, kept as line lists.
#include <vector>

#include "kernel/core/KvKernelGeometry.h"
#include "kernel/space/KvGraphUnitBase.h"
#include "kernel/space/KvUnitPool.h"
#include "kernel/space/SpaceData.h"

class GraphUnitOpt;

class KvGraphUnitLine : public KvGraphUnitBase, public KvUnitPooled {
 public:
  static constexpr int16_t kType = 1;

  explicit KvGraphUnitLine(uint64_t layerKey) : KvGraphUnitBase(layerKey) {}
  int16_t GetType() const override { return kType; }

  // Every building step first empties the object, so building replaces its content. A
  // list longer than one buffer holds is spread over several buffers.

  // Consecutive document points, each mapped to logic space with its own z; false below 2
  // points or when an allocation fails (the object is then empty).
  bool BuildLines3d(const std::vector<QyGePoint3d>& points, GraphUnitOpt* builder);
  // One segment whose ends are already in logic space.
  bool BuildSegment(const QyGePoint3d& logic1, const QyGePoint3d& logic2, GraphUnitOpt* builder);
  // The same for (x, y, 0) points, every vertex at elevation `z`.
  bool BuildLines2d(const std::vector<QyGePoint2d>& points, double z, GraphUnitOpt* builder);
  // A circle from one quadrant of offsets around its centre and the three mirror images.
  bool BuildQuarteredCircle(const SpaceData::stuQuarteredDisperseCirclePropery* circle, double z,
                            GraphUnitOpt* builder);
  // One set of buffers per chord run of the arc; false (the object emptied) when a run
  // cannot be stored.
  bool BuildDisperseArc(const SpaceData::stuDisperseArcPropery* arc, double z,
                        GraphUnitOpt* builder);
  // Dash runs (pairs of points) and the stroke runs of shapes along the line. A dash run
  // that cannot be stored empties the object and gives false; a stroke run is skipped.
  bool BuildDashedLine(const SpaceData::stuDashedLinePropery* dashes, double z,
                       GraphUnitOpt* builder);
};
