#pragma once
// Zoom and pan services the desktop kernel offers on a display's view data. They work through
// the view data's own operations only; whatever they refuse leaves its maps as they were.
#include <cstdint>

#include "kernel/view/KvViewData.h"

namespace KvViewDataServices {

// Bits of a pan that was held at the logic square's edge, by the sign of the move asked along
// each axis.
enum PanHeld : uint32_t {
  kPanHeldPositiveX = 0x1u,
  kPanHeldNegativeY = 0x2u,
  kPanHeldNegativeX = 0x4u,
  kPanHeldPositiveY = 0x8u,
};

// The device height the desktop window counts its rows in; the view height.
double GetVylongJs(const KvViewData& view);

// What zooming to the drawing window would run into (ScaleError bits); the view, its twist
// included, stays as it is. p1 and p2 are opposite corners of the window turned by `twist`
// about its centre, as ZoomW takes them with a twist: the view would turn with the window.
uint32_t ZoomWTest(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2, double twist);

// The zooms below keep the view's twist. An upright view takes the box of the two corners; a
// turned view takes them as opposite corners of its turned window (VToD of two opposite view
// corners), never as a box in the document's axes, which would turn the window twice.

// Zooms to the window without regenerating: refused, with the reasons as ScaleError bits and
// nothing changed, when the window leaves the logic square or shows less than one logic unit
// per view unit. kScaleOk when the view shows the window.
KvViewData::ScaleError OnlyZoomW(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2);

// Zooms to the window whatever its scale: when it leaves the logic square or is too fine for
// it, the logic square is re-centred on the window so that the window takes 1/unlimitScale of
// it, and `regen` tells the caller to regenerate. False, with nothing changed, for a window the
// view cannot show at all (no size, not finite) or a scale that is not positive.
bool ZoomWImp(KvViewData& view, const QyGePoint3d& p1, const QyGePoint3d& p2, double unlimitScale,
              bool& regen);

// Moves the view's picture by (dx, dy) view units. An axis whose move would show anything
// outside the logic square does not move, and its PanHeld bit is set in `flags`. False, with
// nothing changed, for a move that is not finite.
bool OffsetLogicBase(KvViewData& view, double dx, double dy, uint32_t& flags);

// The desktop forms of the view data's size, zoom and conversions. Device coordinates count y
// downward from the top of the view, view coordinates upward from its bottom; both have their
// origin on the left.

// A new device size; false, and nothing changes, for a size that is not finite and positive.
// The size always keeps the view's centre and scale (the last argument is kept for callers).
bool SetViewSize(KvViewData& view, double width, double height, bool keepCentre);
// Zooms to the window of the two corners, keeping the view's twist. With a twist, the corners are
// opposite corners of a window turned by it about its centre (callers turn the corners they hand
// over), and the view turns with the window so that it fills the view upright. False, with nothing
// changed, for a window the view cannot show or a twist that is not finite.
bool ZoomW(KvViewData& view, double x1, double y1, double x2, double y2, const double* twist);
// Re-centres the logic square on the view with the margin (the first two values are kept for
// callers); false when refused.
bool ReCalcData(KvViewData& view, double unused1, double unused2, double margin, bool unused3);
// The document window the view shows; for a twisted view, the box around it.
void GetDocBound(const KvViewData& view, double& x1, double& y1, double& x2, double& y2);
// A device point as a document point.
double VxToDx(const KvViewData& view, double x, double y);
double VyToDy(const KvViewData& view, double x, double y);
// The view-to-document matrix: view coordinates (y up) to document coordinates. A device
// point (x, y) is the view point (x, view height - y).
QyGeMatrix3d getVToDMatrix(const KvViewData& view);

}  // namespace KvViewDataServices
