#include "drawcore/output/KvPrintWindow.h"

#include <cmath>

namespace {

// The least size, in millimetres and in drawing units, a fit works with.
constexpr double kLeastFitSide = 1e-4;
constexpr double kMmPerInch = 25.4;
// The nudge in hundredths of a millimetre.
constexpr double kNudge = 10.0;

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
  if (c / f > e / g) {
    height = e;
    width = f * (e / g);
  }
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

void Nudge(stuPrintMargins& margins) {
  if (margins.left > kNudge) margins.left -= kNudge;
  margins.right += kNudge;
  if (margins.top > kNudge) margins.top -= kNudge;
  margins.bottom += kNudge;
}

}  // namespace KvPrintWindow
