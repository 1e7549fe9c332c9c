#pragma once
// The handlers of the control's first editing commands, run by the command runner on the active
// document: "_Erase" erases the selected entities, "_Move" moves the selection (by hand with a
// dragged preview, or at once by code from two points), "_Copy" copies it to one target point
// after another until Enter or Esc. Entities on locked layers are neither erased nor moved;
// copy takes them all. The drag of a caller's selection set (the CAD API's drag service) shares
// the move preview.
#include <cstdint>

#include "cadapi/runtime/IKvArx.h"
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"
#include "platform/win/CString.h"

class CMoveEntitysJig;

namespace KvDrawEdit {

void Erase();
void Move();
void Copy();

// The entities of the ids that open for read, whose layer opens for read and is not locked, in
// order: what move, rotate, scale and mirror may change.
QyArray<QyDbObjectId> EditableEntities(const QyArray<QyDbObjectId>& ids);

// Asks the base point when none is given (false when anything but a point came), gives the jig
// a new preview of the ids from it, prints the prompt (the target prompt when none is given)
// and drags from the base point. True with the move in `matrix` and both points in the outs
// that are given; false when the drag ended otherwise or the target is the base point.
bool MoveEntitiesWithJig(CMoveEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                         QyGeMatrix3d& matrix, const QyGePoint3d* basePoint, const wchar_t* prompt,
                         bool hide, QyGePoint3d* baseOut, QyGePoint3d* currentOut);

// Drags the jig's preview from its base point (a world point), which becomes the last point of
// the input for the drag's relative coordinates and its dynamic input.
int DragFromBase(CMoveEntitysJig& jig);

// The drag of a caller's selection set: the caller's function turns each cursor point (user
// coordinates) into the transform the preview shows. 5100 with the last point in `point` when
// the drag ended with a point, 5000 for an empty set, -5002 otherwise. Nothing is changed.
int DragMoveEntities(const int32_t set[2], const TCHAR* prompt, int cursor,
                     KvDragGenSampler transformFunction, QyGePoint3d& point);

}  // namespace KvDrawEdit
