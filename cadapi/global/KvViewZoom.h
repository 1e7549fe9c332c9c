#pragma once
// Moving and scaling the view of a document through the view record of its current layout's
// active viewport: the record is opened for write, changed and closed, and closing it makes
// the display follow. A null document means the active one. Every function answers false, and
// changes nothing, without a document, a database or a record that opens for write.
#include <utility>
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class QyApDocument;
class KvDocArx;
class QyDbDatabase;

namespace Kv {
// The margin a window zoom may add on each side, in view units at the window's scale.
constexpr double kZoomMarginViewUnits = 10.0;
// The widening of an extents side shorter than this on each side before a zoom to extents.
constexpr double kZoomExtentsMinSide = 1e-4;
// Widens each side of the box no longer than kZoomExtentsMinSide by that much on both ends, so
// that a single line or point still gets a view.
void WidenThinExtents(double& minX, double& minY, double& maxX, double& maxY);
#ifndef KV_SERVER_FAMILY
// The smallest factor or scale the zooms accept.
constexpr double kMinZoomFactor = 1e-5;

// Moves the view centre by (dx, dy).
bool ZoomPan(double dx, double dy, QyApDocument* document);
// Multiplies the view's width and height by the factor; a factor below kMinZoomFactor is
// refused before anything is opened.
bool ZoomScale(double factor, QyApDocument* document);
// Zooms to `scale` about the (x, y) of the point and repaints at once when the view changed;
// a scale below kMinZoomFactor is refused.
bool ZoomScale2(double scale, const QyGePoint3d& centre, QyApDocument* document);
// Sets the view centre.
bool ZoomCenter(double x, double y, QyApDocument* document);
// Zooms to the window with corners (x1, y1) and (x2, y2), in either order. `out` tells
// whether the window lies beyond what the display can show without rebuilding its data.
// With `margin`, the side that the view's shape leaves short grows by a tenth or by two
// margins, whichever is less. A window without width or height, or not finite, is refused:
// false, and the record keeps its view (a view of no size cannot be shown).
bool ZoomWImp(double x1, double y1, double x2, double y2, QyApDocument* document, bool& out,
              bool margin);
// Widens the view of the record so that it shows the points; a view that shows them all
// already stays as it is. False for no points, a null id, a record that does not open for
// write or has no display.
bool ZoomPointToSearchSpace(const std::vector<std::pair<double, double>>& points,
                            const QyDbObjectId& viewRecordId);
// Whether the point lies strictly inside the window the display shows.
bool PointIsInSearchSpace(double x, double y, void* displayHandle);

// The CAD API document behind an API document (null: the active one); null when there is
// none.
KvDocArx* ArxDocumentOf(QyApDocument* document);
#else
// Zooms the view of the display handle to the box (heights are ignored); with the last switch
// a margin is added as in the desktop zoom. `done` tells whether the display data must be
// rebuilt around the box. A box without width or height is refused: false, nothing changes.
bool ZoomWImp(double minX, double minY, double minZ, double maxX, double maxY, double maxZ,
              void* view, bool& done, bool margin);
// Zooms the view of the display handle to the extents of what the block table record `space`
// shows (of `database` when given, where the null id means model space), with the margin; a
// side without extent is widened first, so a single line still gets a view. False, with the
// view as it was, when nothing is shown or there is no display. `done` as for ZoomWImp.
bool ZoomE(void* display, const QyDbObjectId& space, bool& done, QyDbDatabase* database);
// The window that ZoomE frames in the display's view, in drawing coordinates: the extents of
// what `space` shows, a side without extent widened, with the zoom's margin on the side that
// the view's shape leaves room on. False when nothing is shown or there is no view.
bool ZoomExtentsWindow(void* display, const QyDbObjectId& space, QyDbDatabase* database,
                       QyGePoint3d& low, QyGePoint3d& high);
#endif
}  // namespace Kv
