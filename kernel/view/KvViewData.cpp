/*
 * Keeps the chain of maps from document through logic to view space, with the inverse of each map
 * stored beside it, and converts points and lengths along it. Zooming goes to the active camera,
 * which computes new matrices and hands them back through TrySetDToL and TrySetLToW; the
 * document-to-logic map is set first, since the logic-to-view map is built on it. The twist and
 * the point size must agree with the matrices, so operations that can fail either compute in
 * locals first or save the old state and put it back.
 */
#include "kernel/view/KvViewData.h"

#include <algorithm>
#include <cmath>

#include "kernel/core/KvKernelPlatform.h"
#include "kernel/core/KvKernelFileFiler.h"
#include "kernel/view/KvViewCamera2d.h"
#include "kernel/view/KvViewCamera3d.h"
#include "kernel/view/KvViewMath.h"

using KvViewMath::FiniteInverse;
using KvViewMath::Scaling;
using KvViewMath::Translation;

namespace {

constexpr double kLogicSide = double(KvViewData::c_uiLlong);
// The logic square spans this many document units when a view data is made.
constexpr double kInitialDocumentSpan = 250000.0;
// Document units per view unit when a view data is made.
constexpr double kInitialDocumentPerView = 20.0;
// The view window's share of the logic square when the square is re-centred: 1/16.
constexpr double kDefaultMargin = 16.0;

// Taking the difference of two images cancels any translation, and under a uniform scaling with
// rotation the x direction stands for the rest. The result has no sign.
double LengthThrough(const QyGeMatrix3d& m, double length) {
  const QyGePoint3d a = m * QyGePoint3d(0.0, 0.0, 0.0);
  const QyGePoint3d b = m * QyGePoint3d(length, 0.0, 0.0);
  return a.distanceTo(b);
}

double LengthThrough(const QyGeMatrix3d& first, const QyGeMatrix3d& second, double length) {
  const QyGePoint3d a = second * (first * QyGePoint3d(0.0, 0.0, 0.0));
  const QyGePoint3d b = second * (first * QyGePoint3d(length, 0.0, 0.0));
  return a.distanceTo(b);
}

double WithSignOf(double value, double sign) { return sign < 0.0 ? -value : value; }

// The box around the images of the view's four corners.
void CornerBox(const QyGeMatrix3d& m, double width, double height, QyGePoint3d& low,
               QyGePoint3d& high) {
  const QyGePoint3d corners[4] = {m * QyGePoint3d(0.0, 0.0, 0.0), m * QyGePoint3d(width, 0.0, 0.0),
                                  m * QyGePoint3d(width, height, 0.0),
                                  m * QyGePoint3d(0.0, height, 0.0)};
  low = corners[0];
  high = corners[0];
  for (const QyGePoint3d& p : corners) {
    low.x = std::min(low.x, p.x);
    low.y = std::min(low.y, p.y);
    high.x = std::max(high.x, p.x);
    high.y = std::max(high.y, p.y);
  }
}

// The window of the size around the centre, as two opposite corners turned by the twist.
void TurnedWindow(const QyGePoint3d& centre, double width, double height, double twist,
                  QyGePoint3d& p1, QyGePoint3d& p2) {
  double dx = width * 0.5;
  double dy = height * 0.5;
  if (twist != 0.0) {
    const double c = std::cos(twist);
    const double s = std::sin(twist);
    const double x = dx * c - dy * s;
    // dx must still be the unturned value here, which is why the new x waits in a local. For a 100
    // by 50 window and a quarter turn, the half diagonal (50, 25) becomes (-25, 50).
    dy = dx * s + dy * c;
    dx = x;
  }
  p1 = QyGePoint3d(centre.x - dx, centre.y - dy, 0.0);
  p2 = QyGePoint3d(centre.x + dx, centre.y + dy, 0.0);
}

}  // namespace

