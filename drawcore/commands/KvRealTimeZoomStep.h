#pragma once
// What the wheel, pinch and drag zooms share: the view's scale, one zoom of the document's
// current viewport record about a drawing point, and the tip that says a zoom limit was reached.
#include "geometry/api/QyGePoint2d.h"
#include "platform/ui/WinMessage.h"

class KvDocArx;
class KvDocBase;
class KvViewData;

namespace KvRealTimeZoomStep {

// The answers of a refused zoom: the limit it reached, or no view record to zoom.
constexpr int kCannotEnlarge = 16;
constexpr int kCannotReduce = 32;
constexpr int kNoView = 1;

// The CAD API document behind a kernel document; null for any other.
KvDocArx* ArxDocument(KvDocBase* document);
// View units per drawing unit: a larger scale shows the drawing bigger.
double Scale(const KvViewData& view);
// The drawing point under a client pixel of the view (y counting down).
QyGePoint2d ToDrawing(const KvViewData& view, double x, double y);
// Zooms the document's current viewport record to `scale` about the drawing point and
// redraws when the view changed; with `watch`, the record keeps the real-time zoom's reactor,
// which tells the wheel zoom of any later change of the record. 0 when done, else the limit
// reached (kCannotEnlarge, kCannotReduce), or kNoView without a record that opens for write.
int Zoom(KvDocArx* document, double scale, const QyGePoint2d& centre, bool watch);
// The tip for a refused zoom: which limit it reached, or an empty tip for another answer;
// the observers of the document's information face are told.
void ShowLimitTip(KvDocArx* document, int result);
// The wheel and pinch zooms' end: a zoom done tells the document's listeners of a real-time
// zoom, a refused one shows its tip.
void Finish(KvDocArx* document, int result);

}  // namespace KvRealTimeZoomStep
