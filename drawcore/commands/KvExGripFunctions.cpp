/*
 * Places, draws and hit-tests the handles of a frame that may be turned. BuildExGripHandles turns
 * the frame upright about P0, places the handles there and turns each back, giving it a frame
 * point in drawing units and an offset in pixels. Drawing and hit-testing both pass these through
 * ToDisplayPoint, which scales the offset by the view's pixel size, so a handle keeps its distance
 * on screen at any zoom. ExGripFramePointOf undoes that shift for a dragged cursor.
 */
#include "drawcore/commands/KvExGripFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/core/KvNumeric.h"
#include "cadapi/editor/KvOsmodeObject.h"
#include "drawcore/commands/KvExGripObject.h"
#include "drawcore/commands/KvGripFunctions.h"
#include "drawcore/core/KvDrawData.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "kernel/desktop/KvKernelSettings.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/AtlTypes.h"
#include "platform/ui/CDC.h"

namespace {
constexpr double kFrameTolerance = 1e-7;
constexpr double kPi = std::numbers::pi;
constexpr COLORREF kOutline = RGB(91, 91, 91);

// The kernel's grip size, whatever mode the control is in.
int KernelGripSize(void* displayHandle) {
  // With a display the size comes from that display's view, otherwise from the general setting.
  return displayHandle != nullptr ? KvDisplay::GripRectWdith(KvDisplay::TraitsView(displayHandle))
                                  : Kv::GripRectWdith();
}

double PolarAngle(double x, double y) {
  const double a = std::atan2(y, x);
  // atan2 gives negative angles below the x axis; a full turn is added, so straight down is 270
  // degrees and not -90.
  return a < 0.0 ? a + 2.0 * kPi : a;
}

// The point turned by `angle` about `origin`, in the plane.
QyGePoint2d Turned(const QyGePoint2d& p, const QyGePoint3d& origin, double angle) {
  const double dx = p.x - origin.x;
  const double dy = p.y - origin.y;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return QyGePoint2d(origin.x + dx * c - dy * s, origin.y + dx * s + dy * c);
}

double BottomEdgeAngle(const ExGripCorners& corners) {
  // The direction from P0 to P3, which is 0 for an upright frame.
  return std::atan2(corners[3].y - corners[0].y, corners[3].x - corners[0].x);
}

QyGeVector3d Towards(const QyGePoint2d& from, const QyGePoint2d& to, double length) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double n = std::sqrt(dx * dx + dy * dy);
  // Coinciding points have no direction; the zero vector avoids a division by zero.
  if (n == 0.0) return QyGeVector3d(0.0, 0.0, 0.0);
  return QyGeVector3d(dx / n * length, dy / n * length, 0.0);
}

POINT PixelOf(const KvViewData& view, const QyGePoint3d& point) {
  const QyGePoint3d v = KvTempObjects::DrawingToClient(view, point);
  // The pixel the display draws the point on: the nearest whole view coordinate.
  return POINT{static_cast<LONG>(std::floor(v.x + 0.5)), static_cast<LONG>(std::floor(v.y + 0.5))};
}

void IncludeInRect(RECT& box, const POINT& p) {
  // The box only grows, so it must hold a real rectangle before the first call.
  box.left = std::min(box.left, p.x);
  box.top = std::min(box.top, p.y);
  box.right = std::max(box.right, p.x);
  box.bottom = std::max(box.bottom, p.y);
}

// The corner triangle around the pixel, its apex turned towards the drawing angle.
void DrawCornerTriangle(CDC* dc, const POINT& at, int gripSize, double angle, uint32_t colour) {
  // Half the base width, from the grip size halved and cut to a whole number. For size 10 this is
  // 5 * 2.2 * 0.5 = 5.5, which makes s about 6.35, the apex 7.6 pixels above the centre and the
  // base 3.2 below it. Size 11 gives the same triangle.
  const double d = static_cast<int>(gripSize * 0.5) * 2.2 * 0.5;
  const double s = d / std::sin(kPi / 3.0);
  const double corners[3][2] = {{0.0, -1.2 * s}, {d, s * 0.5}, {-d, s * 0.5}};
  // The apex points up (pixel y grows downwards), that is at 90 degrees in the drawing.
  const double turn = angle - kPi / 2.0;
  const double c = std::cos(turn);
  const double sn = std::sin(turn);
  POINT points[4];
  for (int i = 0; i < 3; ++i) {
    const double x = corners[i][0];
    const double y = corners[i][1];
    // The sine signs are those for a y axis that grows downwards, so a positive turn looks
    // counterclockwise on screen. At angle 0 the turn is -90 degrees and the apex moves from
    // straight up to the right.
    points[i] = POINT{at.x + static_cast<LONG>(std::lround(x * c + y * sn)),
                      at.y + static_cast<LONG>(std::lround(-x * sn + y * c))};
  }
  points[3] = points[0];
  CBrush fill(colour);
  // The fill is drawn without a border, as the grey outline follows in a pen of its own.
  CPen none(PS_NULL, 0, colour);
  CBrush* previousBrush = dc->SelectObject(&fill);
  CPen* previousPen = dc->SelectObject(&none);
  dc->Polygon(points, 3);
  CPen outline(PS_SOLID, 1, 0x5B5B5B);
  dc->SelectObject(&outline);
  dc->MoveTo(points[0].x, points[0].y);
  // The fourth point repeats the first and closes the outline; Polygon closes itself and so gets
  // only three.
  for (int i = 1; i < 4; ++i) dc->LineTo(points[i].x, points[i].y);
  // The device context gets its own pen and brush back before the local ones are destroyed, since
  // GDI objects must not be deleted while selected.
  dc->SelectObject(previousPen);
  dc->SelectObject(previousBrush);
}

