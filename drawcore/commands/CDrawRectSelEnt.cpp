/*
 * Draws one of two shapes, chosen by firstCornerStage, from corner points that are set from
 * outside between draws.
 */
#include "drawcore/commands/CDrawRectSelEnt.h"

#include <algorithm>

#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"

namespace {
// Half the length of the first corner's cross along each axis, in drawing units.
constexpr double kCrossHalf = 5.0;
}  // namespace

bool CDrawRectSelEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return true;
  QyGiWorldGeometry& geometry = draw->geometry();
  if (firstCornerStage) {
    const double x = firstCorner.x, y = firstCorner.y;
    // For a first corner at (10, 20) the lines run from (5, 25) to (15, 15) and from (15, 25) to
    // (5, 15).
    geometry.line(QyGePoint3d(x - kCrossHalf, y + kCrossHalf, 0),
                  QyGePoint3d(x + kCrossHalf, y - kCrossHalf, 0));
    geometry.line(QyGePoint3d(x + kCrossHalf, y + kCrossHalf, 0),
                  QyGePoint3d(x - kCrossHalf, y - kCrossHalf, 0));
    return true;
  }
  // Sorting the coordinates lets the corners come in either order: (8, 1) and (2, 5) give x from 2
  // to 8 and y from 1 to 5.
  const double minX = std::min(firstCorner.x, secondCorner.x);
  const double maxX = std::max(firstCorner.x, secondCorner.x);
  const double minY = std::min(firstCorner.y, secondCorner.y);
  const double maxY = std::max(firstCorner.y, secondCorner.y);
  const QyGePoint3d topLeft(minX, maxY, 0), topRight(maxX, maxY, 0);
  const QyGePoint3d bottomRight(maxX, minY, 0), bottomLeft(minX, minY, 0);
  // Top, right, bottom, left.
  geometry.line(topLeft, topRight);
  geometry.line(topRight, bottomRight);
  geometry.line(bottomRight, bottomLeft);
  geometry.line(bottomLeft, topLeft);
  return true;
}
