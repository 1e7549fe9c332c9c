#pragma once
// The grips of the two linear dimensions (aligned and rotated): the two extension-line points,
// the text when it moves on its own, and the dimension-line point unless the text stands on it.
#include "cadapi/dimension/QyDbDimension.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint3d.h"
#include "geometry/api/QyGeVector3d.h"

namespace KvLinearDimensionGrips {

// The points of a linear dimension that its grips move.
struct Points {
  QyGePoint3d& xLine1;
  QyGePoint3d& xLine2;
  QyGePoint3d& dimLine;
};

void Get(const QyGePoint3d& xLine1, const QyGePoint3d& xLine2, const QyGePoint3d& dimLine,
         const QyGePoint3d& text, bool moveText, QyArray<QyGePoint3d>& grips);

// Moves grip `index` (0 and 1 the extension-line points, 2 the text or, when the text does
// not move on its own, the dimension line with it, 3 the dimension line with the text); other
// indices change nothing. A moved text no longer takes its default position.
void Move(int index, const QyGeVector3d& offset, bool moveText, Points points,
          QyDbDimensionImp& dimension);

}  // namespace KvLinearDimensionGrips