// Both ends are excluded, which is why the callers' ranges overlap slightly.
bool InRange(double g, double low, double high) { return g > low && g < high; }
}  // namespace

bool IsExGripKindEnabled(int kind) {
  const std::set<int>& kinds = KvDrawData::Get().exGripKinds;
  return kinds.empty() || kinds.count(kind) != 0;
}

double ExGripOffsetLength(void* displayHandle) {
  const double size = KernelGripSize(displayHandle);
  return KvDrawData::Get().corelDrawMode ? size : size * 1.5;
}

// The vectors point into the frame; ToDisplayPoint subtracts them, so the handles show outside it.
QyGeVector3d GetExGripHandleOffset(int kind, const QyGePoint2d& lower, const QyGePoint2d& upper,
                                   double angle, double length) {
  const QyGePoint2d topLeft(lower.x, upper.y);
  const QyGePoint2d bottomRight(upper.x, lower.y);
  // The angle of the diagonal. Its sine and cosine give the side handles the same outward distance
  // as the corner handles beside them, so they line up.
  const double theta = PolarAngle(upper.x - lower.x, upper.y - lower.y);
  QyGeVector3d v(0.0, 0.0, 0.0);
  // A rotation handle sits on the same diagonal as its corner handle, three times as far out.
  const double factor = ExGripHandle{0.0, 0.0, kind, {}}.IsRotation() ? 3.0 : 1.0;
  // For a frame 40 wide and 30 high with length 10, the bottom left corner gets (8, 6), its
  // rotation handle (24, 18), the bottom side (0, 6) and the left side (8, 0), before the turn by
  // the angle.
  switch (kind) {
    case ExGripHandle::kBottomLeft:
    case ExGripHandle::kRotateBottomLeft:
      v = Towards(lower, upper, length * factor);
      break;
    case ExGripHandle::kTopLeft:
    case ExGripHandle::kRotateTopLeft:
      v = Towards(topLeft, bottomRight, length * factor);
      break;
    case ExGripHandle::kTopRight:
    case ExGripHandle::kRotateTopRight:
      v = Towards(upper, lower, length * factor);
      break;
    case ExGripHandle::kBottomRight:
    case ExGripHandle::kRotateBottomRight:
      v = Towards(bottomRight, topLeft, length * factor);
      break;
    case ExGripHandle::kBottomSide:
      v = QyGeVector3d(0.0, length * std::sin(theta), 0.0);
      break;
    case ExGripHandle::kTopSide:
      v = QyGeVector3d(0.0, -length * std::sin(theta), 0.0);
      break;
    case ExGripHandle::kLeftSide:
      v = QyGeVector3d(length * std::cos(theta), 0.0, 0.0);
      break;
    case ExGripHandle::kRightSide:
      v = QyGeVector3d(-length * std::cos(theta), 0.0, 0.0);
      break;
    // The centre keeps a zero offset and shows exactly at its frame point.
    default:
      break;
  }
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return QyGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0.0);
}

