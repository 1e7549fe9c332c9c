/*
 * Turns a print window on the drawing into the margins, scale and origin of a job. The corners are
 * first turned upright by UprightCorners; RunWindowJob then fits and nudges the margins if asked,
 * reads the printable size they leave, derives scale and origin from it and hands the job to
 * PrintDrawingJob. The order matters, because the scale rests on the final margins. FitAreaToPaper
 * and Nudge work in hundredths of a millimetre, DeviceMarginsMm in whole millimetres.
 */
#include "drawcore/output/KvPrintWindow.h"

#include <algorithm>
#include <cmath>

#include "base/core/KvError.h"
#include "drawcore/output/KvPrintJob.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeVector2d.h"

namespace {

// The least size, in millimetres and in drawing units, a fit works with.
constexpr double kLeastFitSide = 1e-4;
constexpr double kMmPerInch = 25.4;
// The nudge in hundredths of a millimetre.
constexpr double kNudge = 10.0;
// The least window a print call prints, and the least scale.
constexpr double kLeastWidth = 1e-6;
constexpr double kLeastHeight = 1e-5;
constexpr double kLeastScale = 1e-6;

}  // namespace

namespace KvPrintWindow {

void FitAreaToPaper(const QyGePoint2d& first, const QyGePoint2d& second, stuPrintMargins& margins,
                    double paperWidth, double paperHeight) {
  const double b = margins.left / 100;
  const double d = margins.top / 100;
  const double c = paperWidth - b - margins.right / 100;
  const double e = paperHeight - d - margins.bottom / 100;
  if (c < kLeastFitSide || e < kLeastFitSide) return;
  const double f = std::fabs(first.x - second.x);
  const double g = std::fabs(first.y - second.y);
  if (f < kLeastFitSide || g < kLeastFitSide) return;
  double width = c;
  double height = g * (c / f);
  // The smaller ratio limits the size. With 190 x 277 mm free, an area of 100 x 50 gives 1.9
  // against 5.54, so the width stays 190 and the height becomes 95.
  if (c / f > e / g) {
    height = e;
    width = f * (e / g);
  }
  // Each side is measured from the middle of the free space. In that example, with 10 mm margins
  // on 210 x 297 paper, left and right stay 1000 while top and bottom become 10100.
  margins.left = (c / 2 + b - width / 2) * 100;
  margins.right = (paperWidth - (width / 2 + c / 2 + b)) * 100;
  margins.top = (e / 2 + d - height / 2) * 100;
  margins.bottom = (paperHeight - (height / 2 + e / 2 + d)) * 100;
}

stuPrintMargins DeviceMarginsMm(const KvPrinterCaps& caps) {
  stuPrintMargins mm;
  if (caps.dotsPerInchX <= 0 || caps.dotsPerInchY <= 0) return mm;
  const double px = caps.dotsPerInchX / kMmPerInch;
  const double py = caps.dotsPerInchY / kMmPerInch;
  mm.left = caps.offsetX / px;
  mm.top = caps.offsetY / py;
  // The right and bottom edges are what the paper has left after the printable area and its
  // offset.
  mm.right = caps.paperWidth / px - caps.printableWidth / px - mm.left;
  mm.bottom = caps.paperHeight / py - caps.printableHeight / py - mm.top;
  return mm;
}

stuPrintMargins RectMarginsMm(const RECT& rect, bool isArea, double paperWidth,
                              double paperHeight) {
  stuPrintMargins mm;
  mm.left = rect.left;
  mm.top = rect.top;
  mm.right = isArea ? paperWidth - rect.right : rect.right;
  mm.bottom = isArea ? paperHeight - rect.bottom : rect.bottom;
  return mm;
}

// Above 0.1 mm the left and top give up what the right and bottom gain, so the printable size
// stays and only shifts; otherwise it shrinks by 0.1 mm.
void Nudge(stuPrintMargins& margins) {
  if (margins.left > kNudge) margins.left -= kNudge;
  margins.right += kNudge;
  if (margins.top > kNudge) margins.top -= kNudge;
  margins.bottom += kNudge;
}

bool UprightCorners(const QyGePoint2d& first, const QyGePoint2d& second, double angle,
                    QyGePoint2d& low, QyGePoint2d& high) {
  const QyGeMatrix2d back = QyGeMatrix2d::rotation(-angle);
  const QyGePoint2d a = back * first;
  const QyGePoint2d b = back * second;
  // The two points may come in either order, and the turn can swap them too: (0,0) and (10,20) at
  // a quarter turn become (0,-10) and (20,0).
  low = QyGePoint2d(std::min(a.x, b.x), std::min(a.y, b.y));
  high = QyGePoint2d(std::max(a.x, b.x), std::max(a.y, b.y));
  if (high.x - low.x < kLeastWidth || high.y - low.y < kLeastHeight) {
    Kv::ErrObj().Set2(_T("打印的范围太小,不能进行打印"));
    return false;
  }
  return true;
}

bool RunWindowJob(KvDocArx* document, stuPrintJob& job, const KvWindowPrint& print) {
  job.angle = print.angle;
  if (print.centre == nullptr && print.fit) {
    FitAreaToPaper(print.low, print.high, job.margins, job.paperWidth, job.paperHeight);
    Nudge(job.margins);
  }
  const double pw = job.PrintableWidth();
  const double ph = job.PrintableHeight();
  QyGePoint2d centre;
  if (print.centre != nullptr) {
    centre = *print.centre;
    // The drawing map divides by the scale, so it must not be zero.
    job.scale = std::fabs(print.scale) < kLeastScale ? kLeastScale : print.scale;
  } else {
    if (pw <= 0 || ph <= 0) {
      Kv::ErrObj().Set2(_T("打印的范围太小,不能进行打印"));
      return false;
    }
    // The larger ratio keeps the whole window on the paper: 200 x 100 units on 100 x 100 mm give 2
    // units a millimetre, and the spare height is shared above and below.
    job.scale = std::max(std::fabs(print.high.x - print.low.x) / pw,
                         std::fabs(print.high.y - print.low.y) / ph);
    centre = QyGePoint2d((print.low.x + print.high.x) / 2, (print.low.y + print.high.y) / 2);
  }
  const QyGePoint2d origin(centre.x - pw / 2 * job.scale, centre.y - ph / 2 * job.scale);
  // The centre is in the upright frame, so the corner is turned forward again, undoing the turn of
  // UprightCorners.
  job.origin = QyGeMatrix2d::rotation(print.angle) * origin;
  return PrintDrawingJob(document, job, false, print.jobName, print.lineWidthFlag, print.header);
}

KvPrinterCaps CapsOf(CDC* dc) {
  KvPrinterCaps caps;
  // All zeros here, which DeviceMarginsMm answers with zero margins.
  if (dc == nullptr) return caps;
  caps.dotsPerInchX = dc->GetDeviceCaps(LOGPIXELSX);
  caps.dotsPerInchY = dc->GetDeviceCaps(LOGPIXELSY);
  caps.printableWidth = dc->GetDeviceCaps(HORZRES);
  caps.printableHeight = dc->GetDeviceCaps(VERTRES);
  caps.offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX);
  caps.offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
  caps.paperWidth = dc->GetDeviceCaps(PHYSICALWIDTH);
  caps.paperHeight = dc->GetDeviceCaps(PHYSICALHEIGHT);
  return caps;
}

}  // namespace KvPrintWindow
