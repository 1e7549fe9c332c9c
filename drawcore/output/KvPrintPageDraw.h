#pragma once
// One printed page drawn: the entities of a print window are built into a display of the
// kernel's sized to the printer and drawn onto the page through a map from drawing units to
// printer pixels; and the entities of a print window collected as a job prints them.
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix2d.h"
#include "geometry/api/QyGeMatrix3d.h"

class CDC;
class CKvImageBackGround;
class CKvPrintPageHeader;
class CRgn;
class KvDocArx;
class QyDbDatabase;
class QyDbObjectId;
class QyGePoint2d;

namespace KvPrintPageDraw {

// The ids of the entities the window from the origin to the far corner crosses on the
// document's display, but those on layers that are not plottable (an entity that cannot be
// read, a viewport and an entity whose layer cannot be read are kept). The current view comes
// back as it was, and no undo record or previous view is written.
QyArray<QyDbObjectId> CollectPrintIds(KvDocArx* document, const QyGePoint2d& origin,
                                      const QyGePoint2d& farCorner);

// The entities of the ids built into a display of width x height pixels that shows the window
// (turned by `angle`) and drawn into the DC through `drawingToPage` (drawing units to the DC's
// pixels, y down). False without a DC or when the window cannot be shown.
bool DrawIds(const QyArray<QyDbObjectId>& ids, QyDbDatabase* database, const QyGePoint2d& first,
             const QyGePoint2d& second, double angle, int width, int height, CDC* dc,
             const QyGeMatrix3d& drawingToPage, double lineScale, double pixelsPerUnit,
             double pixelsPerMm, int lineWidthFlag);

// A page of a job: inside the clip, the ids' entities through `drawingToPaper` (pixels from
// the paper's left and bottom edges, y up) and over them the control's background picture when
// one is given and holds a picture, then the header outside the clip.
void DrawPrintPage(const QyGePoint2d& origin, const QyGePoint2d& farCorner, double angle,
                   const QyArray<QyDbObjectId>& ids, CDC* dc, double lineScale,
                   const QyGeMatrix2d& drawingToPaper, double pixelsPerUnit, double pixelsPerMm,
                   KvDocArx* document, int lineWidthFlag, CKvPrintPageHeader* header, CRgn* clip,
                   const CKvImageBackGround* imageBackground = nullptr);

}  // namespace KvPrintPageDraw
