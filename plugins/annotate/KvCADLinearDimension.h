#pragma once
// The linear dimension: the horizontal or the vertical distance between its two points, the
// vertical one when the third point lies strictly between their heights.
#include "plugins/annotate/KvThreePointDimension.h"

class KvCADLinearDimension : public KvThreePointDimension {
  QYRX_DECLARE_MEMBERS(KvCADLinearDimension)
 public:
  KvCADLinearDimension();
  ~KvCADLinearDimension() override;

  // Those of the pieces.
  Qycore::ErrorStatus getGeomExtents(QyDbExtents& extents) const override;
  // The dimension line, the two extension lines, the text and the two ticks (weight 25); the
  // caller owns them. 0.
  Qycore::ErrorStatus explode(QyArray<void*>& entitySet) const override;
};
