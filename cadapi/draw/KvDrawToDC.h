#pragma once
// Drawing entities into a device context instead of a document's display: a temporary kernel
// display is sized to the picture and zoomed to the document window given, the entities are
// drawn into its space data through the world-draw road, and its units are drawn into the DC
// at that view. The display lives for one call. Desktop family only: the server family has no
// device contexts.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "platform/ui/GdiTypes.h"

class CDC;
class QyDbDatabase;
class QyDbEntity;

namespace Kv {

// The entity drawn into the DC over a picture of width x height pixels showing the document
// window (x1, y1)-(x2, y2); with a background colour the picture is filled with it first.
// Without a database the one of the active document is used. False without a database, a DC
// or a picture size, or when the view cannot show the window.
bool DrawEntityToDc(QyDbEntity* entity, int width, int height, double x1, double y1, double x2,
                    double y2, CDC* dc, QyDbDatabase* database = nullptr,
                    const COLORREF* background = nullptr);
// The same for the entities of the ids, built as a list regeneration does (frozen layers left
// out).
bool DrawEnitysToDc(const QyArray<QyDbObjectId>& ids, int width, int height, double x1, double y1,
                    double x2, double y2, CDC* dc, QyDbDatabase* database = nullptr,
                    const COLORREF* background = nullptr);

}  // namespace Kv
