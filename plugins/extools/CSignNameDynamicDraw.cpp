/*
 * Shows a signature stroke in two ways: addPoint draws the newest segments straight onto the
 * view's device context, and Draw repaints the whole stroke and the pen's picture on the context
 * it is given. Both take points from m_points and use the same pen width and colour rules, so a
 * repaint matches what was drawn at once. Points are kept in drawing coordinates and converted at
 * each painting.
 */
#include "plugins/extools/CSignNameDynamicDraw.h"

#include <algorithm>

#include "cadapi/database/KvColorInformation.h"
#include "cadapi/database/QyDbDatabase.h"
#include "drawcore/control/KvDraw.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Gdiplus.h"
#include "platform/ui/GdiplusGraphics.h"

namespace extools {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The pen's picture fills a square of this size about the pen's position.
constexpr int kPenImageSize = 40;
// The segments addPoint draws at once, back from the newest point.
constexpr size_t kImmediateSegments = 4;

// Works in either direction: Draw passes the points oldest first, addPoint newest first.
void DrawStroke(CDC* dc, COcxDlg* control, const std::vector<QyGePoint3d>& points) {
  if (points.empty()) return;
  const CPoint first = KvDraw::DocToViewCoord(control, points.front());
  dc->MoveTo(first.x, first.y);
  for (size_t i = 1; i < points.size(); ++i) {
    const CPoint to = KvDraw::DocToViewCoord(control, points[i]);
    dc->LineTo(to.x, to.y);
  }
}

}  // namespace

CString PenImageFile() {
  CString path;
  path.Format(L"%s\\pen.png", KvDraw::GetOcxAppPath().GetString());
  return path;
}

CSignNameDynamicDraw::CSignNameDynamicDraw(COcxDlg* control, double penWidth,
                                           const QyGePoint3d& currentPoint,
                                           const CString& penImageFile)
    : CKvDrawDynamicDrawObject(control), m_penWidth(penWidth), m_currentPoint(currentPoint) {
  // The image is kept only if it loaded and has a size above zero; otherwise m_penImage stays null
  // and Draw stops after the stroke.
  auto image = std::make_unique<Gdiplus::Image>(penImageFile.GetString());
  if (image->GetLastStatus() == Gdiplus::Ok && image->GetWidth() > 0 && image->GetHeight() > 0)
    m_penImage = std::move(image);
}

CSignNameDynamicDraw::~CSignNameDynamicDraw() = default;

COLORREF CSignNameDynamicDraw::PenColour(COcxDlg* control) {
  // White stands in when the control has no database, and still goes through the contrast check
  // below.
  COLORREF colour = kWhite;
  if (QyDbDatabase* database = KvDraw::GetDatabase(control))
    colour = Kv::qyedGetRGB(database->cecolor()) & 0xFFFFFF;
  // The mask drops the high byte of both colours, so that they compare equal to the plain RGB
  // constants.
  const COLORREF view = KvDraw::GetViewColor(control) & 0xFFFFFF;
  if (colour == kBlack && view == kBlack) return kWhite;
  if (colour == kWhite && view == kWhite) return kBlack;
  return colour;
}

int CSignNameDynamicDraw::PenPixels() const {
  // The fraction is cut off: 2.7 gives 2 and 0.5 gives 0. GDI draws a pen of width 0 one pixel
  // wide.
  return m_penWidth > 0 ? static_cast<int>(m_penWidth) : 0;
}

void CSignNameDynamicDraw::addPoint(const QyGePoint3d& point) {
  m_currentPoint = point;
  // The point is stored before any early return, so a point that cannot be drawn now still appears
  // at the next Draw.
  m_points.push_back(point);
  if (m_points.size() < 2) return;
  COcxDlg* control = GetOcxHandle();
  CWnd* view = KvDraw::GetKvDrawView(control);
  CDC* dc = view != nullptr ? view->GetDC() : nullptr;
  if (dc == nullptr) return;
  CPen pen(PS_SOLID, PenPixels(), PenColour(control));
  CPen* old = dc->SelectObject(&pen);
  // With 3 points this is 2 segments, with 10 points it is 4. The range below takes one point more
  // than there are segments.
  const size_t segments = std::min(kImmediateSegments, m_points.size() - 1);
  const std::vector<QyGePoint3d> newest(m_points.rbegin(),
                                        m_points.rbegin() + static_cast<long>(segments + 1));
  DrawStroke(dc, control, newest);
  dc->SelectObject(old);
  // Pairs with GetDC above, after the local pen has been taken out of the context.
  view->ReleaseDC(dc);
}

void CSignNameDynamicDraw::Draw(CDC* dc) {
  if (dc == nullptr) return;
  COcxDlg* control = GetOcxHandle();
  CPen pen(PS_SOLID, PenPixels(), PenColour(control));
  CPen* old = dc->SelectObject(&pen);
  DrawStroke(dc, control, m_points);
  dc->SelectObject(old);
  if (!m_penImage) return;
  Gdiplus::Graphics graphics(dc);
  const Gdiplus::GraphicsState state = graphics.Save();
  const CPoint at = KvDraw::DocToViewCoord(control, m_currentPoint);
  // Centred on the pen's position: at (100, 60) the square runs from (80, 40) to (120, 80),
  // whatever the picture's own size.
  const Gdiplus::Rect square(at.x - kPenImageSize / 2, at.y - kPenImageSize / 2, kPenImageSize,
                             kPenImageSize);
  (void)graphics.DrawImage(m_penImage.get(), square, 0, 0, static_cast<INT>(m_penImage->GetWidth()),
                           static_cast<INT>(m_penImage->GetHeight()), Gdiplus::UnitPixel);
  (void)graphics.Restore(state);
}

}  // namespace extools
