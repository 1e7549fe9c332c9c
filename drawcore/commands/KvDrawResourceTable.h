#pragma once
// The control library's resource table: its cursors and bitmaps by number, entered into the
// window system's table of the library's module when the library loads, as a module's resource
// section would be. The pictures are the library's own; only their sizes and hot spots matter to
// the window system.
#include "platform/win/WinTypes.h"

namespace KvDrawResourceTable {

// Enters the table into the module's (again: the same table). False when an entry was refused.
bool Enter(HINSTANCE module);

}  // namespace KvDrawResourceTable
