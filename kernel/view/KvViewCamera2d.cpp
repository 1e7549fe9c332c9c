/*
 * Turns zoom, pan and scale requests into new matrices for a KvViewData. ZoomW fits a document
 * window into the view by building a logic-to-view map, and first replaces the document-to-logic
 * map when the window does not fit the logic square. Pan and Scale leave the document-to-logic map
 * alone and multiply on the left of the logic-to-view map, so they act in view units. New matrices
 * go in through TrySetDToL and TrySetLToW, which refuse a map without a finite inverse.
 */
#include "kernel/view/KvViewCamera2d.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kernel/view/KvViewData.h"
#include "kernel/view/KvViewMath.h"

using KvViewMath::Scaling;
using KvViewMath::Translation;

namespace {

constexpr double kLogicSide = double(KvViewData::c_uiLlong);
// The window's share of the logic square when the square is re-centred on it: 1/16.
constexpr double kRecenterMargin = 16.0;

// A corner exactly on an edge still counts as inside. The min and max make the order of the
// corners irrelevant, and passing one point twice tests that point alone.
bool LeavesLogicSquare(const QyGePoint3d& l1, const QyGePoint3d& l2) {
  return std::min(l1.x, l2.x) < 0.0 || std::max(l1.x, l2.x) > kLogicSide ||
         std::min(l1.y, l2.y) < 0.0 || std::max(l1.y, l2.y) > kLogicSide;
}

// Zooms to a window turned by `twist`: p1 and p2 are opposite corners of it, and the view turns
// with it so that the window fills the view upright. Computed first and set at the end, as the
// untwisted zoom does.
bool ZoomTurnedWindow(const QyGePoint3d& p1, const QyGePoint3d& p2, double twist, double sx,
                      double sy, KvViewData* viewData, bool& recomputed) {
  const double c = std::cos(twist);
  const double s = std::sin(twist);
  const QyGePoint3d middle = p1 + (p2 - p1) * 0.5;
  // The diagonal in the window's own directions: its width and height, negative when reversed.
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  // Projections of the diagonal on the window's axes (c, s) and (-s, c). With a quarter-turn twist
  // and a diagonal of (-50, 100), the width is 100 and the height 50.
  const double width = dx * c + dy * s;
  const double height = -dx * s + dy * c;
  const QyGeVector3d along(width * 0.5 * c, width * 0.5 * s, 0.0);
  const QyGeVector3d across(-height * 0.5 * s, height * 0.5 * c, 0.0);
  const QyGePoint3d corners[4] = {middle - along - across, middle + along - across,
                                  middle + along + across, middle - along + across};

  QyGeMatrix3d dToL = viewData->GetMatDToL();
  // p1 and p2 span one diagonal; when the window is turned, the other two corners can lie further
  // out, so all four are tested.
  auto leaves = [&](const QyGeMatrix3d& m) {
    for (const QyGePoint3d& corner : corners) {
      const QyGePoint3d l = m * corner;
      if (LeavesLogicSquare(l, l)) return true;
    }
    return false;
  };
  bool recenter = false;
  if (leaves(dToL)) {
    double extent = 0.0;
    for (const QyGePoint3d& corner : corners)
      extent = std::max({extent, std::fabs(corner.x - middle.x), std::fabs(corner.y - middle.y)});
    const double scale = kLogicSide / (2.0 * extent * kRecenterMargin);
    if (!std::isfinite(scale) || scale <= 0.0) return false;
    dToL = KvViewMath::DocumentToLogic(kLogicSide, scale, middle);
    recenter = true;
  }

  // The document-to-logic map is a uniform scaling: lengths grow by one factor.
  const QyGePoint3d logicMiddle = dToL * middle;
  const double logicPerDocument = logicMiddle.distanceTo(dToL * (middle + QyGeVector3d(1, 0, 0)));
  // In a view of positive size, a reversed window has a negative width or height, which makes the
  // smaller ratio negative and is refused below.
  const double scale = std::min(sx / (width * logicPerDocument), sy / (height * logicPerDocument));
  if (!std::isfinite(scale) || scale <= 0.0) return false;
  const QyGeMatrix3d lToW = Translation(sx * 0.5, sy * 0.5) * Scaling(scale) *
                            KvViewMath::Rotation(-twist) *
                            Translation(-logicMiddle.x, -logicMiddle.y, -logicMiddle.z);

  const QyGeMatrix3d oldDToL = viewData->GetMatDToL();
  if (recenter && !viewData->TrySetDToL(dToL)) return false;
  if (!viewData->TrySetLToW(lToW)) {
    // The new document-to-logic map is already in place here, so it has to be taken back;
    // otherwise the old logic-to-view map would be paired with the wrong one.
    if (recenter) viewData->TrySetDToL(oldDToL);
    return false;
  }
  recomputed = recenter;
  return true;
}

}  // namespace

