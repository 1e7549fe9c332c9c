/*
 * Computes in two stages what an aerial view shows: CalcDrawingArea picks the area and the twist,
 * then CalcMapping fits that area into the client rectangle and builds the two opposite maps. The
 * order matters, since CalcMapping reads the stored area and twist. FollowView, hit tests and
 * drags then work on one marker rectangle kept in window pixels, and DraggedCentre turns its
 * centre back into a drawing point.
 */
#include "drawcore/commands/KvDsViewerMapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/core/KvNumeric.h"
#include "geometry/api/QyGeVector2d.h"

namespace {

// Counter-clockwise by the angle about the point.
QyGePoint2d Turned(const QyGePoint2d& p, double angle, const QyGePoint2d& about) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - about.x, dy = p.y - about.y;
  return QyGePoint2d(about.x + c * dx - s * dy, about.y + s * dx + c * dy);
}

}  // namespace

bool KvDsViewerMapping::CalcDrawingArea(const KvViewAidBounds& bounds, double twist,
                                        const Extents& extents) {
  // A twist that is not finite would spread through each turned corner and both maps, so it counts
  // as none.
  m_twist = std::isfinite(twist) ? twist : 0.0;
  const double t = m_twist;
  if (extents.found) {
    // The width sets the margin for the height too: extents of 300 by 60 get 10 on each side and
    // become 320 by 80.
    const double m = (extents.maxX - extents.minX) / 30.0;
    const double x1 = extents.minX - m, y1 = extents.minY - m;
    const double x2 = extents.maxX + m, y2 = extents.maxY + m;
    const QyGePoint2d centre((x1 + x2) / 2.0, (y1 + y2) / 2.0);
    // Turning the corners by -t makes the view's axes the box's axes, so plain minima and maxima
    // give its size. A 100 by 100 square at a twist of pi/4 needs a box of about 141.4 each way.
    double bx1 = HUGE_VAL, by1 = HUGE_VAL, bx2 = -HUGE_VAL, by2 = -HUGE_VAL;
    for (const QyGePoint2d& corner :
         {QyGePoint2d(x1, y1), QyGePoint2d(x2, y1), QyGePoint2d(x2, y2), QyGePoint2d(x1, y2)}) {
      const QyGePoint2d p = Turned(corner, -t, centre);
      bx1 = std::min(bx1, p.x);
      by1 = std::min(by1, p.y);
      bx2 = std::max(bx2, p.x);
      by2 = std::max(by2, p.y);
    }
    const double height = by2 - by1, width = bx2 - bx1;
    const QyGePoint2d a = Turned(QyGePoint2d(bx1, by1), t, centre);
    const QyGePoint2d b = Turned(QyGePoint2d(bx2, by2), t, centre);
    // The document bounds are not turned, so the box is turned back and its own extents are
    // compared with them. The 141.4 box above then spans 200 each way.
    double ox1 = HUGE_VAL, oy1 = HUGE_VAL, ox2 = -HUGE_VAL, oy2 = -HUGE_VAL;
    for (const QyGePoint2d& corner : {QyGePoint2d(bx1, by1), QyGePoint2d(bx2, by1),
                                      QyGePoint2d(bx2, by2), QyGePoint2d(bx1, by2)}) {
      const QyGePoint2d p = Turned(corner, t, centre);
      ox1 = std::min(ox1, p.x);
      oy1 = std::min(oy1, p.y);
      ox2 = std::max(ox2, p.x);
      oy2 = std::max(oy2, p.y);
    }
    const bool inside =
        ox1 > bounds.minX && oy1 > bounds.minY && ox2 < bounds.maxX && oy2 < bounds.maxY;
    if (inside && !KvT::IsZero(a.distanceTo(b), KvBase::kDblEpsilon) && width > 10.0 &&
        height > 10.0) {
      m_areaHeight = height;
      m_areaWidth = width;
      m_cornerA = a;
      m_cornerB = b;
      return true;
    }
  }
  // With this side the square's diagonal equals the bounds' width, so no twist makes it span more
  // than that width: bounds 200 wide give a side of about 141.4.
  const double s = (bounds.maxX - bounds.minX) / (2.0 * std::sin(std::numbers::pi / 4.0));
  const QyGePoint2d centre((bounds.minX + bounds.maxX) / 2.0, (bounds.minY + bounds.maxY) / 2.0);
  m_areaWidth = m_areaHeight = s;
  m_cornerA = Turned(QyGePoint2d(centre.x - s / 2.0, centre.y - s / 2.0), t, centre);
  m_cornerB = Turned(QyGePoint2d(centre.x + s / 2.0, centre.y + s / 2.0), t, centre);
  return false;
}