KvViewData::KvViewData(void* displayHandle, bool use3d, double width, double height,
                       KvViewCamera2d* camera2d, KvViewCamera3d* camera3d)
    : m_displayHandle(displayHandle),
      m_camera(nullptr),
      m_camera3d(camera3d),
      m_camera2d(camera2d),
      m_ownsCamera2d(false),
      m_ownsCamera3d(false),
      m_pointSize(0.0),
      m_arcDisplayDensityParam(1.0) {
  // A camera passed in stays the caller's; one made here is marked as owned and deleted by the
  // destructor.
  if (m_camera2d == nullptr) {
    m_camera2d = new KvViewCamera2d();
    m_ownsCamera2d = true;
  }
  m_camera2d->Init(width, height);
  if (m_camera3d == nullptr) {
    m_camera3d = new KvViewCamera3d();
    m_ownsCamera3d = true;
  }
  m_camera =
      use3d ? static_cast<KvViewCamera*>(m_camera3d) : static_cast<KvViewCamera*>(m_camera2d);

  m_dToL = KvViewMath::DocumentToLogic(kLogicSide, kLogicSide / kInitialDocumentSpan,
                                       QyGePoint3d::kOrigin);
  m_lToD = m_dToL.inverse();

  const double halfWidth = width * 0.5 * kInitialDocumentPerView;
  const double halfHeight = height * 0.5 * kInitialDocumentPerView;
  bool recomputed = false;
  ZoomW(QyGePoint3d(-halfWidth, -halfHeight, 0.0), QyGePoint3d(halfWidth, halfHeight, 0.0),
        recomputed);
  // A refused zoom, as from the 3D camera, sets no point size, so it is computed here in either
  // case.
  recalculatePointSize();
}

KvViewData::~KvViewData() {
  if (m_ownsCamera2d) delete m_camera2d;
  if (m_ownsCamera3d) delete m_camera3d;
}

void KvViewData::copyTo(KvViewData* other) const {
  if (other == nullptr || other == this) return;
  // Maps and twist are copied; the cameras, and with them the view size, stay the target's own, so
  // a target of another size shows another extent at the same scale.
  other->m_lToW = m_lToW;
  other->m_wToL = m_wToL;
  other->m_lToD = m_lToD;
  other->m_dToL = m_dToL;
  other->m_viewAng = m_viewAng;
  other->recalculatePointSize();
}

bool KvViewData::Is3dMode() const {
  return m_camera == static_cast<const KvViewCamera*>(m_camera3d);
}

double KvViewData::GetVxlong() const { return m_camera->GetViewSX(); }

double KvViewData::GetVylong() const { return m_camera->GetViewSY(); }

QyGePoint3d KvViewData::DToL(const QyGePoint3d& p) const { return m_dToL * p; }

QyGePoint2d KvViewData::DToL(const QyGePoint2d& p) const { return DToL(p.x, p.y); }

QyGePoint2d KvViewData::DToL(double x, double y) const {
  const QyGePoint3d l = m_dToL * QyGePoint3d(x, y, 0.0);
  return QyGePoint2d(l.x, l.y);
}

QyGePoint3d KvViewData::LToD(const QyGePoint3d& p) const { return m_lToD * p; }

QyGePoint2d KvViewData::LToD(const QyGePoint2d& p) const {
  const QyGePoint3d d = m_lToD * QyGePoint3d(p.x, p.y, 0.0);
  return QyGePoint2d(d.x, d.y);
}

QyGePoint3d KvViewData::VToL(const QyGePoint3d& p) const {
  // In 3D mode view points pass through unchanged here and in VToD and DToV; DToL and LToD apply
  // their matrix in both modes.
  if (Is3dMode()) return p;
  return m_wToL * p;
}

QyGePoint3d KvViewData::VToD(const QyGePoint3d& p) const {
  if (Is3dMode()) return p;
  return m_lToD * (m_wToL * p);
}

QyGePoint2d KvViewData::VToD(const QyGePoint2d& p) const {
  const QyGePoint3d d = VToD(QyGePoint3d(p.x, p.y, 0.0));
  return QyGePoint2d(d.x, d.y);
}

QyGePoint3d KvViewData::DToV(const QyGePoint3d& p) const {
  if (Is3dMode()) return p;
  return m_lToW * (m_dToL * p);
}

QyGePoint2d KvViewData::DToV(const QyGePoint2d& p) const {
  const QyGePoint3d v = DToV(QyGePoint3d(p.x, p.y, 0.0));
  return QyGePoint2d(v.x, v.y);
}

double KvViewData::DlongToLlong(const double& length) const {
  return WithSignOf(LengthThrough(m_dToL, length), length);
}

