#pragma once
// The drag of a new rotated dimension's line: each point moves the dimension line through it.
// The dimension stays the command's, which deletes it when it is not appended.
#include "drawcore/commands/CDrawLinearDimensionJig.h"

class QyDbRotatedDimension;

class CDrawRotatedDimensionJig : public CDrawLinearDimensionJig {
 public:
  explicit CDrawRotatedDimensionJig(QyDbRotatedDimension* dimension);
};
