#pragma once
// The drag of a new linear dimension's line, aligned or rotated alike: each point moves the
// dimension line through it. The dimension stays the command's, which deletes it when it is not
// appended.
#include "cadapi/editor/QyEdJig.h"

class QyDbLinearDimensionBase;

class CDrawLinearDimensionJig : public QyEdJig {
 public:
  explicit CDrawLinearDimensionJig(QyDbLinearDimensionBase* dimension) : m_dimension(dimension) {}
  ~CDrawLinearDimensionJig() override = default;
  CDrawLinearDimensionJig(const CDrawLinearDimensionJig&) = delete;
  CDrawLinearDimensionJig& operator=(const CDrawLinearDimensionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

 private:
  QyDbLinearDimensionBase* m_dimension;
};
