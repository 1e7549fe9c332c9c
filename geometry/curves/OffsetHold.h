// Which stretches of an offset chain hold the full distance from the path it was offset from.
// A chain cut at its own crossings can still come nearer to the source: a crossing missed, a
// connecting line across a gap, or a source curve whose offset was dropped. The source curves
// are kept in a grid of cells one distance wide, so that a point asks only the curves that can
// lie within the distance of it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/curves/Path.h"

class COffsetHold {
 public:
  // The source path stays the caller's and must outlive the hold.
  COffsetHold(const CPath& source, double d);

  // Whether the point lies nearer to the source than the distance allows.
  bool IsTooClose(const C3Point& p) const;
  // The piece, appended to out, when all of it holds the distance. Otherwise, with wholeOnly,
  // nothing (a stretch between two crossings of the chain is kept whole or not at all, as the
  // parts of it that hold meet nothing else); without, the stretches that hold, as new paths
  // (a closed piece cut once or more is joined across its start).
  GeoStatus KeepHeld(std::unique_ptr<CPath> piece, bool wholeOnly, CGeoObjectArray& out) const;

 private:
  struct Mark {
    int32_t curve;
    double t;
  };
  const std::vector<int32_t>& CellAt(const C3Point& p) const;
  // The stretches of the piece between the crossings of the allowed distance, in order.
  std::vector<std::pair<Mark, Mark>> HeldStretches(const CPath& piece) const;

  const CPath& m_source;
  double m_limit;
  double m_minX = 0.0, m_minY = 0.0, m_cell = 1.0;
  int32_t m_nx = 0, m_ny = 0;
  std::vector<std::vector<int32_t>> m_cells;
  std::vector<int32_t> m_none;
};
