#pragma once
// Writes a curve-library loop into a hatch: as a polyline loop when every curve is straight or
// a circular arc, otherwise as a loop of 2d edges.
#include <cstdint>

class CPath;
class QyDbHatch;

class XXXCGeoToDWG {
 public:
  XXXCGeoToDWG() = default;
  virtual ~XXXCGeoToDWG();

  // Appends one loop to the hatch (open for write): a polyline loop of type loopType + 2, or an
  // edge loop of type loopType. 0 success; -1 when a curve cannot be written (the hatch is then
  // unchanged); otherwise the hatch's status.
  static int32_t AppendHatchLoop(const CPath& loop, int32_t loopType, QyDbHatch* hatch);
};
