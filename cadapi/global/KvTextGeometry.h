#pragma once
// Text and curve geometry of the classic interface: the size of a string as a single-line text
// in the current text style, the corner points of a text entity, and the points of a spline.
#include "cadapi/runtime/KvResbufNode.h"
#include "geometry/api/QyArray.h"
#include "geometry/api/QyGePoint2d.h"
#include "geometry/api/QyGePoint3d.h"

class QyDbEntity;
class QyDbSpline;

namespace Kv {
// The list is (text, height, width factor): a string node, then two nodes of one real type.
// -5003 for a shorter or otherwise typed list, -5001 without a working database or when
// nothing measures; otherwise 5100 with the lower left (0, 0, 0) and the size (width, height,
// 0) of the text in the current text style.
int qyedTextBox(const resbuf* list, double lowerLeft[3], double size[3]);
// The four corners of a single-line text (attributes and their definitions included) or of a
// multi-line text, in the order the text's box gives them; only x and y are written. False for
// any other entity, a null one, or a box that cannot be measured.
bool GetTextBox(QyDbEntity* text, QyGePoint3d& p1, QyGePoint3d& p2, QyGePoint3d& p3,
                QyGePoint3d& p4);
// The chord points of the spline's curve, appended to `points`, at the density the kernel
// gives a curve drawn with no view; `closed` receives whether they end where they start. False
// for a null spline.
bool DisperseNurbCurve(QyDbSpline* spline, QyArray<QyGePoint2d>& points, bool& closed);
}  // namespace Kv