double KvViewData::DlongToVlong(const double& length) const {
  return WithSignOf(LengthThrough(m_dToL, m_lToW, length), length);
}

double KvViewData::VlongToDlong(const double& length) const {
  // Unlike DlongToLlong and DlongToVlong, this and the conversions below return a magnitude: -5
  // and 5 give the same result.
  return LengthThrough(m_wToL, m_lToD, length);
}

double KvViewData::LlongToVlong(const double& length) const {
  return LengthThrough(m_lToW, length);
}

double KvViewData::VlongToLlong(const double& length) const {
  return LengthThrough(m_wToL, length);
}

double KvViewData::LlongToDlong(const double& length) const {
  return LengthThrough(m_lToD, length);
}

QyGeMatrix3d KvViewData::GetMatWToD() const { return m_lToD * m_wToL; }

void KvViewData::SetDToL(const QyGeMatrix3d& m) {
  m_dToL = m;
  m_lToD = m.inverse();
}

void KvViewData::SetLToW(const QyGeMatrix3d& m) {
  m_lToW = m;
  m_wToL = m.inverse();
  recalculatePointSize();
}

// The point size is left alone, which lets a camera put the old map back after a refused zoom with
// the point size still matching. On success, a new logic-to-view map or recalculatePointSize has
// to follow.
bool KvViewData::TrySetDToL(const QyGeMatrix3d& m) {
  QyGeMatrix3d inverse;
  if (!FiniteInverse(m, inverse)) return false;
  m_dToL = m;
  m_lToD = inverse;
  return true;
}

bool KvViewData::TrySetLToW(const QyGeMatrix3d& m) {
  QyGeMatrix3d inverse;
  if (!FiniteInverse(m, inverse)) return false;
  m_lToW = m;
  m_wToL = inverse;
  recalculatePointSize();
  return true;
}

bool KvViewData::ZoomW(QyGePoint3d p1, QyGePoint3d p2, bool& recomputed) {
  return m_camera->ZoomW(p1, p2, this, recomputed);
}

bool KvViewData::ZoomW(QyGePoint3d p1, QyGePoint3d p2, double twist, bool& recomputed) {
  recomputed = false;
  if (!std::isfinite(twist)) return false;
  const double oldTwist = m_viewAng;
  // The camera reads the twist through GetViewAng during the zoom, so it has to be in place before
  // the call and is put back on refusal.
  m_viewAng = twist;
  if (m_camera->ZoomW(p1, p2, this, recomputed)) return true;
  m_viewAng = oldTwist;
  return false;
}

bool KvViewData::SetViewAng(double twist) {
  if (!std::isfinite(twist)) return false;
  if (twist == m_viewAng) return true;
  // The logic-to-view map ends in the scaling about the view's centre; turning there keeps the
  // centre and the scale.
  const QyGePoint3d centre(GetVxlong() * 0.5, GetVylong() * 0.5, 0.0);
  // The current map already turns by -m_viewAng, so only the difference is added: going from 30 to
  // 90 degrees turns by -60, and -30 - 60 gives the required -90.
  const QyGeMatrix3d turn = Translation(centre.x, centre.y) *
                            KvViewMath::Rotation(m_viewAng - twist) *
                            Translation(-centre.x, -centre.y);
  if (!TrySetLToW(turn * m_lToW)) return false;
  m_viewAng = twist;
  return true;
}

void KvViewData::GetViewDocBound(QyGePoint3d& minPoint, QyGePoint3d& maxPoint) const {
  m_camera->GetViewDocBound(minPoint, maxPoint, this);
}

bool KvViewData::setViewSize(double width, double height) {
  bool recomputed = false;
  return setViewSize(width, height, true, recomputed);
}