KvViewCamera2d* KvViewCamera2d::create() { return new (std::nothrow) KvViewCamera2d(); }

void KvViewCamera2d::Init(double width, double height) {
  m_sx = width;
  m_sy = height;
}

bool KvViewCamera2d::ZoomW(QyGePoint3d p1, QyGePoint3d p2, KvViewData* viewData, bool& recomputed) {
  recomputed = false;
  if (viewData == nullptr) return false;
  p1.z = 0.0;
  p2.z = 0.0;
  const double twist = viewData->GetViewAng();
  if (twist != 0.0) return ZoomTurnedWindow(p1, p2, twist, m_sx, m_sy, viewData, recomputed);

  // Everything is computed first and set at the end, so that a refused window changes nothing.
  QyGeMatrix3d dToL = viewData->GetMatDToL();
  QyGePoint3d l1 = dToL * p1;
  QyGePoint3d l2 = dToL * p2;
  bool recenter = false;
  if (LeavesLogicSquare(l1, l2)) {
    const QyGePoint3d center = p1 + (p2 - p1) * 0.5;
    const double extent = std::max(std::fabs(p1.x - p2.x), std::fabs(p1.y - p2.y));
    // A window of 100 by 50 document units gives a logic square 1600 document units wide. Equal
    // corners give an infinite scale and are refused.
    const double scale = kLogicSide / (extent * kRecenterMargin);
    if (!std::isfinite(scale) || scale <= 0.0) return false;
    dToL = KvViewMath::DocumentToLogic(kLogicSide, scale, center);
    l1 = dToL * p1;
    l2 = dToL * p2;
    recenter = true;
  }

  const QyGePoint3d middle = l1 + (l2 - l1) * 0.5;
  // The smaller ratio keeps the whole window visible: a window of 400 by 400 logic units in a view
  // of 800 by 600 gives min(2, 1.5) = 1.5.
  const double s = std::min(m_sx / (l2.x - l1.x), m_sy / (l2.y - l1.y));
  if (!std::isfinite(s) || s <= 0.0) return false;
  const QyGeMatrix3d lToW = Translation(m_sx * 0.5, m_sy * 0.5) * Scaling(s) *
                            Translation(-middle.x, -middle.y, -middle.z);

  const QyGeMatrix3d oldDToL = viewData->GetMatDToL();
  if (recenter && !viewData->TrySetDToL(dToL)) return false;
  if (!viewData->TrySetLToW(lToW)) {
    if (recenter) viewData->TrySetDToL(oldDToL);
    return false;
  }
  recomputed = recenter;
  return true;
}

bool KvViewCamera2d::Pan(double dx, double dy, KvViewData* viewData) {
  if (viewData == nullptr) return false;
  const double sx = double(float(dx));
  const double sy = double(float(dy));
  if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
  return viewData->TrySetLToW(Translation(sx, sy) * viewData->GetMatLToW());
}

bool KvViewCamera2d::Scale(float x, float y, float factor, KvViewData* viewData) {
  if (viewData == nullptr || !std::isfinite(factor) || !(factor > 0.0f) || !std::isfinite(x) ||
      !std::isfinite(y))
    return false;
  const QyGeMatrix3d wToL = viewData->GetMatWToL();
  const double logicPerView =
      (wToL * QyGePoint3d(0.0, 0.0, 0.0)).distanceTo(wToL * QyGePoint3d(1.0, 0.0, 0.0));
  double f = factor;
  // Dividing by f gives the logic length of a view unit after the zoom. With 4 logic units per
  // view unit, a factor of 10 would leave 0.4, so f becomes 4 and the zoom ends at 1.
  if (logicPerView / f < 1.0) f = double(float(logicPerView));
  if (!(f > 0.0)) return false;
  return viewData->TrySetLToW(Scaling(f, QyGePoint3d(x, y, 0.0)) * viewData->GetMatLToW());
}

void KvViewCamera2d::GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint,
                                     const KvViewData* viewData) const {
  const QyGePoint3d low(0.0, 0.0, minPoint.z);
  const QyGePoint3d high(m_sx, m_sy, maxPoint.z);
  if (viewData == nullptr || viewData->Is3dMode()) {
    minPoint = low;
    maxPoint = high;
    return;
  }
  // In a twisted view these are the images of two opposite view corners, not a box around the
  // view, so minPoint can exceed maxPoint on an axis.
  minPoint = viewData->VToD(low);
  maxPoint = viewData->VToD(high);
}
