#pragma once
// The perpendicular distance from a point to a line: its first point is the measured point, its
// second the foot on the line, its third places the dimension line, which runs parallel to the
// two through the third's projection, with extension lines and two ticks.
#include "plugins/annotate/KvThreePointDimension.h"

class KvCADPtToLineDimension : public KvThreePointDimension {
  QYRX_DECLARE_MEMBERS(KvCADPtToLineDimension)
 public:
  KvCADPtToLineDimension();
  ~KvCADPtToLineDimension() override;

  // The box of the three points, flat at z = 0.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The text, then the two extension lines, the dimension line and the two ticks (weight 25);
  // the caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
};
