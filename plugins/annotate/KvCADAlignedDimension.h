#pragma once
// The aligned dimension: the true distance between its two points, its dimension line parallel
// to them through the third point, with extension lines and two ticks.
#include "plugins/annotate/KvThreePointDimension.h"

class KvCADAlignedDimension : public KvThreePointDimension {
  QYRX_DECLARE_MEMBERS(KvCADAlignedDimension)
 public:
  KvCADAlignedDimension();
  ~KvCADAlignedDimension() override;

  // Those of the pieces.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The dimension line, the two extension lines, the text and the two ticks (weight 25); the
  // caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
};
