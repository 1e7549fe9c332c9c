/*
 * Emits one filled interval per call; with five crossings it draws [0, 1] and [2, 3], and the
 * unpaired fifth draws nothing.
 */
#include "cadapi/hatch/CHpSolid.h"

#include "cadapi/hatch/CHpInstance.h"

bool CHpSolid::EmitLine(const double direction[2], CHpInstance& line, bool& done) {
  const int32_t i = line.CurrentCrossing();
  if (line.Count() - i < 2) {
    done = true;
    return true;
  }
  const bool emitted = line.EmitSegment(direction, line[i], line[i + 1]);
  line.SetCurrentCrossing(i + 2);
  done = line.Count() - (i + 2) < 2;
  return emitted;
}
