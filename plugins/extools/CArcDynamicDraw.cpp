/*
 * Paints one cloud segment from the two end points and the bulge fixed at construction. Draw
 * samples the arc in drawing coordinates, converts each sample to view coordinates and joins them
 * with lines. Nothing is cached, so each call follows the current view.
 */
#include "plugins/extools/CArcDynamicDraw.h"

#include <cmath>

#include "drawcore/control/KvDraw.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeCircArc2d.h"
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/CDC.h"

namespace extools {
namespace {

constexpr double kStraightBulge = 0.001;
// Half a degree: the chords of the drawn arc stay within the sagitta of that angle.
constexpr double kHalfDegree = 0.00872664625;

}  // namespace

CArcDynamicDraw::CArcDynamicDraw(COcxDlg* control, const QyGePoint3d& start, const QyGePoint3d& end,
                                 double bulge)
    : CKvDrawDynamicDrawObject(control), m_startPoint(start), m_endPoint(end), m_bulge(bulge) {}

CArcDynamicDraw::~CArcDynamicDraw() = default;

void CArcDynamicDraw::Draw(CDC* dc) {
  if (dc == nullptr) return;
  COcxDlg* control = GetOcxHandle();
  const COLORREF colour =
      KvDraw::GetViewColor(control) == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
  CPen pen(PS_SOLID, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  QyArray<QyGePoint2d> samples;
  if (std::fabs(m_bulge) > kStraightBulge) {
    const QyGeCircArc2d arc(QyGePoint2d(m_startPoint.x, m_startPoint.y),
                            QyGePoint2d(m_endPoint.x, m_endPoint.y), m_bulge, false);
    QyArray<double> parameters;
    // The tolerance grows with the radius: at radius 100 it is about 0.0038 drawing units.
    arc.InnerGetSamplePoints((1.0 - std::cos(kHalfDegree)) * arc.radius(), samples, parameters);
  }
  // A curved segment that yields fewer than two samples draws nothing; the straight line below is
  // kept for small bulges.
  if (samples.length() >= 2) {
    const CPoint first =
        KvDraw::DocToViewCoord(control, QyGePoint3d(samples[0].x, samples[0].y, 0));
    dc->MoveTo(first.x, first.y);
    for (int i = 1; i < samples.length(); ++i) {
      const CPoint to = KvDraw::DocToViewCoord(control, QyGePoint3d(samples[i].x, samples[i].y, 0));
      dc->LineTo(to.x, to.y);
    }
  } else if (std::fabs(m_bulge) <= kStraightBulge) {
    const CPoint from = KvDraw::DocToViewCoord(control, m_startPoint);
    const CPoint to = KvDraw::DocToViewCoord(control, m_endPoint);
    dc->MoveTo(from.x, from.y);
    dc->LineTo(to.x, to.y);
  }
  // The old pen goes back before the local pen is destroyed, as GDI requires of a selected object.
  dc->SelectObject(old);
}

}  // namespace extools
