#pragma once
// The drag of a new rotated dimension's line: each point moves the dimension line through it.
// The dimension stays the command's, which deletes it when it is not appended.
#include "cadapi/editor/QyEdJig.h"

class QyDbRotatedDimension;

class CDrawRotatedDimensionJig : public QyEdJig {
 public:
  explicit CDrawRotatedDimensionJig(QyDbRotatedDimension* dimension) : m_dimension(dimension) {}
  ~CDrawRotatedDimensionJig() override = default;
  CDrawRotatedDimensionJig(const CDrawRotatedDimensionJig&) = delete;
  CDrawRotatedDimensionJig& operator=(const CDrawRotatedDimensionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

 private:
  QyDbRotatedDimension* m_dimension;
};