std::vector<ExGripHandle> BuildExGripHandles(const ExGripCorners& corners, bool sides,
                                             void* displayHandle) {
  const double a = BottomEdgeAngle(corners);
  const QyGePoint3d& origin = corners[0];
  const QyGePoint2d lower(origin.x, origin.y);
  // P0 is the pivot and stays where it is, so only P2 has to be turned to get the upright box. P1
  // is not read; its place follows from the other corners as in a rectangle.
  const QyGePoint2d upper = Turned(QyGePoint2d(corners[2].x, corners[2].y), origin, -a);
  const QyGePoint2d centre((lower.x + upper.x) / 2.0, (lower.y + upper.y) / 2.0);
  const double w = upper.x - lower.x;
  const double h = upper.y - lower.y;
  struct Placed {
    int kind;
    QyGePoint2d at;
  };
  // The order of this list decides ties in HitTestExGripHandles, which keeps the earlier of two
  // handles at equal distance.
  std::vector<Placed> placed{{ExGripHandle::kCentre, centre}};
  // Without width or height the corners and sides would fall together, so only the centre is
  // placed.
  if (!KvT::IsZero(w, kFrameTolerance) && !KvT::IsZero(h, kFrameTolerance)) {
    if (sides) {
      placed.push_back({ExGripHandle::kBottomSide, {centre.x, centre.y - h / 2.0}});
      placed.push_back({ExGripHandle::kTopSide, {centre.x, centre.y + h / 2.0}});
      placed.push_back({ExGripHandle::kLeftSide, {centre.x - w / 2.0, centre.y}});
      placed.push_back({ExGripHandle::kRightSide, {centre.x + w / 2.0, centre.y}});
    }
    const QyGePoint2d topLeft(lower.x, upper.y);
    const QyGePoint2d bottomRight(upper.x, lower.y);
    for (const Placed& p :
         {Placed{ExGripHandle::kBottomLeft, lower}, Placed{ExGripHandle::kRotateBottomLeft, lower},
          Placed{ExGripHandle::kTopRight, upper}, Placed{ExGripHandle::kRotateTopRight, upper},
          Placed{ExGripHandle::kTopLeft, topLeft}, Placed{ExGripHandle::kRotateTopLeft, topLeft},
          Placed{ExGripHandle::kBottomRight, bottomRight},
          Placed{ExGripHandle::kRotateBottomRight, bottomRight}})
      placed.push_back(p);
  }
  const double length = ExGripOffsetLength(displayHandle);
  std::vector<ExGripHandle> handles;
  for (const Placed& p : placed) {
    // The centre can be switched off too, so the result may be empty.
    if (!IsExGripKindEnabled(p.kind)) continue;
    const QyGePoint2d back = Turned(p.at, origin, a);
    // The point is turned back by hand, while the offset is computed from the upright box and
    // turned inside GetExGripHandleOffset.
    handles.push_back(ExGripHandle{back.x, back.y, p.kind,
                                   GetExGripHandleOffset(p.kind, lower, upper, a, length)});
  }
  return handles;
}

std::vector<ExGripHandle> BuildExGripHandles(const KvExGripObject& frame) {
  if (!frame.IsValid()) return {};
  return BuildExGripHandles(frame.Corners(), frame.SideHandlesAllowed(), frame.GetDisplayHandle());
}

QyGePoint3d ToDisplayPoint(const KvViewData& view, const QyGePoint3d& point,
                           const QyGeVector3d& offset) {
  // The size of one pixel in drawing units. With 0.5, a handle at (0, 0) with offset (8, 6) shows
  // at (-4, -3).
  const double pixel = view.VlongToDlong(1.0);
  return QyGePoint3d(point.x - offset.x * pixel, point.y - offset.y * pixel, point.z);
}

QyGePoint2d HandleDisplayPoint2d(const KvViewData& view, const ExGripHandle& handle) {
  const QyGePoint3d p = ToDisplayPoint(view, QyGePoint3d(handle.x, handle.y, 0.0), handle.offset);
  return QyGePoint2d(p.x, p.y);
}

double FrameCentreAngle(const ExGripCorners& corners, const QyGePoint2d& point) {
  // The middle of the diagonal from P1 to P3 is the centre of the frame, turned or not.
  const double cx = (corners[1].x + corners[3].x) / 2.0;
  const double cy = (corners[1].y + corners[3].y) / 2.0;
  // The centre itself has no direction and gives 0.
  return PolarAngle(point.x - cx, point.y - cy);
}

double FocusCentreAngle(const ExGripCorners& corners, const QyGePoint2d& point) {
  return FrameCentreAngle(corners, point);
}

RECT GetExGripRect(void* displayHandle, const QyGePoint3d& displayPoint) {
  const POINT c = GripPixelOf(displayHandle, displayPoint);
  // Half the size is cut to a whole number, so sizes 10 and 11 both reach 5 pixels to each side.
  const int k = static_cast<int>(KernelGripSize(displayHandle) * 0.5);
  return RECT{c.x - k, c.y - k, c.x + k, c.y + k};
}

void DrawExGripHandle(CDC* dc, void* displayHandle, const ExGripHandle& handle,
                      const ExGripCorners& corners, uint32_t colour, bool boxForRotation) {
  KvViewData* view = KvDisplay::TraitsViewData(displayHandle);
  if (dc == nullptr || view == nullptr) return;
  const QyGePoint3d at = ToDisplayPoint(*view, QyGePoint3d(handle.x, handle.y, 0.0), handle.offset);
  if (handle.IsCorner()) {
    DrawCornerTriangle(dc, GripPixelOf(displayHandle, at), KernelGripSize(displayHandle),
                       FrameCentreAngle(corners, QyGePoint2d(handle.x, handle.y)), colour);
    return;
  }
  if (handle.IsRotation() && !boxForRotation) return;
  DrawGripBox(dc, GetExGripRect(displayHandle, at), colour);
}

