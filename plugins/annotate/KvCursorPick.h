#pragma once
// How the previews that measure an entity find it: the first entity a crossing window of 20
// view pixels around the cursor meets whose class carries one of the wanted application names.
// The window is then drawn as a square around the cursor, so the user sees the catch.
#include <functional>
#include <vector>

#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class QyDbEntity;
class QyGiWorldDraw;

namespace annotate {

// Calls `use` with the entity taken while it is open for read and returns true; entities that
// cannot be opened are passed over. False, with nothing drawn, when none is taken.
bool PickUnderCursor(const std::vector<const TCHAR*>& names, const QyGePoint3d& cursor,
                     QyGiWorldDraw* draw, const std::function<void(QyDbEntity&)>& use);

}  // namespace annotate
