#pragma once
// The commands that measure an entity the user chooses by moving the cursor over it, then
// place the dimension with a preview of it.

namespace annotate {

// Kv_PtToLine without the prologue that shows the dimension layer: the point, the line, the
// place of the dimension line.
void PtToLineCommand();
// Kv_ArcLength without the prologue: the arc, then the place of the dimension arc.
void ArcLengthCommand();
// Kv_CompCircle and Kv_SetupAnno: the circle, then the place of its label. They do not show the
// dimension layer: on a hidden one the label is made hidden.
void CompCircleCommand();
// Kv_Conti without the prologue: the chain's points one by one, "U" stepping back, an empty
// answer making the dimension; any answer but a point, an empty one or a keyword ends it.
void ContinuousCommand();
// Kv_ViewLength and Kv_ArecUArc: each click labels the segments of the continuous dimension
// last under the cursor, replacing the labels before; when it ends no labels are left.
void ViewLengthCommand();

}  // namespace annotate