bool HitTestExGripHandles(const KvExGripObject& frame, const QyGePoint2d& cursor,
                          ExGripHandle& hit) {
  KvViewData* view = frame.GetViewData();
  if (view == nullptr) return false;
  const double pixel = view->VlongToDlong(1.0);
  // The fraction is cut off, 10.7 giving 10, so that whole pixels are compared with whole pixels.
  const POINT c{static_cast<LONG>(std::trunc(cursor.x)), static_cast<LONG>(std::trunc(cursor.y))};
  bool found = false;
  double nearest = 0.0;
  for (const ExGripHandle& handle : BuildExGripHandles(frame)) {
    const QyGePoint3d at =
        ToDisplayPoint(*view, QyGePoint3d(handle.x, handle.y, 0.0), handle.offset);
    const POINT p = PixelOf(*view, at);
    const double dx = static_cast<double>(c.x - p.x);
    const double dy = static_cast<double>(c.y - p.y);
    const double distance = std::sqrt(dx * dx + dy * dy);
    // The area starts as the box that is drawn; a rotation handle then has it widened.
    RECT box = GetExGripRect(frame.GetDisplayHandle(), at);
    if (handle.IsRotation()) {
      // The rotation handles show nothing; they are hit in a wedge beyond the corner.
      const double phi = FrameCentreAngle(frame.Corners(), QyGePoint2d(at.x, at.y));
      // The tips lie 15 pixels out, 30 degrees to either side of the direction from the centre,
      // and the area becomes the upright box around them and the grip box. Pointing right, with 5
      // pixels to each side, it runs from 5 left to 13 right and about 7.5 up and down.
      for (const double turn : {-kPi / 6.0, kPi / 6.0}) {
        const QyGePoint3d edge(at.x + 15.0 * pixel * std::cos(phi + turn),
                               at.y + 15.0 * pixel * std::sin(phi + turn), 0.0);
        IncludeInRect(box, PixelOf(*view, edge));
      }
    }
    // PtInRect takes in the left and top edges but not the right and bottom ones.
    if (!CRect(box).PtInRect(c)) continue;
    if (!found || distance < nearest) {
      found = true;
      nearest = distance;
      hit = handle;
    }
  }
  // When nothing is found, `hit` is left as the caller passed it.
  return found;
}

QyGePoint3d ExGripFramePointOf(const KvViewData& view, const ExGripHandle& handle,
                               const QyGePoint3d& cursor) {
  // The negated offset reverses the shift: with a pixel of 0.5 and offset (8, 6), a cursor at (-4,
  // -3) gives (0, 0). The cursor's z is dropped.
  return ToDisplayPoint(view, QyGePoint3d(cursor.x, cursor.y, 0.0), -handle.offset);
}

int GetExGripCursorKind(int kind, double angle) {
  if (kind > ExGripHandle::kRightSide) return 25;
  if (kind == ExGripHandle::kCentre) return 23;
  // The tests below expect an angle from 0 up to a full turn, as PolarAngle gives; a negative one
  // would drop through to the last return.
  const double g = angle * 180.0 / kPi;
  if (ExGripHandle{0.0, 0.0, kind, {}}.IsRotation()) {
    // Each sector spans 45 degrees around a multiple of 45, so the one around 0 needs two tests.
    // Where ranges overlap the first match wins: 22.5 gives 27, not 19.
    if (InRange(g, -0.001, 22.51) || g > 337.499) return 27;
    const struct {
      double low, high;
      int cursor;
    } rotations[] = {{22.499, 67.501, 19},   {67.499, 112.501, 28},  {112.499, 157.501, 21},
                     {157.499, 202.501, 26}, {202.499, 247.501, 22}, {247.499, 292.501, 29},
                     {292.499, 337.501, 20}};
    for (const auto& r : rotations)
      if (InRange(g, r.low, r.high)) return r.cursor;
    return 27;
  }
  // Opposite sectors share a cursor here, unlike for rotation: 45 and 225 degrees both give 16.
  if (InRange(g, -0.001, 22.51) || g > 337.499 || InRange(g, 157.499, 202.501)) return 24;
  if (InRange(g, 22.499, 67.501) || InRange(g, 202.499, 247.501)) return 16;
  if (InRange(g, 67.499, 112.501) || InRange(g, 247.499, 292.501)) return 18;
  if (InRange(g, 112.499, 157.501) || InRange(g, 292.499, 337.501)) return 17;
  return 24;
}
