/*
 * Draws the paper sheet behind a paper-space layout and passes the drawing of a layout's custom
 * background on to its database. PlacePaper turns plot settings into a Placement, a plain value
 * that has no effect until setPlacement stores it. worldDraw and getGeomExtents work from that
 * stored value and never look at the plot settings, so a changed paper size, rotation or scale
 * shows only after the sheet is placed again. The custom background holds just a layout id and
 * draws nothing itself.
 */
#include "cadapi/layout/QyDbLayoutBackground.h"

#include <algorithm>
#include <vector>

#include "base/core/KvNumeric.h"
#include "cadapi/database/QyDbDatabase.h"
#include "cadapi/database/QyDbPlotSettings.h"
#include "cadapi/runtime/KvRxGlobal.h"
#include "cadapi/runtime/QyCmColor.h"
#include "cadapi/runtime/QyDbExtents.h"
#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "geometry/api/QyGeMatrix3d.h"

using Qycore::ErrorStatus;

namespace {
QyRxObject* NewLayoutBackground() { return new QyDbLayoutBackground(); }
// Objects made through the class factory start with a null layout id, the constructor's default.
QyRxObject* NewCustomBackground() { return new QyDbCustomBackground(); }
}  // namespace

QYRX_DEFINE_MEMBERS(QyDbLayoutBackground, QyDbEntity, &NewLayoutBackground)
QYRX_DEFINE_MEMBERS(QyDbCustomBackground, QyDbEntity, &NewCustomBackground)

QyDbLayoutBackground::QyDbLayoutBackground() = default;

QyDbLayoutBackground::Placement QyDbLayoutBackground::PlacePaper(
    const QyDbPlotSettingsImp& settings, const QyGePoint3d& target) {
  const double w = settings.m_paperWidth;
  const double h = settings.m_paperHeight;
  // The four margins run counter-clockwise from the left edge, so a quarter turn moves each one on
  // to the next side.
  const double m0 = settings.m_marginLeft;
  const double m1 = settings.m_marginBottom;
  const double m2 = settings.m_marginRight;
  const double m3 = settings.m_marginTop;
  // The sheet and its printable corners as the paper lies after the quarter turns.
  QyGePoint3d size(w, h, 0), low(m0, m1, 0), high(w - m2, h - m3, 0);
  // Case 1 is a counter-clockwise quarter turn: the left margin ends up at the bottom and the top
  // margin at the left. A 297 by 210 sheet with margins left 10, bottom 20, right 30 and top 40
  // becomes 210 by 297, with low (40, 10) and high (190, 267). Other values leave the sheet
  // unturned.
  switch (settings.m_rotation) {
    case 1:
      size = QyGePoint3d(h, w, 0);
      low = QyGePoint3d(m3, m0, 0);
      high = QyGePoint3d(h - m1, w - m2, 0);
      break;
    case 2:
      low = QyGePoint3d(m2, m3, 0);
      high = QyGePoint3d(w - m0, h - m1, 0);
      break;
    case 3:
      size = QyGePoint3d(h, w, 0);
      low = QyGePoint3d(m1, m2, 0);
      high = QyGePoint3d(h - m3, w - m0, 0);
      break;
    default:
      break;
  }
  double s = settings.m_customScaleDenominator;
  if (settings.m_useStandardScale) {
    const double v = settings.m_stdScale;
    // The factor takes paper lengths to drawing units, hence the inverse: a standard scale of 0.5
    // gives 2, and a 297 wide sheet covers 594 units.
    s = KvT::IsZero(v, 1e-5) ? v : 1.0 / v;
  }
  // A zero standard scale arrives here uninverted and, like a negative or tiny factor, becomes
  // 1.0. The matrix below thus never collapses or mirrors the sheet.
  if (s < 1e-6) s = 1.0;
  if (settings.m_paperUnits == 0) s *= 0.03937007874015748;

  // Applied from right to left: the printable corner goes to the origin, is scaled there, then
  // moves to the target. With margins 10 and 5, factor 2 and target (0, 0), the sheet's origin
  // lands at (-20, -10).
  const QyGeMatrix3d m = QyGeMatrix3d::translation(target.asVector()) * QyGeMatrix3d::scaling(s) *
                         QyGeMatrix3d::translation(-low.asVector());
  const QyGePoint3d p0 = m * QyGePoint3d(0, 0, 0);
  const QyGePoint3d p1 = m * size;
  const QyGePoint3d c0 = m * low;
  const QyGePoint3d c1 = m * high;
  const QyGePoint3d a(std::min(p0.x, p1.x), std::min(p0.y, p1.y), 0);
  const QyGePoint3d b(std::max(p0.x, p1.x), std::max(p0.y, p1.y), 0);
  const QyGePoint3d c(std::min(c0.x, c1.x), std::min(c0.y, c1.y), 0);
  const QyGePoint3d d(std::max(c0.x, c1.x), std::max(c0.y, c1.y), 0);
  Placement placed;
  placed.origin = a;
  placed.width = b.x - a.x;
  placed.height = b.y - a.y;
  // Margins are measured after the transform, so they carry the same scale and turn as the sheet.
  placed.leftMargin = c.x - a.x;
  placed.rightMargin = b.x - d.x;
  placed.topMargin = b.y - d.y;
  placed.bottomMargin = c.y - a.y;
  return placed;
}