bool KvDsViewerMapping::CalcMapping(const RECT& client, const KvDsMainView& view) {
  // Set again only at the very end, so Hit answers false after any early return.
  m_valid = false;
  double l = 0.0, top = 0.0, r = 0.0, b = 0.0;
  if (!std::isfinite(m_areaWidth) || !std::isfinite(m_areaHeight) || m_areaWidth <= 0.0 ||
      m_areaHeight <= 0.0)
    return false;
  if (!KvT::CalcRectEncircle(client.left, client.top, client.right, client.bottom, m_areaWidth,
                             m_areaHeight, l, top, r, b))
    return false;
  // Uses whole pixel columns, though the picture's edges are kept with their fractions: edges 3.6
  // and 203.9 over an area 100 wide give 2. A picture within one pixel column gives 0 and is
  // refused next.
  const double scale = (std::trunc(r) - std::trunc(l)) / m_areaWidth;
  if (!(scale > 0.0) || !std::isfinite(scale)) return false;
  m_pictureLeft = l;
  m_pictureTop = top;
  m_pictureRight = r;
  m_pictureBottom = b;
  m_scale = scale;
  m_clientHeight = client.bottom - client.top;
  const QyGePoint2d k((m_cornerA.x + m_cornerB.x) / 2.0, (m_cornerA.y + m_cornerB.y) / 2.0);
  const QyGePoint2d q((l + r) / 2.0, m_clientHeight - (top + b) / 2.0);
  // Applied from the right: the area's middle moves to the origin, the twist is taken out, units
  // become pixels, and the result moves to the picture's middle. The map below undoes these steps
  // in reverse order, so the two must change together.
  m_toWindow = QyGeMatrix2d::translation(q.asVector()) * QyGeMatrix2d::scaling(scale) *
               QyGeMatrix2d::rotation(-m_twist) * QyGeMatrix2d::translation(-k.asVector());
  m_toDrawing = QyGeMatrix2d::translation(k.asVector()) * QyGeMatrix2d::rotation(m_twist) *
                QyGeMatrix2d::scaling(1.0 / scale) * QyGeMatrix2d::translation(-q.asVector());
  // Needs the new map, scale and client height, so it comes after all three are set.
  FollowView(view);
  const double halfW = m_rectWidth / 2.0, halfH = m_rectHeight / 2.0;
  if (m_rectCentreX - halfW < l || m_rectCentreX + halfW > r || m_rectCentreY - halfH < top ||
      m_rectCentreY + halfH > b)
    CentreRectangle(client);
  m_valid = true;
  return true;
}

void KvDsViewerMapping::FollowView(const KvDsMainView& view) {
  const QyGePoint2d p = QyGePoint2d(view.centre).transformBy(m_toWindow);
  m_rectCentreX = p.x;
  m_rectCentreY = m_clientHeight - p.y;
  // From the view's pixels to drawing units to window pixels: 800 pixels at 0.5 units each and a
  // scale of 0.25 give 100.
  m_rectWidth = view.widthPixels * view.unitsPerPixel * m_scale;
  m_rectHeight = view.heightPixels * view.unitsPerPixel * m_scale;
}

void KvDsViewerMapping::CentreRectangle(const RECT& client) {
  m_rectCentreX = (client.left + client.right) / 2.0;
  m_rectCentreY = (client.top + client.bottom) / 2.0;
  m_rectWidth = (client.right - client.left) / 8.0;
  m_rectHeight = (client.bottom - client.top) / 8.0;
}

QyGePoint2d KvDsViewerMapping::ToWindow(const QyGePoint2d& drawing) const {
  const QyGePoint2d p = QyGePoint2d(drawing).transformBy(m_toWindow);
  return QyGePoint2d(p.x, m_clientHeight - p.y);
}

QyGePoint2d KvDsViewerMapping::ToDrawing(double x, double y) const {
  // Flips y before the map, where ToWindow flips after it; in a client 100 high, window y 70 is 30
  // counted upward.
  return QyGePoint2d(x, m_clientHeight - y).transformBy(m_toDrawing);
}

bool KvDsViewerMapping::Hit(POINT point) const {
  if (!m_valid) return false;
  const double halfW = m_rectWidth / 2.0, halfH = m_rectHeight / 2.0;
  return point.x > m_rectCentreX - halfW && point.x < m_rectCentreX + halfW &&
         point.y > m_rectCentreY - halfH && point.y < m_rectCentreY + halfH;
}

void KvDsViewerMapping::BeginDrag(POINT point) {
  // Keeps the grip where the press was: centre 50.7 and press 45 store 5, so a mouse at 60 puts
  // the centre at 65.
  m_dragX = static_cast<int>(std::trunc(m_rectCentreX)) - point.x;
  m_dragY = static_cast<int>(std::trunc(m_rectCentreY)) - point.y;
}

void KvDsViewerMapping::DragTo(POINT point, const RECT& client) {
  const double width = client.right - client.left, height = client.bottom - client.top;
  // Only the centre is held, so up to half of the rectangle may hang over the client's edge.
  m_rectCentreX = std::clamp(static_cast<double>(point.x + m_dragX), 0.0, width);
  m_rectCentreY = std::clamp(static_cast<double>(point.y + m_dragY), 0.0, height);
}

QyGePoint2d KvDsViewerMapping::DraggedCentre() const {
  return ToDrawing(m_rectCentreX, m_rectCentreY);
}

void KvDsViewerMapping::Outline(POINT points[5]) const {
  // Halves are cut to whole pixels before use, which keeps the outline symmetric about its centre:
  // a width of 21 is drawn 20 across.
  const auto w2 = static_cast<LONG>(std::trunc(m_rectWidth / 2.0));
  const auto h2 = static_cast<LONG>(std::trunc(m_rectHeight / 2.0));
  const auto cx = static_cast<LONG>(std::trunc(m_rectCentreX));
  const auto cy = static_cast<LONG>(std::trunc(m_rectCentreY));
  points[0] = POINT{cx - w2, cy - h2};
  points[1] = POINT{cx + w2, cy - h2};
  points[2] = POINT{cx + w2, cy + h2};
  points[3] = POINT{cx - w2, cy + h2};
  points[4] = points[0];
}
