#pragma once
// The drawing library's resets, rebuilds and writes of one control object's drawing, as the
// drawing server and the open routine use them.
class KvOcxObject;

namespace KvDrawRoads {

// Makes the drawing (null: the active one) a new empty drawing, zoomed and regenerated.
void ResetDrawing(KvOcxObject* control);
// Rebuilds the display of the current layout in the library's view colour and marks every
// buffer of the display invalid.
void RegenDrawing(KvOcxObject* control, bool flag);
// Writes the drawing: DWG and DXF through the DWG module, the server's container types as a
// container file (with the display data of `option` when `displayData`). Other extensions are
// refused. True when the writer reported success.
bool WriteDrawing(const char* path, KvOcxObject* control, long number, bool displayData,
                  void* option);

}  // namespace KvDrawRoads
