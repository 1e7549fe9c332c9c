#pragma once
// The commands that measure areas: an axis-parallel rectangle from two corners, and a polygon
// picked vertex by vertex or found as the boundary around a picked point.

namespace annotate {

// Kv_Matrixarec and Kv_Arec without the prologue that shows the dimension layer.
void MatrixArecCommand();
void ArecCommand();

}  // namespace annotate
