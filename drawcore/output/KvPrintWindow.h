#pragma once
// The margins and the fit of a print window on the paper: the area fitted into what the margins
// leave, the printer's unprintable edges as margins, and the small nudge that keeps a fitted
// area's edge lines off the clip.
#include "drawcore/output/stuPrintJob.h"

// What a printer's device context tells of its paper (GetDeviceCaps): dots per inch, the
// printable area's size and offset and the whole paper, in device pixels.
struct KvPrinterCaps {
  int dotsPerInchX = 0;
  int dotsPerInchY = 0;
  int printableWidth = 0;   // HORZRES
  int printableHeight = 0;  // VERTRES
  int offsetX = 0;          // PHYSICALOFFSETX
  int offsetY = 0;
  int paperWidth = 0;  // PHYSICALWIDTH
  int paperHeight = 0;
};

namespace KvPrintWindow {

// Rewrites the margins so that the printable area becomes the largest rectangle of the area's
// proportions that fits what the old margins leave, centred in it. Nothing changes when either
// leaves less than 1e-4 mm or the area has less than 1e-4 units on a side.
void FitAreaToPaper(const QyGePoint2d& first, const QyGePoint2d& second, stuPrintMargins& margins,
                    double paperWidth, double paperHeight);
// The printer's unprintable edges in millimetres; zeros for a device without resolution.
stuPrintMargins DeviceMarginsMm(const KvPrinterCaps& caps);
// The margins (millimetres) of a rectangle: its four sides as margins, or with `isArea` the
// printable area's corners from the paper's upper-left corner.
stuPrintMargins RectMarginsMm(const RECT& rect, bool isArea, double paperWidth, double paperHeight);
// 0.1 mm more to the right and the bottom, and 0.1 mm less to the left and the top where those
// are above 0.1 mm (hundredths of a millimetre).
void Nudge(stuPrintMargins& margins);

}  // namespace KvPrintWindow
