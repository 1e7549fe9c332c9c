#pragma once
// The drag of a new two-line angular dimension: each point moves its arc through it. The
// dimension stays the command's, which deletes it when it is not appended.
#include "cadapi/editor/QyEdJig.h"

class QyDb2LineAngularDimension;

class CDraw2LineAngularDimensionJig : public QyEdJig {
 public:
  explicit CDraw2LineAngularDimensionJig(QyDb2LineAngularDimension* dimension)
      : m_dimension(dimension) {}
  ~CDraw2LineAngularDimensionJig() override = default;
  CDraw2LineAngularDimensionJig(const CDraw2LineAngularDimensionJig&) = delete;
  CDraw2LineAngularDimensionJig& operator=(const CDraw2LineAngularDimensionJig&) = delete;

  DragStatus sampler() override;
  bool update() override;
  QyDbEntity* entity() const override;

 private:
  QyDb2LineAngularDimension* m_dimension;
};
