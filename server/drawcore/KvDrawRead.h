#pragma once
// The one open routine of the drawing library: it chooses the reader of a file by its
// extension and reads the file into a control object's database.
#include <functional>

#include "platform/win/KvStringA.h"

class KvFileArxContentOption;
class KvOcxObject;
class QyGeMatrix3d;

namespace Kv {

// Makes the display of the drawing's current layout the document's current display. A read
// or reset builds the drawing's layouts anew, and the display of the old current layout goes
// with them; until this is called the document shows nothing and has no view data.
void ShowCurrentLayout(KvOcxObject* control);

// Reads `path` (null: the empty path, which resets the drawing to a new empty one) into the
// control object (null: the active document's). DWG, DXF and temporary DWG copies go to the
// DWG module with `readFlags` and `mapText`, DWF to its import, container files to the file
// module, their display data into `option` when one is given. Bitmaps are refused before
// anything changes; other pictures and unknown extensions read nothing and fail. After a
// successful read with `placeView`, the view takes both matrices when both are given (else it
// zooms to the extents) and the display is rebuilt with `regenFlag`. True when the file was
// read, or for the empty path.
bool ReadDrawFileToOcx(const char* path, KvOcxObject* control, bool placeView, int readFlags,
                       const std::function<KvStringA(const KvStringA&)>& mapText,
                       KvFileArxContentOption* option, bool regenFlag, QyGeMatrix3d* dToL,
                       QyGeMatrix3d* lToW);

}  // namespace Kv
