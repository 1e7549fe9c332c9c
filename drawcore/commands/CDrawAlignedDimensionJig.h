#pragma once
// The drag of a new aligned dimension's line: each point moves the dimension line through it.
// The dimension stays the command's, which deletes it when it is not appended.
#include "cadapi/editor/QyEdJig.h"

class QyDbAlignedDimension;

class CDrawAlignedDimensionJig : public QyEdJig {
 public:
  explicit CDrawAlignedDimensionJig(QyDbAlignedDimension* dimension) : m_dimension(dimension) {}
  ~CDrawAlignedDimensionJig() override = default;
  CDrawAlignedDimensionJig(const CDrawAlignedDimensionJig&) = delete;
  CDrawAlignedDimensionJig& operator=(const CDrawAlignedDimensionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

 private:
  QyDbAlignedDimension* m_dimension;
};
