#pragma once
// The entities that show exactly what lies inside an axis-aligned window: entities wholly
// inside stay as they are, curves crossing the border give their pieces inside, block references
// crossing it are broken up one level so that their inside parts survive. Nothing here changes
// a database; the result holds database entities still open for read (the caller closes them)
// and new entities in no database (the caller adds or deletes them). Only x and y count.
#include <vector>

#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbCurve;
class QyDbEntity;
class QyDbPolyline;

namespace KvWindowClip {

// The closed rectangle of the window, in no database, as the partner of intersection tests.
QyDbPolyline* MakeWindowRectangle(const QyGePoint3d& min, const QyGePoint3d& max);

// Appends the window's content among the entities of the ids to `result`. The corners must be
// given as minimum and maximum: nothing sorts them.
void ClipEntitiesToWindow(QyDbObjectIdArray ids, const QyGePoint3d& min, const QyGePoint3d& max,
                          std::vector<QyDbEntity*>& result);

// Appends the parts of the curve (open for read) inside the window as new entities; the curve
// itself is never appended, closed, changed or deleted.
void ClipCurveToWindow(const QyDbPolyline* rectangle, const QyDbCurve* curve,
                       const QyGePoint3d& min, const QyGePoint3d& max,
                       std::vector<QyDbEntity*>& result);

}  // namespace KvWindowClip
