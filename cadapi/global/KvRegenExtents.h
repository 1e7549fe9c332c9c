#pragma once
// Rebuilding and showing the display data of a document's layouts: the rebuild of one layout,
// regeneration (the view recalculated around the drawing, then the rebuild), zoom to the
// drawing's extents and to a window, a repaint, the drawing point of a pixel and the status
// bar's progress meter. A null document means the active one; without one, nothing happens.
// The extents themselves are the database's (Kv::GetQyDbDatabaseBound).
#ifndef KV_SERVER_FAMILY
#include "cadapi/database/KvDatabaseBound.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "platform/ui/GdiTypes.h"

class QyApDocument;
class QyDbAbstractViewTableRecord;

namespace Kv {

// Rebuilds the display data of the layout (null: the current one) into its viewport's display.
// `psltscale` is -1 for model space or where it does not apply, else 0 or 1.
void BulidSpaceData(QyApDocument* document, const QyDbObjectId& layoutId, double psltscale);
// Recalculates the layout's view around the drawing's extents (when the option asks for them;
// else around no size) and rebuilds its display data.
void Regen(QyApDocument* document, const QyDbObjectId& layoutId);
// Regenerates the current layout of the document that shows the view record's database, for a
// record whose new window left what the display data was built for (the view records' hook).
void RegenForViewRecord(QyDbAbstractViewTableRecord* record);
// Zooms the current layout to the extents of its shown entities, with a margin. A side without
// extent is widened first, so a single line still gets a view. False, with the view as it
// was, when nothing is shown; `changed` is then false.
bool ZoomE(QyApDocument* document);
bool ZoomE(QyApDocument* document, bool& changed);
// Zooms to the window with corners (x1, y1), (x2, y2), without margin.
bool ZoomW(double x1, double y1, double x2, double y2, QyApDocument* document);
bool ZoomW(double x1, double y1, double x2, double y2, QyApDocument* document, bool& changed);
// Repaints the active document from its display data; nothing is rebuilt.
void qyedUpdateDisplay();
// The drawing point of a pixel of the active view (z 0); (0, 0, 0) without one.
void qyedCoordFromPixelToWorld(const POINT& pixel, double world[3]);
// The status bar's progress meter of the active document: 0 when done, 1 without a document.
// Shown again with the same range, the bar keeps its position; another range starts at 0.
int qyedSetStatusBarProgressMeter(const wchar_t* label, int range);
int qyedSetStatusBarProgressMeterPos(int position);
int qyedSetStatusBarProgressStep();
void qyedRestoreStatusBar();
}  // namespace Kv
#else
#include "cadapi/runtime/QyDbObjectId.h"

class KvDocArx;
class QyApDocument;

namespace Kv {
// Rebuilds the display data of the layout (null: the database's current one) of the document
// (null: the active one; without one nothing happens), timed on the platform's stop-watch
// under "Kv::Regen". `scale` travels with the build as its value and `colour` is the view's
// colour (red | green << 8 | blue << 16); with `keepGraphUnits` every entity keeps its units,
// with `instances` each block reference is sent as one instance of its block's display data.
// A layout that does not open changes nothing.
void Regen(KvDocArx* document, double scale, unsigned colour, const QyDbObjectId& layoutId,
           bool keepGraphUnits, bool instances);
// Zooms the document's (null: the active one's) current view to the extents of what its
// current space shows, with the margin. False, with the view and `changed` as they were and
// false, without a document, a display or anything shown.
bool ZoomE(QyApDocument* document, bool& changed);
}  // namespace Kv
#endif
