/*
 * Draws a dragged selection rectangle with a translucent fill. worldDraw finds the four corners in
 * the view's axes, sets the jig's dash pen, draws the outline and hands the kernel geometry a fill
 * record with two callbacks: PaintFill tints the device rectangle and FreeFill deletes the record.
 * The callbacks are static and get no entity, so whatever the paint needs must travel in the
 * record.
 */
#include "drawcore/commands/IntelliSelectNewEnt.h"

#include <algorithm>
#include <cmath>

#include "cadapi/draw/QyGiSubEntityTraits.h"
#include "cadapi/draw/QyGiWorldDraw.h"
#include "cadapi/draw/QyGiWorldGeometry.h"
#include "drawcore/commands/IntelliSelect.h"
#include "drawcore/commands/IntelliSelectNewJig.h"
#include "kernel/display/KvDisplay.h"
#include "kernel/display/KvDocBase.h"
#include "kernel/view/KvViewData.h"
#include "platform/ui/CDC.h"
#include "platform/ui/GdiplusGraphics.h"

namespace {
struct FillRecord {
  bool crossing;
};

// The top byte is alpha: 0x46 is 70 of 255, about 27 percent opaque, so the drawing shows through.
constexpr Gdiplus::ARGB kCrossingTint = 0x4600FF00;
constexpr Gdiplus::ARGB kWindowTint = 0x460000FF;

// Rotates p counterclockwise about the given centre, angle in radians, and sets z to 0: (1, 0)
// turned by pi/2 about the origin gives (0, 1).
QyGePoint3d Turned(const QyGePoint3d& p, const QyGePoint3d& about, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.x - about.x, dy = p.y - about.y;
  return QyGePoint3d(about.x + c * dx - s * dy, about.y + s * dx + c * dy, 0.0);
}
}  // namespace

bool IntelliSelectNewEnt::worldDraw(QyGiWorldDraw* draw) {
  if (draw == nullptr) return true;
  draw->subEntityTraits().setColor(7);
  draw->subEntityTraits().setLayer(QyDbObjectId());
  draw->subEntityTraits().setLineType(QyDbObjectId());
  // Upright in the view's own axes, then turned back into the drawing.
  const QyGePoint3d upright = Turned(secondCorner, firstCorner, -twist);
  // Sorted because the cursor may lie on any side of the first corner. With first (0, 0), second
  // (-1, 2) and twist pi/2, upright is (2, 1) and the corners turn back to (-1, 0), (-1, 2), (0,
  // 2) and (0, 0).
  const double minX = std::min(firstCorner.x, upright.x), maxX = std::max(firstCorner.x, upright.x);
  const double minY = std::min(firstCorner.y, upright.y), maxY = std::max(firstCorner.y, upright.y);
  const QyGePoint3d corners[4] = {Turned(QyGePoint3d(minX, maxY, 0), firstCorner, twist),
                                  Turned(QyGePoint3d(maxX, maxY, 0), firstCorner, twist),
                                  Turned(QyGePoint3d(maxX, minY, 0), firstCorner, twist),
                                  Turned(QyGePoint3d(minX, minY, 0), firstCorner, twist)};
  void* display = document != nullptr ? document->DisplayHandle() : nullptr;
  KvViewData* view = display != nullptr ? KvDisplay::ViewData(display) : nullptr;
  const bool crossing = IntelliSelect::IsCrossing(view, QyGePoint2d(firstCorner.x, firstCorner.y),
                                                  QyGePoint2d(secondCorner.x, secondCorner.y));
  if (jig != nullptr) jig->setUseDashPen(crossing);
  QyGiWorldGeometry& geometry = draw->geometry();
  for (int i = 0; i < 4; ++i) geometry.line(corners[i], corners[(i + 1) % 4]);
  // The tint covers the band's box; the kernel hands the box's device rectangle to the paint.
  double lowX = corners[0].x, highX = corners[0].x, lowY = corners[0].y, highY = corners[0].y;
  for (const QyGePoint3d& c : corners) {
    lowX = std::min(lowX, c.x), highX = std::max(highX, c.x);
    lowY = std::min(lowY, c.y), highY = std::max(highY, c.y);
  }
  // Only the kernel's own geometry paints owner-drawn units; a recorder draws the lines alone.
  if (auto* own = dynamic_cast<QyGiWorldGeometryImp*>(&geometry))
    own->OwnerDraw(QyGePoint2d(lowX, lowY), QyGePoint2d(highX, highY), new FillRecord{crossing},
                   &PaintFill, &FreeFill, true, false);
  return true;
}

int IntelliSelectNewEnt::PaintFill(CDC* dc, int x, int y, int width, int height, int, int, int,
                                   Gdiplus::TextureBrush*, bool, bool, double, void* record) {
  const auto* fill = static_cast<const FillRecord*>(record);
  const CBitmap* picture = dc != nullptr ? dc->GetCurrentBitmap() : nullptr;
  if (picture == nullptr || fill == nullptr) return 0;
  // Clipped to the device: a band larger than the view paints only what shows.
  const int left = std::max(0, x - width / 2), top = std::max(0, y - height / 2);
  // Measured from the unclipped left edge, or clipping would shift the right one: centre 50 and
  // width 120 give left 0 and right 110, not 120, on a bitmap 200 wide.
  const int right = std::min(picture->Width(), x - width / 2 + width);
  const int bottom = std::min(picture->Height(), y - height / 2 + height);
  // A band wholly off the bitmap, or without width or height, ends here before any GDI+ object is
  // made.
  if (right <= left || bottom <= top) return 0;
  Gdiplus::Graphics graphics(dc);
  const Gdiplus::GraphicsState state = graphics.Save();
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  Gdiplus::SolidBrush brush(Gdiplus::Color(fill->crossing ? kCrossingTint : kWindowTint));
  graphics.FillRectangle(&brush, static_cast<Gdiplus::REAL>(left), static_cast<Gdiplus::REAL>(top),
                         static_cast<Gdiplus::REAL>(right - left),
                         static_cast<Gdiplus::REAL>(bottom - top));
  graphics.Restore(state);
  return 1;
}

bool IntelliSelectNewEnt::FreeFill(void* record) {
  delete static_cast<FillRecord*>(record);
  return true;
}