bool KvViewData::setViewSize(double width, double height, bool force, bool& recomputed) {
  recomputed = false;
  if (!std::isfinite(width) || !std::isfinite(height) || width <= 0.0 || height <= 0.0)
    return false;
  QyGePoint3d center(GetVxlong() * 0.5, GetVylong() * 0.5, 0.0);
  if (!Is3dMode()) center = m_lToD * (m_wToL * center);
  // Centre and document size are measured with the old maps before Init changes the camera. At 20
  // document units per view unit, a new width of 1000 asks for a window 20000 wide, so the scale
  // stays.
  const double docWidth = VlongToDlong(width);
  const double docHeight = VlongToDlong(height);

  const double oldWidth = GetVxlong();
  const double oldHeight = GetVylong();
  const QyGeMatrix3d oldDToL = m_dToL, oldLToD = m_lToD, oldLToW = m_lToW, oldWToL = m_wToL;
  const double oldPointSize = m_pointSize;
  m_camera->Init(width, height);
  QyGePoint3d p1, p2;
  TurnedWindow(center, docWidth, docHeight, m_viewAng, p1, p2);
  bool moved = false;
  // The 3D camera refuses zooms, yet its new size is kept. Without force, a zoom that moved the
  // logic square is undone and reported as false, with recomputed still false.
  if (m_camera->ZoomW(p1, p2, this, moved) || Is3dMode()) {
    if (!moved || force) {
      recomputed = moved;
      return true;
    }
    m_dToL = oldDToL, m_lToD = oldLToD, m_lToW = oldLToW, m_wToL = oldWToL;
    m_pointSize = oldPointSize;
  }
  m_camera->Init(oldWidth, oldHeight);
  return false;
}

bool KvViewData::ReCalcData(double margin) {
  QyGePoint3d p0(0.0, 0.0, 0.0);
  QyGePoint3d p1(GetVxlong(), GetVylong(), 0.0);
  if (!Is3dMode()) {
    p0 = m_lToD * (m_wToL * p0);
    p1 = m_lToD * (m_wToL * p1);
  }
  const QyGePoint3d center = p0 + (p1 - p0) * 0.5;
  double extent = std::max(std::fabs(p1.x - p0.x), std::fabs(p1.y - p0.y));
  if (m_viewAng != 0.0 && !Is3dMode()) {
    // The other diagonal of a turned window may reach further.
    QyGePoint3d low, high;
    CornerBox(GetMatWToD(), GetVxlong(), GetVylong(), low, high);
    extent = std::max(high.x - low.x, high.y - low.y);
  }
  if (margin < 0.0) margin = kDefaultMargin;
  // A visible extent of 16000 with margin 16 makes the logic square span 256000 document units. A
  // margin of zero gives an infinite scale and is refused.
  const double scale = kLogicSide / (extent * margin);
  if (!std::isfinite(scale) || scale <= 0.0) return false;

  const QyGeMatrix3d oldDToL = m_dToL, oldLToD = m_lToD, oldLToW = m_lToW, oldWToL = m_wToL;
  const double oldPointSize = m_pointSize;
  // Until the zoom below rebuilds the logic-to-view map for the same window, the two maps do not
  // fit together, so outside 3D mode a refused zoom restores both.
  if (!TrySetDToL(KvViewMath::DocumentToLogic(kLogicSide, scale, center))) return false;
  bool recomputed = false;
  if (!m_camera->ZoomW(p0, p1, this, recomputed) && !Is3dMode()) {
    m_dToL = oldDToL, m_lToD = oldLToD, m_lToW = oldLToW, m_wToL = oldWToL;
    m_pointSize = oldPointSize;
    return false;
  }
  // Needed in 3D mode, where no logic-to-view map was set and nothing else refreshed the point
  // size.
  recalculatePointSize();
  return true;
}

