#pragma once
// The stamp command: drags the stamp drawing of the program's stamp folder into the drawing.
namespace extools {

void DrawStampCommand();

}  // namespace extools
