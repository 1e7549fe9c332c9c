// The hot keys' process-wide switches through the static face.
#include "drawcore/control/KvDraw.h"
#include "drawcore/core/KvDrawData.h"

void KvDraw::DisableUndoHotKey(bool disable) { KvDrawData::Get().disableUndoHotKey = disable; }
