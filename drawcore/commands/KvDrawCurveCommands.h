#pragma once
// The handlers of the control's curve and point drawing commands, each run by the command
// runner on the active document: "_DrawSpline" a spline through picked fit points,
// "_DrawEllipse" an ellipse from one axis and the other half axis, "_DrawEllipseArc" an
// elliptical arc (the ellipse, then its start and end angle), "_DrawPoint" point entities until
// the user stops. Points asked on the command line are in the user coordinate system and are
// turned into world points; points sampled by a drag are world points. New entities go into the
// current space of the working database; Esc, or anything but a point where a point is asked,
// ends a command quietly.
#include "cadapi/editor/QyEdJig.h"
#include "platform/win/CString.h"

class QyDbDatabase;
class QyDbEllipse;
class QyDbEntity;
class QyGePoint3d;

namespace KvDrawCurves {

void DrawSpline();
void DrawEllipse();
void DrawEllipseArc();
void DrawPoint();

// What the commands and their jigs share.
QyDbDatabase* WorkingDatabase();
// A point asked on the command line (with a rubber band from the world point `base` when one
// is given), as a world point; false when anything else came.
bool AskPoint(const QyGePoint3d* base, const CString& prompt, QyGePoint3d& world);
// Appends the entity to the current space of the working database and closes it; an entity the
// space refused is not left behind.
void Append(QyDbEntity* entity);
QyEdJig::DragStatus Drag(QyEdJig& jig, int xorPen, int dynamicInput);
// Asks the two end points of the first axis and makes the unappended full ellipse about their
// midpoint with that axis and a radius ratio of 1; `second` is the second end point. Null, after
// "\n *无效*" when the two points are one, or when anything but a point came.
QyDbEllipse* AskEllipseAxis(QyGePoint3d& second);
// The radius ratio the cursor gives: its distance from the centre over the half axis, a point on
// the centre counting as the smallest distance so that the ellipse never flattens to nothing.
// A cursor beyond the half axis gives a ratio above 1, passed on as it is.
double RadiusRatioAt(const QyDbEllipse& ellipse, const QyGePoint3d& cursor);

}  // namespace KvDrawCurves