bool QyDbLayoutBackground::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  auto* geometry = dynamic_cast<QyGiWorldGeometryImp*>(&worldDraw->geometry());
  if (geometry == nullptr) return true;
  const Placement& p = m_placement;
  const double x0 = p.origin.x, y0 = p.origin.y, w = p.width, h = p.height;
  QyGiSubEntityTraits& traits = worldDraw->subEntityTraits();

  QyCmColor paper;
  paper.setRGB(static_cast<uint8_t>(m_paperColor & 0xFF),
               static_cast<uint8_t>((m_paperColor >> 8) & 0xFF),
               static_cast<uint8_t>((m_paperColor >> 16) & 0xFF));
  traits.setTrueColor(paper);
  geometry->Solid(QyGePoint2d(x0, y0), QyGePoint2d(x0 + w, y0), QyGePoint2d(x0 + w, y0 + h),
                  QyGePoint2d(x0, y0 + h));

  // The shadow follows the longer side: for 297 by 210 it is about 1.69 wide and starts about 3.56
  // in from the sheet's corners.
  const double m = 0.0057 * std::max(w, h);
  const double t = 2.1 * m;
  QyCmColor black;
  black.setColor(0);
  traits.setTrueColor(black);
  // The shadow below and right of the sheet.
  geometry->Solid(QyGePoint2d(x0 + t, y0 - m), QyGePoint2d(x0 + w + m, y0 - m),
                  QyGePoint2d(x0 + w + m, y0), QyGePoint2d(x0 + t, y0));
  geometry->Solid(QyGePoint2d(x0 + w, y0 - m), QyGePoint2d(x0 + w + m, y0 - m),
                  QyGePoint2d(x0 + w + m, y0 + h - t), QyGePoint2d(x0 + w, y0 + h - t));

  const std::vector<QyGePoint2d> outline = {QyGePoint2d(x0, y0), QyGePoint2d(x0 + w, y0),
                                            QyGePoint2d(x0 + w, y0 + h), QyGePoint2d(x0, y0 + h),
                                            QyGePoint2d(x0, y0)};
  // No trait is set after the shadow, so the outline and the dashed rectangle are drawn in its
  // black too.
  geometry->lines(outline, nullptr);
  const double l = x0 + p.leftMargin, r = x0 + w - p.rightMargin;
  const double b = y0 + p.bottomMargin, top = y0 + h - p.topMargin;
  const std::vector<QyGePoint2d> printable = {QyGePoint2d(l, b), QyGePoint2d(r, b),
                                              QyGePoint2d(r, top), QyGePoint2d(l, top),
                                              QyGePoint2d(l, b)};
  const std::vector<double> dashes = {t, -t};
  geometry->lines(printable, &dashes);
  return true;
}

ErrorStatus QyDbLayoutBackground::getGeomExtents(QyDbExtents& extents) const {
  assertReadEnabled();
  const Placement& p = m_placement;
  // The extra tenth takes in the shadow, which lies outside the sheet, for sides up to a ratio of
  // about 17 to 1.
  const double xa = p.origin.x - 0.1 * p.width, xb = p.origin.x + 1.1 * p.width;
  const double ya = p.origin.y - 0.1 * p.height, yb = p.origin.y + 1.1 * p.height;
  extents.set(QyGePoint3d(std::min(xa, xb), std::min(ya, yb), 0),
              QyGePoint3d(std::max(xa, xb), std::max(ya, yb), 0));
  return Qycore::eOk;
}

void QyDbCustomBackground::Register(LPCTSTR dxfName, short classNumber, LPCTSTR appName) {
  // The first registration wins; a later call returns here and its arguments are ignored.
  if (gpDesc != nullptr) return;
  gpDesc = Kv::innerNewQyRxClass(CString(_T("QyDbCustomBackground")), CString(_T("QyDbEntity")),
                                 &NewCustomBackground, dxfName, false, classNumber, appName);
}

QyDbCustomBackground::QyDbCustomBackground(const QyDbObjectId& layoutId) : m_layoutId(layoutId) {}

bool QyDbCustomBackground::worldDraw(QyGiWorldDraw* worldDraw) {
  assertReadEnabled();
  // Without a database there is nobody to ask, and the entity still counts as drawn.
  if (QyDbDatabase* db = database()) db->imp()->FireWordDrawBackGround(worldDraw, m_layoutId);
  return true;
}
