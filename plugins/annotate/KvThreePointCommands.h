#pragma once
// The commands that draw an aligned or a linear dimension from three picks, with a preview of
// the dimension while the third point is chosen.

namespace annotate {

// Kv_Aligned and Kv_Linear without the prologue that shows the dimension layer.
void AlignedCommand();
void LinearCommand();

}  // namespace annotate
