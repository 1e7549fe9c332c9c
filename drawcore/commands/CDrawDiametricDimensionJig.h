#pragma once
// The drag of a new diametric dimension about a picked arc or circle: each point places the
// dimension for it. The dimension stays the command's, which deletes it when it is not appended.
#include "cadapi/editor/QyEdJig.h"
#include "cadapi/runtime/QyDbObjectId.h"

class QyDbDiametricDimension;

class CDrawDiametricDimensionJig : public QyEdJig {
 public:
  CDrawDiametricDimensionJig(QyDbDiametricDimension* dimension, const QyDbObjectId& curve)
      : m_dimension(dimension), m_curve(curve) {}
  ~CDrawDiametricDimensionJig() override = default;
  CDrawDiametricDimensionJig(const CDrawDiametricDimensionJig&) = delete;
  CDrawDiametricDimensionJig& operator=(const CDrawDiametricDimensionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;
  // Places the dimension for the cursor point: its chord point on the curve nearest the cursor,
  // its text at the cursor, its extension arc over the curve's angles. False when the curve does
  // not open or is neither an arc nor a circle.
  bool SetDimPoint(const QyGePoint3d& point);

 private:
  QyDbDiametricDimension* m_dimension;
  QyDbObjectId m_curve;
};
