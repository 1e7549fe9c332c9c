#pragma once
// The handlers of the control's dimension commands, run by the command runner on the active
// document: "_DrawAlignedDimension" and "_DrawRotatedDimension" between two points,
// "_DrawRadialDimension" and "_DrawDiametricDimension" on a picked arc or circle,
// "_Draw2LineAngularDimension" between two picked lines, each dragged into place with the
// working database's current dimension style and leaving what it measured (5001) as the
// command's result; "_ObliqueDimension" sets the oblique angle of an aligned or rotated
// dimension through its dialog. Esc, or anything but the input asked, ends a command quietly.
#include "cadapi/runtime/QyDbObjectId.h"
#include "geometry/api/QyGePoint3d.h"

namespace KvDrawDimensions {

void DrawAlignedDimension();
void DrawRotatedDimension();
void DrawRadialDimension();
void DrawDiametricDimension();
void Draw2LineAngularDimension();
void ObliqueDimension();

// Where a radial or diametric dimension of an arc or circle goes for a cursor point.
struct CurvePlace {
  QyGePoint3d centre;
  QyGePoint3d chord;  // the point of the curve nearest the cursor
  double startAngle = 0.0;
  double endAngle = 0.0;  // above the start: a whole circle runs from 0 to 2 pi
};
// False when the entity does not open or is neither an arc nor a circle.
bool PlaceOnCurve(const QyDbObjectId& curve, const QyGePoint3d& cursor, CurvePlace& place);

// The rotated dimension's value: the horizontal distance of its points when the text lies above
// both, the vertical one when it lies right of the first and above the second, else the larger.
double RotatedValue(const QyGePoint3d& p1, const QyGePoint3d& p2, const QyGePoint3d& text);

// The angle (radians) of the sector between the lines S1-E1 and S2-E2 that holds the cursor,
// seen from their crossing: the gap between the neighbouring directions of either line about the
// cursor's direction.
double SectorAngle(const QyGePoint3d& s1, const QyGePoint3d& e1, const QyGePoint3d& s2,
                   const QyGePoint3d& e2, const QyGePoint3d& cursor);

}  // namespace KvDrawDimensions
