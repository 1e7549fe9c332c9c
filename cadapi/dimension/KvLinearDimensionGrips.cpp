/*
 * Lists the grip points of a linear dimension and applies a drag to them. Move reads its index as
 * a position in the list Get builds, so the order in both must change together.
 */
#include "cadapi/dimension/KvLinearDimensionGrips.h"

namespace KvLinearDimensionGrips {

void Get(const QyGePoint3d& xLine1, const QyGePoint3d& xLine2, const QyGePoint3d& dimLine,
         const QyGePoint3d& text, bool moveText, QyArray<QyGePoint3d>& grips) {
  grips.append(xLine1);
  grips.append(xLine2);
  if (moveText) grips.append(text);
  // With moveText set and the text on the dimension line, one grip stands for both and index 3 is
  // not offered.
  if (!moveText || !dimLine.isEqualTo(text)) grips.append(dimLine);
}

void Move(int index, const QyGeVector3d& offset, bool moveText, Points points,
          QyDbDimensionImp& dimension) {
  switch (index) {
    case 0:
      points.xLine1 += offset;
      break;
    case 1:
      points.xLine2 += offset;
      break;
    case 2: {
      const QyGePoint3d moved = (moveText ? dimension.m_textPosition : points.dimLine) + offset;
      dimension.m_usingDefaultTextPosition = false;
      dimension.m_textPosition = moved;
      if (!moveText) points.dimLine = moved;
      break;
    }
    case 3: {
      // The text is put on the moved dimension-line point rather than shifted by the offset, so a
      // distance between them is lost.
      const QyGePoint3d moved = points.dimLine + offset;
      dimension.m_usingDefaultTextPosition = false;
      dimension.m_textPosition = moved;
      points.dimLine = moved;
      break;
    }
    default:
      break;
  }
}

}  // namespace KvLinearDimensionGrips