bool KvViewData::CorrectMax() {
  const double width = GetVxlong();
  const double height = GetVylong();
  if (!(width > 0.0) || !(height > 0.0)) return false;
  const QyGePoint3d viewMin(0.0, 0.0, 0.0);
  const QyGePoint3d viewMax(width, height, 0.0);

  // Works on copies; the members change only at the end, so a false return leaves the view as it
  // was.
  QyGeMatrix3d lToW = m_lToW;
  QyGeMatrix3d wToL = m_wToL;
  const bool twisted = m_viewAng != 0.0;
  QyGePoint3d a = wToL * viewMin;
  QyGePoint3d b = wToL * viewMax;
  if (twisted) CornerBox(wToL, width, height, a, b);
  const double ex = std::fabs(b.x - a.x);
  const double ey = std::fabs(b.y - a.y);
  const double g = std::max(ex, ey);
  if (!(ex > 0.0)) return false;
  // Logic units per view unit; across a turned view the box says nothing of it.
  const double perView = twisted ? LengthThrough(wToL, 1.0) : ex / width;

  double factor = 0.0;
  if (g > kLogicSide)
    factor = g / kLogicSide;
  else if (perView < 1.0)
    factor = perView;
  // A view showing twice the logic side gets factor 2 and is enlarged until it spans the side
  // once; at 0.5 logic units per view unit the factor 0.5 shrinks the image until the ratio is 1.
  if (factor != 0.0) {
    lToW = Scaling(factor, QyGePoint3d(width * 0.5, height * 0.5, 0.0)) * lToW;
    if (!FiniteInverse(lToW, wToL)) return false;
  }

  a = wToL * viewMin;
  b = wToL * viewMax;
  if (twisted) CornerBox(wToL, width, height, a, b);
  const auto shift = [](double low, double high) {
    const double lower = std::min(low, high);
    const double upper = std::max(low, high);
    // A lower edge at -30 moves by 30; an upper edge 20 past the side moves by -20. The lower edge
    // is looked at first and decides when both stick out.
    if (lower < 0.0) return std::fabs(lower);
    if (upper > kLogicSide) return kLogicSide - upper;
    return 0.0;
  };
  const double tx = shift(a.x, b.x);
  const double ty = shift(a.y, b.y);
  if (!KvT::IsZero(tx, KvBase::kDblEpsilon) || !KvT::IsZero(ty, KvBase::kDblEpsilon)) {
    // The shift is in logic units, so it is applied to the view-to-logic map and the forward map
    // is derived from that.
    wToL = Translation(tx, ty) * wToL;
    if (!FiniteInverse(wToL, lToW)) return false;
  }
  m_lToW = lToW;
  m_wToL = wToL;
  recalculatePointSize();
  return true;
}

bool KvViewData::TestOutsideTheScope() const {
  QyGePoint3d a = m_wToL * QyGePoint3d(0.0, 0.0, 0.0);
  QyGePoint3d b = m_wToL * QyGePoint3d(double(float(GetVxlong())), double(float(GetVylong())), 0.0);
  // CornerBox may overwrite a with the corner of a box; the length of a view unit below needs the
  // image of the view point (0, 0) itself.
  const QyGePoint3d origin = a;
  if (m_viewAng != 0.0)
    CornerBox(m_wToL, double(float(GetVxlong())), double(float(GetVylong())), a, b);
  if (a.x < 0.0 || b.x > kLogicSide || a.y < 0.0 || b.y > kLogicSide) return true;
  const QyGePoint3d unit = m_wToL * QyGePoint3d(1.0, 0.0, 0.0);
  return origin.distanceTo(unit) < c_dMinLLenForOnView;
}

void KvViewData::recalculatePointSize() { m_pointSize = LengthThrough(m_wToL, m_lToD, 1.0); }

bool KvViewData::dwgOutFields(KvKernelFileFiler* filer) const {
  if (filer == nullptr) return false;
  // dwgInFields reads these three in the same order. The inverses and the twist are not written,
  // because reading derives them from the two matrices.
  return filer->writeInt8(1) && filer->writeMatrix3d(m_lToW) && filer->writeMatrix3d(m_lToD);
}

bool KvViewData::dwgInFields(KvKernelFileFiler* filer) {
  signed char version = 0;
  QyGeMatrix3d lToW;
  QyGeMatrix3d lToD;
  if (filer == nullptr || !filer->readInt8(&version) || !filer->readMatrix3d(&lToW) ||
      !filer->readMatrix3d(&lToD))
    return false;
  QyGeMatrix3d wToL;
  QyGeMatrix3d dToL;
  // Both matrices are read and inverted before a member changes, so a short or singular record
  // leaves the view untouched.
  if (!FiniteInverse(lToW, wToL) || !FiniteInverse(lToD, dToL)) return false;
  m_lToW = lToW;
  m_wToL = wToL;
  m_lToD = lToD;
  m_dToL = dToL;
  // The logic-to-view map turns by minus the twist; the document only scales and moves. An
  // untwisted record has an exact zero there and stays untwisted.
  m_viewAng = lToW.entry[1][0] == 0.0 ? 0.0 : std::atan2(-lToW.entry[1][0], lToW.entry[0][0]);
  recalculatePointSize();
  return true;
}
