#pragma once
// The margins and the fit of a print window on the paper: the area fitted into what the margins
// leave, the printer's unprintable edges as margins, and the small nudge that keeps a fitted
// area's edge lines off the clip.
#include "drawcore/output/stuPrintJob.h"

class CKvPrintPageHeader;
class KvDocArx;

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

// The corners of a window turned back by `angle` about the drawing's origin, lower left first;
// false with "打印的范围太小,不能进行打印" for a window less than 1e-6 wide or 1e-5 high.
bool UprightCorners(const QyGePoint2d& first, const QyGePoint2d& second, double angle,
                    QyGePoint2d& low, QyGePoint2d& high);
// What the print calls share once the job has its device context, paper and margins: with
// `fit` the margins fitted to the upright window and nudged; the scale and centre from the
// window, or the centre and scale given (a scale of about 0 is 1e-6); the origin the printable
// size leaves around the centre, turned by the angle; then the job.
struct KvWindowPrint {
  QyGePoint2d low, high;  // upright corners
  double angle = 0.0;
  bool fit = false;
  const QyGePoint2d* centre = nullptr;
  double scale = 0.0;
  const wchar_t* jobName = nullptr;
  int lineWidthFlag = 0;
  CKvPrintPageHeader* header = nullptr;
};
bool RunWindowJob(KvDocArx* document, stuPrintJob& job, const KvWindowPrint& print);
// The paper and caps of a printer's device context.
KvPrinterCaps CapsOf(CDC* dc);

}  // namespace KvPrintWindow
