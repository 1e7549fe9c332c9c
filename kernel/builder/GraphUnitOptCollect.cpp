// The builder's units for a collector: curves that stand for what a text draws, handed over
// to be turned back into entities rather than drawn.
#include <algorithm>
#include <limits>

#include "kernel/builder/GraphUnitOpt.h"
#include "kernel/view/KvViewData.h"

namespace {

// The box of points given as parallel coordinate arrays, grown point by point.
struct Box {
  double minX = std::numeric_limits<double>::max();
  double minY = std::numeric_limits<double>::max();
  double maxX = std::numeric_limits<double>::lowest();
  double maxY = std::numeric_limits<double>::lowest();
  bool empty = true;

  void Add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    empty = false;
  }
  void Add(const std::vector<double>& xs, const std::vector<double>& ys) {
    const size_t n = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < n; ++i) Add(xs[i], ys[i]);
  }
};

}  // namespace

void GraphUnitOpt::CurvePieces(std::unique_ptr<SpaceData::stuCurvePiecesPropery> pieces) {
  if (pieces == nullptr || storeInSpace || viewData == nullptr || displayParam == nullptr) return;
  Box box;
  for (const SpaceData::stuCurvePiecesPropery::Piece& piece : pieces->pieces) {
    if (!piece.isArc) {
      box.Add(piece.x, piece.y);
      continue;
    }
    // The arc's whole circle: a box that holds it is all a collector's unit needs.
    box.Add(piece.centerX - piece.radius, piece.centerY - piece.radius);
    box.Add(piece.centerX + piece.radius, piece.centerY + piece.radius);
  }
  if (box.empty) return;
  const QyGePoint3d lo = ToLogic(box.minX, box.minY);
  const QyGePoint3d hi = ToLogic(box.maxX, box.maxY);
  SpaceData::stuGraphUnit* unit =
      NewUnit(std::min(lo.x, hi.x), std::min(lo.y, hi.y), lo.z, std::max(lo.x, hi.x),
              std::max(lo.y, hi.y), lo.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  KeepWithProperty(unit, SpaceData::kKindCurvePieces, pieces.release());
}

void GraphUnitOpt::GlyphOutlines(std::unique_ptr<SpaceData::stuGlyphOutlinesPropery> outlines) {
  if (outlines == nullptr || storeInSpace || viewData == nullptr || displayParam == nullptr) return;
  Box box;
  for (const SpaceData::stuGlyphOutlinesPropery::Path& path : outlines->paths)
    box.Add(path.x, path.y);
  if (box.empty) return;
  const QyGePoint3d a = ToLogic(viewData->VToD(QyGePoint3d(box.minX, box.minY, 0.0)));
  const QyGePoint3d b = ToLogic(viewData->VToD(QyGePoint3d(box.maxX, box.maxY, 0.0)));
  SpaceData::stuGraphUnit* unit =
      NewUnit(std::min(a.x, b.x), std::min(a.y, b.y), a.z, std::max(a.x, b.x), std::max(a.y, b.y),
              a.z, true, displayParam->unitFlags);
  if (unit == nullptr) return;
  KeepWithProperty(unit, SpaceData::kKindGlyphOutlines, outlines.release());
}
