#include "kernel/desktop/KvViewDataServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/view/KvViewCamera.h"

namespace KvViewDataServices {

namespace {

// The maps of a view, to be put back after a trial or a refusal.
struct SavedMaps {
  explicit SavedMaps(const KvViewData& view)
      : dToL(view.GetMatDToL()), lToW(view.GetMatLToW()), twist(view.GetViewAng()) {}
  void Restore(KvViewData& view) const {
    // The twist first: turning the view changes its maps, which are put back after.
    view.SetViewAng(twist);
    view.TrySetDToL(dToL);
    view.TrySetLToW(lToW);
  }
  QyGeMatrix3d dToL;
  QyGeMatrix3d lToW;
  double twist;
};

bool Finite(const QyGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Graph units keep their logic coordinates as single-precision floats, whose spacing near the
// middle of the logic square is 64 logic units: a view unit must span this many such steps, or
// the view shows their rounding (an eighth of a view unit at most).
constexpr double kFloatStepsPerViewUnit = 4.0;

// The spacing of single-precision values at the largest logic coordinate the view shows.
double FloatStepInView(const KvViewData& view) {
  const QyGeMatrix3d wToL = view.GetMatWToL();
  const double width = view.GetVxlong(), height = view.GetVylong();
  double largest = 0.0;
  for (const QyGePoint3d& corner : {QyGePoint3d(0, 0, 0), QyGePoint3d(width, 0, 0),
                                    QyGePoint3d(width, height, 0), QyGePoint3d(0, height, 0)}) {
    const QyGePoint3d p = wToL * corner;
    largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
  }
  if (!std::isfinite(largest)) return 0.0;
  const float f = static_cast<float>(largest);
  return double(std::nextafter(f, std::numeric_limits<float>::infinity())) - double(f);
}

// The view's scale after a zoom: too fine when a view unit covers less than a logic unit, or
// fewer logic units than the rounding of the graph units' coordinates allows.
bool TooFine(const KvViewData& view) {
  const double least =
      std::max(KvViewData::c_dMinLLenForOnView, kFloatStepsPerViewUnit * FloatStepInView(view));
  return view.VlongToLlong(1.0) < least * (1.0 - 1e-9);
}

// Opposite corners of the window turned by `twist` about the corners' midpoint, in any order,
// as its lower and upper corner in its own axes; without a twist, the box of the two.
void TurnedWindowCorners(const QyGePoint3d& p1, const QyGePoint3d& p2, double twist,
                         QyGePoint3d& low, QyGePoint3d& high) {
  const QyGePoint3d centre((p1.x + p2.x) * 0.5, (p1.y + p2.y) * 0.5, 0.0);
  const double c = twist == 0.0 ? 1.0 : std::cos(twist);
  const double s = twist == 0.0 ? 0.0 : std::sin(twist);
  const double dx = p2.x - centre.x, dy = p2.y - centre.y;
  const double hw = std::fabs(dx * c + dy * s), hh = std::fabs(-dx * s + dy * c);
  low = QyGePoint3d(centre.x - hw * c + hh * s, centre.y - hw * s - hh * c, 0.0);
  high = QyGePoint3d(centre.x + hw * c - hh * s, centre.y + hw * s + hh * c, 0.0);
}

// The corners a zoom keeping the view's twist takes: a turned view takes them as opposite
// corners of its turned window, whose box in the document's axes would be another window.
void WindowCorners(const KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2,
                   QyGePoint3d& low, QyGePoint3d& high) {
  if (view.GetViewAng() != 0.0 && !view.Is3dMode()) {
    TurnedWindowCorners(p1, p2, view.GetViewAng(), low, high);
    return;
  }
  low = QyGePoint3d(std::min(p1.x, p2.x), std::min(p1.y, p2.y), 0.0);
  high = QyGePoint3d(std::max(p1.x, p2.x), std::max(p1.y, p2.y), 0.0);
}

// Zooms to the window of the corners; ScaleError bits of what it ran into. A window the
// camera refuses (`refused`) counts as too fine. The maps are those of the zoom.
uint32_t TryZoom(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2, bool& refused) {
  refused = true;
  if (!Finite(p1) || !Finite(p2) || view.GetCamera() == nullptr) return KvViewData::kScaleTooFine;
  QyGePoint3d low, high;
  WindowCorners(view, p1, p2, low, high);
  bool recomputed = false;
  if (!view.ZoomW(low, high, recomputed)) return KvViewData::kScaleTooFine;
  refused = false;
  uint32_t bits = recomputed ? KvViewData::kScaleNeedsRegen : 0u;
  if (TooFine(view)) bits |= KvViewData::kScaleTooFine;
  return bits;
}

}  // namespace

double GetVylongJs(const KvViewData& view) { return view.GetVylong(); }

uint32_t ZoomWTest(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2, double twist) {
  const SavedMaps saved(view);
  uint32_t bits = KvViewData::kScaleTooFine;
  if (Finite(p1) && Finite(p2) && std::isfinite(twist) && view.GetCamera() != nullptr) {
    QyGePoint3d low, high;
    TurnedWindowCorners(p1, p2, twist, low, high);
    bool recomputed = false;
    if (view.ZoomW(low, high, twist, recomputed)) {
      bits = recomputed ? KvViewData::kScaleNeedsRegen : 0u;
      if (TooFine(view)) bits |= KvViewData::kScaleTooFine;
    }
  }
  saved.Restore(view);
  return bits;
}

KvViewData::ScaleError OnlyZoomW(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2) {
  const SavedMaps saved(view);
  bool refused = false;
  const uint32_t bits = TryZoom(view, p1, p2, refused);
  if (bits != 0u) saved.Restore(view);
  return static_cast<KvViewData::ScaleError>(bits);
}

bool ZoomWImp(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2, double unlimitScale,
              bool& regen) {
  regen = false;
  if (!std::isfinite(unlimitScale) || !(unlimitScale > 0.0)) return false;
  const SavedMaps saved(view);
  bool refused = false;
  const uint32_t bits = TryZoom(view, p1, p2, refused);
  if (refused) {
    saved.Restore(view);
    return false;
  }
  if ((bits & KvViewData::kScaleTooFine) != 0u) {
    if (!view.ReCalcData(unlimitScale)) {
      saved.Restore(view);
      return false;
    }
    // The re-centred square is fine enough now: zoom once more for the exact window.
    TryZoom(view, p1, p2, refused);
    regen = true;
    return true;
  }
  regen = bits != 0u;
  return true;
}

bool OffsetLogicBase(KvViewData& view, double dx, double dy, uint32_t& flags) {
  flags = 0u;
  KvViewCamera* camera = view.GetCamera();
  if (camera == nullptr || !std::isfinite(dx) || !std::isfinite(dy)) return false;
  // Each axis alone: a move that shows anything outside the logic square is taken back.
  auto axis = [&](double x, double y, uint32_t heldBit) {
    if (x == 0.0 && y == 0.0) return true;
    const SavedMaps saved(view);
    if (!camera->Pan(x, y, &view)) return false;
    if (view.TestOutsideTheScope()) {
      saved.Restore(view);
      flags |= heldBit;
    }
    return true;
  };
  const SavedMaps before(view);
  // A picture moved right shows what lies further left: the view looks towards smaller x.
  if (!axis(dx, 0.0, dx > 0.0 ? kPanHeldPositiveX : kPanHeldNegativeX) ||
      !axis(0.0, dy, dy > 0.0 ? kPanHeldPositiveY : kPanHeldNegativeY)) {
    before.Restore(view);
    flags = 0u;
    return false;
  }
  return true;
}

bool SetViewSize(KvViewData& view, double width, double height, bool /*keepCentre*/) {
  return view.setViewSize(width, height);
}

bool ZoomW(KvViewData& view, double x1, double y1, double x2, double y2, const double* twist) {
  if (twist != nullptr) {
    const QyGePoint3d p1(x1, y1, 0.0), p2(x2, y2, 0.0);
    if (!Finite(p1) || !Finite(p2) || view.GetCamera() == nullptr) return false;
    bool recomputed = false;
    return view.ZoomW(p1, p2, *twist, recomputed);
  }
  QyGePoint3d low, high;
  WindowCorners(view, QyGePoint3d(x1, y1, 0.0), QyGePoint3d(x2, y2, 0.0), low, high);
  if (!Finite(low) || !Finite(high) || view.GetCamera() == nullptr) return false;
  bool recomputed = false;
  return view.ZoomW(low, high, recomputed);
}

bool ReCalcData(KvViewData& view, double /*unused1*/, double /*unused2*/, double margin,
                bool /*unused3*/) {
  return view.ReCalcData(margin);
}

void GetDocBound(const KvViewData& view, double& x1, double& y1, double& x2, double& y2) {
  QyGePoint3d low(0, 0, 0), high(0, 0, 0);
  view.GetViewDocBound(low, high);
  x1 = std::min(low.x, high.x);
  y1 = std::min(low.y, high.y);
  x2 = std::max(low.x, high.x);
  y2 = std::max(low.y, high.y);
  if (view.GetViewAng() == 0.0 || view.Is3dMode()) return;
  // The other diagonal of a turned view reaches beyond the box of the first.
  for (const QyGePoint2d& corner :
       {QyGePoint2d(view.GetVxlong(), 0.0), QyGePoint2d(0.0, view.GetVylong())}) {
    const QyGePoint2d d = view.VToD(corner);
    x1 = std::min(x1, d.x);
    y1 = std::min(y1, d.y);
    x2 = std::max(x2, d.x);
    y2 = std::max(y2, d.y);
  }
}

double VxToDx(const KvViewData& view, double x, double y) {
  return view.VToD(QyGePoint2d(x, view.GetVylong() - y)).x;
}

double VyToDy(const KvViewData& view, double x, double y) {
  return view.VToD(QyGePoint2d(x, view.GetVylong() - y)).y;
}

QyGeMatrix3d getVToDMatrix(const KvViewData& view) { return view.GetMatWToD(); }

}  // namespace KvViewDataServices
