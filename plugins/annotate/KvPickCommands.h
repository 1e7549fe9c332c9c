#pragma once
// The commands that measure an entity the user chooses by moving the cursor over it, then
// place the dimension with a preview of it.

namespace annotate {

// Kv_PtToLine without the prologue that shows the dimension layer: the point, the line, the
// place of the dimension line.
void PtToLineCommand();

}  // namespace annotate
