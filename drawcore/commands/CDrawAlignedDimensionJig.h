#pragma once
// The drag of a new aligned dimension's line: each point moves the dimension line through it.
// The dimension stays the command's, which deletes it when it is not appended.
#include "drawcore/commands/CDrawLinearDimensionJig.h"

class QyDbAlignedDimension;

class CDrawAlignedDimensionJig : public CDrawLinearDimensionJig {
 public:
  explicit CDrawAlignedDimensionJig(QyDbAlignedDimension* dimension);
};
