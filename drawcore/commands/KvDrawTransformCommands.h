#pragma once
// The handlers of the control's rotate, scale and mirror commands and their drags. Rotate and
// scale remember the last angle and factor a drag ended with for the whole process (shared by
// every document) and offer it as the default of the next run; either may copy instead of
// changing the sources. Mirror keeps or replaces the sources as the user answers.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGeMatrix3d.h"
#include "geometry/api/QyGePoint3d.h"

class CMirrorEntitysJig;
class CRotationEntitysJig;
class CScaleEntitysJig;

namespace KvDrawTransform {

void Rotation();
void Scale();
void Mirror();

// Asks the base point (or, with `centre`, takes the centre of the entities' extents), then the
// angle with the copy and reference keywords; the rotation into `matrix`, the base point as a
// world point into `base`, whether to copy into `copy`. False when anything else came.
bool RotateEntitiesByJig(CRotationEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                         QyGeMatrix3d& matrix, bool& copy, QyGePoint3d& base, bool centre);
// Asks the base point, then the factor with the copy keyword; the scaling into `matrix`.
bool ScaleEntitiesByJig(CScaleEntitysJig& jig, const QyArray<QyDbObjectId>& ids,
                        QyGeMatrix3d& matrix, bool& copy);
// Asks the first point of the mirror line and drags the second; false when either did not come
// or the two are equal.
bool MirrorLineByJig(CMirrorEntitysJig& jig, const QyArray<QyDbObjectId>& ids, QyGePoint3d& second,
                     QyGePoint3d& first);

// The remembered angle (radians) and factor; negative when there is none.
double LastRotationAngle();
double LastScaleFactor();
// Forgets both, as at the start of the process.
void ForgetLastValues();

}  // namespace KvDrawTransform
